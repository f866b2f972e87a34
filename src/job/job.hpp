#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/interruption.hpp"

#include "wordcloud/word_cloud.hpp"

namespace talvenor {

// The font a job draws with, looked for as wordcloud::WordCloud says.
inline constexpr std::string_view job_font_file = "FZSTK.TTF";

// One word-cloud job: the document to read and where its picture goes.
struct Job {
  std::optional<std::string> document;  // UTF-8 path; std::nullopt when none was chosen
  std::filesystem::path picture;
};

// The picture's place for `document` in `folder`: the folder and the document's output name.
std::filesystem::path picture_in(const std::filesystem::path& folder,
                                 const std::optional<std::string>& document);

// The steps of a job, in the order they run.
enum class JobStage { setting_up, reading, making_the_cloud, writing, finished };

// How a caller follows a job. `interruption_point` is called between the steps and every few
// milliseconds inside them; whatever it throws passes through run_job unchanged, with every
// file closed and no picture left half written. `entering`, when given, hears each stage begin.
struct JobHooks {
  base::Interruption interruption_point;
  std::function<void(JobStage)> entering;
};

// How long the steps of a job took, in milliseconds. Reading a large document counts its words
// as its text comes; the cloud's own word time is then only their ranking.
struct JobTimes {
  double read = 0;
  wordcloud::StageTimes cloud;
  double write = 0;
  double total = 0;
};

// What a job left: either the failure sentence for the user, or the picture written and what
// is drawn on it.
struct JobOutcome {
  std::optional<std::string> failure;
  std::filesystem::path picture;
  std::vector<wordcloud::PlacedWord> words;
  std::vector<std::string> dropped;
  std::filesystem::path font;
  std::vector<std::string> font_problems;  // fonts passed over before `font`
  JobTimes ms;
};

// Reads the document, makes its word cloud and writes the picture. Every failure of the job
// ends in its outcome's sentence; only what the interruption point throws leaves it.
JobOutcome run_job(const Job& job, const JobHooks& hooks = {});

}  // namespace talvenor
