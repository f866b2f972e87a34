#pragma once

#include <stdexcept>

namespace talvenor::tk {

// A Tcl or Tk call that failed; the message is the interpreter's result.
class TclError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace talvenor::tk
