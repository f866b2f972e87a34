#pragma once

#include "base/interruption.hpp"

namespace talvenor {

// Builds, on a thread of its own and once for the process, what the first job would otherwise
// build before it could draw: the fonts it draws with (fontconfig's start, the faces, which
// the process keeps for its jobs) and ICU's word rules, by drawing a short text of its own.
// A program that runs many jobs starts it as it starts; later calls do nothing.
void start_job_warm_up();

// Returns once the warm-up has ended, at once when none was started, calling
// `interruption_point` every few milliseconds while it waits: a job that comes meanwhile takes
// what the warm-up built instead of building it a second time beside it.
void wait_for_job_warm_up(const base::Interruption& interruption_point);

}  // namespace talvenor
