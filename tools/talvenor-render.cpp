// talvenor-render DOCUMENT [OUT.jpg]: renders a document's word cloud the way a job of the
// window program does, writes the JPEG and prints what was drawn as one JSON object.

#include <chrono>
#include <cstdio>
#include <exception>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>

#include "documents/read_document.hpp"
#include "json_writer.hpp"
#include "platform/utf8_path.hpp"
#include "wordcloud/output_name.hpp"
#include "wordcloud/word_cloud.hpp"

namespace {

using talvenor::tools::json_string;
using Clock = std::chrono::steady_clock;

double milliseconds_between(Clock::time_point from, Clock::time_point to) {
  return std::chrono::duration<double, std::milli>(to - from).count();
}

std::string number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.3f", value);
  return text;
}

// The last part of a UTF-8 path, as the window's notices name a document.
std::string file_name(const std::string& path_utf8) {
  using talvenor::platform::path_from_utf8;
  return talvenor::platform::path_to_utf8(path_from_utf8(path_utf8).filename());
}

struct Milliseconds {
  double read = 0, write = 0, total = 0;
};

std::string report(const talvenor::wordcloud::WordCloud& cloud, const Milliseconds& ms) {
  std::ostringstream out;
  out << "{\"font\": " << json_string(talvenor::platform::path_to_utf8(cloud.font_path()))
      << ", \"words\": [";
  const char* separator = "";
  for (const auto& word : cloud.words()) {
    out << separator << "{\"text\": " << json_string(word.text) << ", \"count\": " << word.count
        << ", \"size\": " << word.size << ", \"x\": " << word.x << ", \"y\": " << word.y
        << ", \"vertical\": " << (word.vertical ? "true" : "false") << "}";
    separator = ", ";
  }
  out << "], \"dropped\": [";
  separator = "";
  for (const auto& word : cloud.dropped()) {
    out << separator << json_string(word);
    separator = ", ";
  }
  const auto& stages = cloud.timings();
  out << "], \"ms\": {\"read\": " << number(ms.read) << ", \"words\": " << number(stages.words)
      << ", \"layout\": " << number(stages.layout) << ", \"draw\": " << number(stages.draw)
      << ", \"write\": " << number(ms.write) << ", \"total\": " << number(ms.total) << "}}";
  return out.str();
}

int render(const std::string& document, const std::optional<std::string>& output) {
  const auto start = Clock::now();
  talvenor::wordcloud::WordCloud cloud("FZSTK.TTF", 600, 700);
  for (const auto& problem : cloud.font_problems()) std::cerr << "warning: " << problem << '\n';
  const auto reading = Clock::now();
  const std::string text = talvenor::documents::read_document(document);
  const auto read = Clock::now();
  cloud.generate(text);
  const auto writing = Clock::now();
  const std::string target = output.value_or(talvenor::wordcloud::output_name(document));
  cloud.to_file(talvenor::platform::path_from_utf8(target));
  const auto end = Clock::now();
  const Milliseconds ms{milliseconds_between(reading, read), milliseconds_between(writing, end),
                        milliseconds_between(start, end)};
  std::cout << report(cloud, ms) << '\n';
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::cerr << "usage: talvenor-render DOCUMENT [OUT.jpg]\n";
    return 2;
  }
  try {
    return render(argv[1], argc == 3 ? std::optional<std::string>(argv[2]) : std::nullopt);
  } catch (const talvenor::wordcloud::NoWordsError&) {
    const std::string document = argv[1];
    if (document.empty())
      std::cerr << "No document was chosen.\n";
    else
      std::cerr << file_name(document) << " holds no words to draw.\n";
    return 1;
  } catch (const std::exception& error) {
    std::cerr << error.what() << '\n';
    return 1;
  }
}
