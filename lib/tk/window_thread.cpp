/*
 * Hands work to the Tcl thread: post stores each task under a new id and queues a small Tcl event
 * carrying only that id, then wakes the loop. When the event is dispatched, service takes the task
 * out under the lock and runs it, or fails it if its binding is stale. After close empties
 * pending_, later events find no task and do nothing.
 */
#include "tk/window_thread.hpp"

#include <tk.h>

#include <vector>

namespace talvenor::tk {

struct WindowThread::Event {
  Tcl_Event header;  // first, so that Tcl can treat the whole as a Tcl_Event
  WindowThread* owner;
  std::uint64_t id;
};

WindowThread::WindowThread() : thread_(Tcl_GetCurrentThread()) {}

WindowThread::~WindowThread() {
  close();
  // Deleting this object's queued events keeps event_proc from reaching it after it is gone; only
  // the owning thread's queue holds them.
  if (Tcl_GetCurrentThread() == thread_) Tcl_DeleteEvents(is_own_event, this);
}

void WindowThread::run_loop() {
  while (!loop_ended_ && Tk_GetNumMainWindows() > 0) Tcl_DoOneEvent(TCL_ALL_EVENTS);
  close();
}

void WindowThread::close() {
  std::map<std::uint64_t, Task> abandoned;
  {
    std::lock_guard lock(mutex_);
    closed_ = true;
    abandoned.swap(pending_);
  }
  for (auto& [id, task] : abandoned) task.fail(std::make_exception_ptr(LoopEndedError()));
}

void WindowThread::post(Task task) {
  std::lock_guard lock(mutex_);
  if (closed_) throw LoopEndedError();
  const std::uint64_t id = next_id_++;
  pending_.emplace(id, std::move(task));
  // Allocated with ckalloc because Tcl frees a queued event itself once its proc returns 1.
  auto* event = static_cast<Event*>(static_cast<void*>(ckalloc(sizeof(Event))));
  event->header.proc = event_proc;
  event->header.nextPtr = nullptr;
  event->owner = this;
  event->id = id;
  Tcl_ThreadQueueEvent(thread_, &event->header, TCL_QUEUE_TAIL);
  Tcl_ThreadAlert(thread_);
}

void WindowThread::service(std::uint64_t id) {
  Task task;
  {
    std::lock_guard lock(mutex_);
    auto found = pending_.find(id);
    if (found == pending_.end()) return;
    task = std::move(found->second);
    pending_.erase(found);
  }
  if (task.binding != kUnbound && task.binding != binding_.load()) {
    task.fail(std::make_exception_ptr(StaleBindingError()));
  } else {
    task.run();
  }
}

int WindowThread::event_proc(Tcl_Event* event, int flags) {
  if ((flags & TCL_WINDOW_EVENTS) == 0) return 0;
  auto* own = reinterpret_cast<Event*>(event);
  own->owner->service(own->id);
  return 1;
}

int WindowThread::is_own_event(Tcl_Event* event, ClientData owner) {
  return event->proc == event_proc && reinterpret_cast<Event*>(event)->owner == owner;
}

}  // namespace talvenor::tk
