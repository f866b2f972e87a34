#pragma once

#include <filesystem>
#include <functional>
#include <memory>

namespace talvenor::jpeg {

// A temporary file that a write is preparing, known to remove_files_in_flight() for as long as
// this object lives. The destructor removes the file unless finish() has handed it over.
class FileInFlight {
 public:
  explicit FileInFlight(std::filesystem::path temporary);
  ~FileInFlight();
  FileInFlight(const FileInFlight&) = delete;
  FileInFlight& operator=(const FileInFlight&) = delete;

  const std::filesystem::path& path() const;

  // Runs `step` (creating and filling the file) unless the file was abandoned; while `step`
  // runs the file is not removed under its feet. Returns false when abandoned.
  bool run_unless_abandoned(const std::function<void()>& step);

  // Like run_unless_abandoned, for the step that moves the file to its final name: once it
  // returns normally the file is no longer a temporary to remove.
  bool finish(const std::function<void()>& step);

  struct Entry;

 private:
  std::shared_ptr<Entry> entry_;
};

// ".talvenor-<16 hex digits>.tmp" beside `target`, a name no other writer in any process
// picks (a random per-process seed mixed with a process-wide counter). Its length does not
// depend on the target's, so every name the file system accepts for the target can be written.
std::filesystem::path unique_temporary_path(const std::filesystem::path& target);

}  // namespace talvenor::jpeg
