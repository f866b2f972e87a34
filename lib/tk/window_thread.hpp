#pragma once

#include <tcl.h>

#include <atomic>
#include <cstdint>
#include <exception>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <type_traits>
#include <utility>

#include "tk/hand_over_error.hpp"

namespace talvenor::tk {

// The thread that runs the Tcl event loop, and the way other threads hand work to it.
// A hand-over queues an event on the window thread, wakes its loop and waits for the
// work's result or exception. Once the loop has ended, every pending and every later
// hand-over fails with LoopEndedError. Work can be bound to the current binding; calling
// rebind() makes every pending bound work fail with StaleBindingError instead of running.
class WindowThread {
 public:
  // Binds to the calling thread, which must be the one that runs the loop.
  WindowThread();
  ~WindowThread();
  WindowThread(const WindowThread&) = delete;
  WindowThread& operator=(const WindowThread&) = delete;

  // Runs Tcl events until end_loop() or until no Tk main window is left, then closes.
  void run_loop();
  void end_loop() { loop_ended_ = true; }
  // Fails every pending hand-over and refuses later ones.
  void close();

  using Binding = std::uint64_t;
  // What bound work is bound to now; callable from any thread.
  Binding binding() const { return binding_.load(); }
  void rebind() { ++binding_; }

  template <class Work>
  std::invoke_result_t<Work&> hand_over(Work work) {
    return hand_over_bound(std::move(work), kUnbound);
  }

  // Like hand_over, but the work runs only while the binding is still `binding` (by
  // default the one current at this call).
  template <class Work>
  std::invoke_result_t<Work&> hand_over_bound(Work work) {
    return hand_over_bound(std::move(work), binding());
  }
  template <class Work>
  std::invoke_result_t<Work&> hand_over_bound(Work work, Binding binding);

 private:
  static constexpr Binding kUnbound = ~Binding{0};

  struct Task {
    Binding binding;
    std::function<void()> run;
    std::function<void(std::exception_ptr)> fail;
  };
  struct Event;

  void post(Task task);
  void service(std::uint64_t id);
  static int event_proc(Tcl_Event* event, int flags);
  static int is_own_event(Tcl_Event* event, ClientData owner);

  Tcl_ThreadId thread_;
  bool loop_ended_ = false;
  std::atomic<std::uint64_t> binding_{0};
  std::mutex mutex_;
  bool closed_ = false;
  std::uint64_t next_id_ = 0;
  std::map<std::uint64_t, Task> pending_;
};

template <class Work>
std::invoke_result_t<Work&> WindowThread::hand_over_bound(Work work, Binding binding) {
  using Result = std::invoke_result_t<Work&>;
  auto promise = std::make_shared<std::promise<Result>>();
  auto future = promise->get_future();
  auto run = [promise, work = std::move(work)]() mutable {
    try {
      if constexpr (std::is_void_v<Result>) {
        work();
        promise->set_value();
      } else {
        promise->set_value(work());
      }
    } catch (...) {
      promise->set_exception(std::current_exception());
    }
  };
  auto fail = [promise](std::exception_ptr error) { promise->set_exception(error); };
  if (Tcl_GetCurrentThread() == thread_) {
    if (binding != kUnbound && binding != binding_.load()) throw StaleBindingError();
    run();
  } else {
    post(Task{binding, std::move(run), std::move(fail)});
  }
  return future.get();
}

}  // namespace talvenor::tk
