/*
 * Wraps a Tcl interpreter with Tk loaded, sending commands in as word lists and mapping failures
 * on either side. Tcl failures become TclError through the interpreter's result, and exceptions
 * from C++ commands become Tcl errors through run_command.
 */
#include "tk/interpreter.hpp"

#include <tk.h>

#include <exception>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "tk/tcl_error.hpp"

namespace talvenor::tk {
namespace {

void find_executable_once() {
  static std::once_flag once;
  // Tcl needs this initialisation before the first interpreter; the once_flag lets several
  // Interpreters be made, even from different threads.
  std::call_once(once, [] { Tcl_FindExecutable(nullptr); });
}

[[noreturn]] void throw_result(Tcl_Interp* interp) { throw TclError(Tcl_GetStringResult(interp)); }

int run_command(ClientData data, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
  // data is the Command that create_command allocated and handed to Tcl, which frees it through
  // delete_command.
  const auto& command = *static_cast<const Command*>(data);
  try {
    std::vector<Obj> arguments;
    arguments.reserve(static_cast<std::size_t>(objc - 1));
    // objv[0] is the command's own name, so it is skipped; each argument holds its own reference
    // while the command runs.
    for (int i = 1; i < objc; ++i) arguments.push_back(Obj::adopt(objv[i]));
    const Obj result = command(arguments);
    Tcl_SetObjResult(interp, result.get());
    return TCL_OK;
  } catch (const std::exception& error) {
    Tcl_SetObjResult(interp, Obj(error.what()).get());
  } catch (...) {
    Tcl_SetObjResult(interp, Obj("unknown C++ exception").get());
  }
  return TCL_ERROR;
}

void delete_command(ClientData data) { delete static_cast<Command*>(data); }

}  // namespace

Interpreter::Interpreter() {
  find_executable_once();
  interp_ = Tcl_CreateInterp();
  // The message is copied out before the interpreter is deleted, because the result string belongs
  // to it.
  if (Tcl_Init(interp_) != TCL_OK || Tk_Init(interp_) != TCL_OK) {
    const std::string message = Tcl_GetStringResult(interp_);
    Tcl_DeleteInterp(interp_);
    throw TclError("Tcl/Tk could not start: " + message);
  }
}

Interpreter::~Interpreter() { Tcl_DeleteInterp(interp_); }

Obj Interpreter::call(std::initializer_list<Obj> words) {
  return call(std::span<const Obj>(words.begin(), words.size()));
}

Obj Interpreter::call(std::span<const Obj> words) {
  std::vector<Tcl_Obj*> objects;
  objects.reserve(words.size());
  for (const Obj& word : words) objects.push_back(word.get());
  if (Tcl_EvalObjv(interp_, static_cast<int>(objects.size()), objects.data(), TCL_EVAL_GLOBAL) !=
      TCL_OK) {
    throw_result(interp_);
  }
  // Adopting takes a reference, so the value survives the next command replacing the interpreter's
  // result.
  return Obj::adopt(Tcl_GetObjResult(interp_));
}

void Interpreter::set_global(std::string_view name, const Obj& value) {
  const std::string variable(name);
  if (Tcl_SetVar2Ex(interp_, variable.c_str(), nullptr, value.get(),
                    TCL_GLOBAL_ONLY | TCL_LEAVE_ERR_MSG) == nullptr) {
    throw_result(interp_);
  }
}

Obj Interpreter::get_global(std::string_view name) {
  const std::string variable(name);
  Tcl_Obj* value =
      Tcl_GetVar2Ex(interp_, variable.c_str(), nullptr, TCL_GLOBAL_ONLY | TCL_LEAVE_ERR_MSG);
  if (value == nullptr) throw_result(interp_);
  return Obj::adopt(value);
}

void Interpreter::create_command(std::string_view name, Command command) {
  const std::string command_name(name);
  auto owned = std::make_unique<Command>(std::move(command));
  Tcl_CreateObjCommand(interp_, command_name.c_str(), run_command, owned.get(), delete_command);
  static_cast<void>(owned.release());  // Tcl owns it now: delete_command frees it
}

}  // namespace talvenor::tk
