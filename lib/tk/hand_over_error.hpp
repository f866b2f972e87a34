#pragma once

#include <stdexcept>

namespace talvenor::tk {

// The window thread's event loop has ended: the work handed over will never run.
class LoopEndedError : public std::runtime_error {
 public:
  LoopEndedError() : std::runtime_error("the window has closed") {}
};

// The drawing the work was bound to has been replaced before the work could run.
class StaleBindingError : public std::runtime_error {
 public:
  StaleBindingError() : std::runtime_error("the drawing area was replaced") {}
};

}  // namespace talvenor::tk
