/*
 * Stores and reads a named global Tcl variable through the interpreter, setting its initial value
 * when constructed.
 */
#include "tk/variable.hpp"

namespace talvenor::tk {

Variable::Variable(Interpreter& interp, std::string name, std::string_view initial)
    : interp_(&interp), name_(std::move(name)) {
  set(initial);
}

void Variable::set(std::string_view utf8) { interp_->set_global(name_, Obj(utf8)); }

std::string Variable::get() const { return interp_->get_global(name_).str(); }

}  // namespace talvenor::tk
