#pragma once

#include <tcl.h>

#include <functional>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

#include "tk/obj.hpp"

namespace talvenor::tk {

// Arguments of a Tcl command implemented in C++, the command's own name excluded.
using CommandArgs = std::span<const Obj>;
using Command = std::function<Obj(CommandArgs)>;

// An owning Tcl interpreter with Tk loaded. Every call goes in as a list of words
// (Tcl_EvalObjv), so no text that reaches it is ever parsed as a script.
class Interpreter {
 public:
  Interpreter();
  ~Interpreter();
  Interpreter(const Interpreter&) = delete;
  Interpreter& operator=(const Interpreter&) = delete;

  Tcl_Interp* get() const { return interp_; }

  // Runs one command and returns its result; throws TclError with Tcl's message.
  Obj call(std::initializer_list<Obj> words);
  Obj call(std::span<const Obj> words);

  void set_global(std::string_view name, const Obj& value);
  Obj get_global(std::string_view name);

  // Makes `name` a Tcl command. An exception thrown by `command` stays on the C++ side:
  // the Tcl command fails with the exception's message.
  void create_command(std::string_view name, Command command);

 private:
  Tcl_Interp* interp_;
};

}  // namespace talvenor::tk
