/*
 * Sends commands to a Tk widget by putting its path, the widget's own command name, before the
 * given words.
 */
#include "tk/widget.hpp"

#include <vector>

namespace talvenor::tk {

Obj Widget::call(std::initializer_list<Obj> words) const {
  std::vector<Obj> command;
  command.reserve(words.size() + 1);
  command.emplace_back(path_);
  command.insert(command.end(), words.begin(), words.end());
  return interp_->call(command);
}

void Widget::destroy() const { interp_->call({"destroy", path_}); }

}  // namespace talvenor::tk
