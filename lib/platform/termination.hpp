#pragma once

namespace talvenor::platform {

// Arranges that when the process is asked from outside to end (on POSIX the signals SIGTERM,
// SIGINT and SIGHUP, except those it was started with ignored, as under nohup), `cleanup`
// runs and the process then ends as that request would have ended it.
//
// Call it once, first thing in main, before any other thread starts: the requests are held
// back from every thread and taken by a watcher thread of their own, so `cleanup` runs as an
// ordinary function on that thread, never inside a signal handler, and may lock mutexes and
// remove files. Throws std::system_error when the system refuses.
void on_termination_request(void (*cleanup)() noexcept);

}  // namespace talvenor::platform
