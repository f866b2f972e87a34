#pragma once

#include <initializer_list>
#include <string>

#include "tk/interpreter.hpp"

namespace talvenor::tk {

// A Tk widget known by its path name. The widget belongs to its parent window; this
// handle neither creates nor destroys it on its own.
class Widget {
 public:
  Widget(Interpreter& interp, std::string path) : interp_(&interp), path_(std::move(path)) {}

  const std::string& path() const { return path_; }

  // Calls the widget's own command: `path word...`.
  Obj call(std::initializer_list<Obj> words) const;
  void destroy() const;

 private:
  Interpreter* interp_;
  std::string path_;
};

}  // namespace talvenor::tk
