/*
 * Tracks the temporary files that writes are preparing, so that remove_files_in_flight() can
 * delete them when the program ends. Each FileInFlight shares an Entry with a process-wide
 * registry. The entry's mutex serialises the writer's steps against that removal. The abandoned
 * and finished flags decide who may still remove the file: the destructor, the shutdown sweep, or
 * nobody once the file has been renamed.
 */
#include "jpeg/files_in_flight.hpp"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <mutex>
#include <random>
#include <system_error>
#include <utility>
#include <vector>

#include "jpeg/jpeg_file.hpp"

namespace talvenor::jpeg {

// abandoned is set only by remove_files_in_flight and finished only by finish. Once either is set,
// nothing removes the file again.
struct FileInFlight::Entry {
  std::filesystem::path path;
  std::mutex mutex;  // held while the file is written or renamed
  bool abandoned = false;
  bool finished = false;
};

namespace {

using EntryPointer = std::shared_ptr<FileInFlight::Entry>;

// Lock order: the registry's mutex before any entry's mutex.
struct Registry {
  std::mutex mutex;
  std::vector<EntryPointer> entries;
};

Registry& registry() {
  // A function-local static: built on first use, with thread-safe initialisation.
  static Registry instance;
  return instance;
}

void register_entry(const EntryPointer& entry) {
  Registry& files = registry();
  const std::lock_guard lock(files.mutex);
  files.entries.push_back(entry);
}

void unregister_entry(const EntryPointer& entry) {
  Registry& files = registry();
  const std::lock_guard lock(files.mutex);
  // Matches by pointer, so only this writer's entry is dropped.
  std::erase(files.entries, entry);
}

std::uint64_t process_seed() {
  std::random_device device;
  // Joins two 32-bit draws into one 64-bit seed.
  return (static_cast<std::uint64_t>(device()) << 32) ^ device();
}

std::uint64_t next_unique_number() {
  static const std::uint64_t seed = process_seed();
  // Atomic, so concurrent writers each get a distinct count.
  static std::atomic<std::uint64_t> counter{0};
  // An odd multiplier makes the map from counter to number one-to-one.
  return seed + counter.fetch_add(1) * 0x9E3779B97F4A7C15ULL;
}

}  // namespace

FileInFlight::FileInFlight(std::filesystem::path temporary) : entry_(std::make_shared<Entry>()) {
  entry_->path = std::move(temporary);
  register_entry(entry_);
}

FileInFlight::~FileInFlight() {
  {
    const std::lock_guard lock(entry_->mutex);
    if (!entry_->finished && !entry_->abandoned) {
      std::error_code ignored;
      // Errors are ignored: a destructor must not throw, and the file may never have been created.
      std::filesystem::remove(entry_->path, ignored);
    }
  }
  unregister_entry(entry_);
}

const std::filesystem::path& FileInFlight::path() const { return entry_->path; }

bool FileInFlight::run_unless_abandoned(const std::function<void()>& step) {
  const std::lock_guard lock(entry_->mutex);
  if (entry_->abandoned) return false;
  // The step runs under the lock, so a shutdown sweep waits for it. If the step throws, the lock
  // is released with finished still false, and the destructor removes the file.
  step();
  return true;
}

bool FileInFlight::finish(const std::function<void()>& step) {
  const std::lock_guard lock(entry_->mutex);
  if (entry_->abandoned) return false;
  step();
  // Set only after the step returns. If the rename throws, the temporary stays marked for removal.
  entry_->finished = true;
  return true;
}

std::filesystem::path unique_temporary_path(const std::filesystem::path& target) {
  // ".talvenor-" (10) + 16 hex digits + ".tmp" (4) is 30 characters plus the terminator, well
  // within 40.
  char name[40];
  std::snprintf(name, sizeof name, ".talvenor-%016llx.tmp",
                static_cast<unsigned long long>(next_unique_number()));
  // Placed in the target's own folder, so the final move is a rename within one folder.
  return target.parent_path() / name;
}

void remove_files_in_flight() noexcept {
  Registry& files = registry();
  const std::lock_guard lock(files.mutex);
  // Takes the registry lock, then each entry's lock, in the documented order. An entry whose write
  // or rename is under way is waited for.
  for (const EntryPointer& entry : files.entries) {
    const std::lock_guard entry_lock(entry->mutex);
    // A finished file is the final picture, and an abandoned one has already been removed.
    if (entry->finished || entry->abandoned) continue;
    entry->abandoned = true;
    std::error_code ignored;
    std::filesystem::remove(entry->path, ignored);
  }
}

}  // namespace talvenor::jpeg
