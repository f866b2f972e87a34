// talvenor-render [--] DOCUMENT [OUT.jpg]: renders a document's word cloud the way a job of the
// window program does, writes the JPEG and prints what was drawn as one JSON object.

#include <cstdio>
#include <future>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "job/job.hpp"
#include "jpeg/jpeg_file.hpp"
#include "json_writer.hpp"
#include "platform/arguments.hpp"
#include "platform/console_output.hpp"
#include "platform/termination.hpp"
#include "platform/utf8_path.hpp"
#include "words/words.hpp"

namespace {

using talvenor::platform::write_standard_error;
using talvenor::platform::write_standard_output;
using talvenor::tools::json_string;

constexpr const char* kUsage = "usage: talvenor-render [--] DOCUMENT [OUT.jpg]\n";
constexpr const char* kHelp =
    "Writes the word cloud of DOCUMENT (.txt, .docx or .doc) as a 600x700 JPEG, to OUT.jpg or\n"
    "else to the document's name with _词云.jpg in the working folder, and prints the words\n"
    "drawn (each with its ink's box, orientation: horizontal, upright or rotated, and colour\n"
    "as #rrggbb), the\n"
    "font, the time of each step and which segmenter serves Japanese (mecab, or icu where\n"
    "MeCab or its dictionary is missing) as one JSON object. Text that is not\n"
    "valid UTF-8 is printed with \\ufffd in place of each stray byte.\n"
    "  --help  print this and exit\n"
    "  --      end of options: a DOCUMENT that begins with '-' follows\n";

// Milliseconds to three decimals, for example 12.3456 becomes "12.346".
std::string number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.3f", value);
  return text;
}

const char* orientation_name(talvenor::wordcloud::Orientation orientation) {
  switch (orientation) {
    case talvenor::wordcloud::Orientation::upright:
      return "upright";
    case talvenor::wordcloud::Orientation::rotated:
      return "rotated";
    case talvenor::wordcloud::Orientation::horizontal:
      // This case breaks to the return below, so a value outside the enum is also reported as
      // horizontal.
      break;
  }
  return "horizontal";
}

std::string hex_colour(talvenor::wordcloud::Rgb colour) {
  char text[8];
  // Two hex digits per channel; eight chars hold "#rrggbb" and its terminator.
  std::snprintf(text, sizeof text, "#%02x%02x%02x", colour.r, colour.g, colour.b);
  return text;
}

// Builds the JSON object by hand; every string from the document or the platform goes through
// json_string. `separator` is empty before the first element, so the lists get no leading comma.
std::string report(const talvenor::JobOutcome& outcome, std::string_view japanese_segmenter) {
  std::ostringstream out;
  out << "{\"font\": " << json_string(talvenor::platform::path_to_utf8(outcome.font))
      << ", \"words\": [";
  const char* separator = "";
  for (const auto& word : outcome.words) {
    out << separator << "{\"text\": " << json_string(word.text) << ", \"count\": " << word.count
        << ", \"size\": " << word.size << ", \"x\": " << word.x << ", \"y\": " << word.y
        << ", \"width\": " << word.width << ", \"height\": " << word.height
        << ", \"vertical\": " << (word.vertical ? "true" : "false") << ", \"orientation\": \""
        << orientation_name(word.orientation) << "\", \"colour\": \"" << hex_colour(word.colour)
        << "\"}";
    separator = ", ";
  }
  out << "], \"dropped\": [";
  separator = "";
  for (const auto& word : outcome.dropped) {
    out << separator << json_string(word);
    separator = ", ";
  }
  const auto& ms = outcome.ms;
  out << "], \"ms\": {\"read\": " << number(ms.read) << ", \"words\": " << number(ms.cloud.words)
      << ", \"layout\": " << number(ms.cloud.layout) << ", \"draw\": " << number(ms.cloud.draw)
      << ", \"write\": " << number(ms.write) << ", \"total\": " << number(ms.total) << "}";
  out << ", \"japanese_segmenter\": " << json_string(japanese_segmenter) << "}";
  return out.str();
}

int render(const std::string& document, const std::optional<std::string>& output) {
  const auto picture =
      output ? talvenor::platform::path_from_utf8(*output) : talvenor::picture_in({}, document);
  // MeCab segments Japanese when it and its dictionary are installed, ICU otherwise. Finding
  // out opens MeCab, which a text without kana does not: it is done beside the job.
  auto japanese_segmenter = std::async(std::launch::async, talvenor::words::japanese_segmenter);
  // The segmenter check runs at the same time as the job. If the job fails, the early return still
  // waits for it, because a std::async future blocks in its destructor.
  const talvenor::JobOutcome outcome = talvenor::run_job({document, picture});
  // Font warnings go to standard error even when the job fails.
  for (const auto& problem : outcome.font_problems) {
    write_standard_error("warning: " + problem + '\n');
  }
  if (outcome.failure) {
    write_standard_error(*outcome.failure + '\n');
    return 1;
  }
  // Exits 1 if standard output cannot be written, for example into a closed pipe.
  return write_standard_output(report(outcome, japanese_segmenter.get()) + '\n') ? 0 : 1;
}

int refuse(const std::string& why) {
  write_standard_error("talvenor-render: " + why + '\n' + kUsage + "(--help tells more)\n");
  // Exit code 2 is for usage errors; render's failures exit with 1.
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> arguments = talvenor::platform::utf8_arguments(argc, argv);
  std::vector<std::string> names;
  bool options_ended = false;
  for (std::size_t i = 1; i < arguments.size(); ++i) {
    const std::string_view argument = arguments[i];
    // An empty argument or a lone "-" is too short to be an option and counts as a name.
    if (options_ended || argument.size() < 2 || argument[0] != '-') {
      names.emplace_back(argument);
    } else if (argument == "--") {
      options_ended = true;
    } else if (argument == "--help" || argument == "-h") {
      // Help exits at once, before any later argument is checked.
      return write_standard_output(std::string(kUsage) + kHelp) ? 0 : 1;
    } else {
      return refuse("unknown option " + std::string(argument));
    }
  }
  // For example, three names are refused, and so is an empty command line.
  if (names.empty() || names.size() > 2) return refuse("give one DOCUMENT and at most one OUT.jpg");
  try {
    // Before any thread starts: ended from outside, it removes the picture it was still
    // writing, as the window program does.
    talvenor::platform::on_termination_request(talvenor::jpeg::remove_files_in_flight);
    return render(names[0], names.size() == 2 ? std::optional(names[1]) : std::nullopt);
  } catch (const std::exception& error) {
    write_standard_error(std::string(error.what()) + '\n');
    return 1;
  }
}
