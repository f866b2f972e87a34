#pragma once

#include <string>
#include <string_view>

#include "tk/interpreter.hpp"

namespace talvenor::tk {

// A global Tcl variable that widgets can observe (-textvariable): whatever is stored in
// it shows in them at once.
class Variable {
 public:
  Variable(Interpreter& interp, std::string name, std::string_view initial = {});

  const std::string& name() const { return name_; }
  void set(std::string_view utf8);
  std::string get() const;

 private:
  Interpreter* interp_;
  std::string name_;
};

}  // namespace talvenor::tk
