// Counting, layout and the whole document-to-JPEG pipeline on English and Chinese prose.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include "corpus/corpus.hpp"
#include "fonts/font_chain.hpp"
#include "fonts/font_locator.hpp"
#include "job/job.hpp"
#include "platform/utf8_path.hpp"
#include "support/temporary_folder.hpp"
#include "wordcloud/layout.hpp"
#include "wordcloud/palette.hpp"
#include "wordcloud/picture.hpp"
#include "wordcloud/word_cloud.hpp"
#include "words/words.hpp"

namespace {

using namespace talvenor;
namespace fs = std::filesystem;

enum Text { english_35k, english_5m, chinese_300k, russian_35k };

const std::string& text(Text which) {
  static std::map<Text, std::string> texts;
  auto& cached = texts[which];
  if (cached.empty()) {
    switch (which) {
      case english_35k:
        cached = bench::english_text(35 * 1024);
        break;
      case english_5m:
        cached = bench::english_text(5 * 1024 * 1024);
        break;
      case chinese_300k:
        cached = bench::chinese_text(300 * 1024);
        break;
      case russian_35k:
        cached = bench::russian_text(35 * 1024);
        break;
    }
  }
  return cached;
}

// The share of pixels more than 32 levels, in some channel, from the background.
double ink_share(const base::Image& image) {
  const auto bg = wordcloud::background_colour;
  const auto far = [](std::uint8_t value, std::uint8_t background) {
    return std::abs(int{value} - int{background}) > 32;
  };
  long inked = 0;
  for (std::size_t i = 0; i < image.rgb.size(); i += 3) {
    inked += far(image.rgb[i], bg.r) || far(image.rgb[i + 1], bg.g) || far(image.rgb[i + 2], bg.b);
  }
  return static_cast<double>(inked) / (image.width * image.height);
}

void BM_Words(benchmark::State& state) {
  const std::string& source = text(static_cast<Text>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(words::count_words(source));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * source.size()));
}

// The layout of a text's words, its masks rendered ahead on a thread of their own where
// `render_ahead` lets them (the layout is the same either way).
void lay_out_repeatedly(benchmark::State& state, bool render_ahead) {
  const auto words = words::count_words(text(static_cast<Text>(state.range(0))));
  const fonts::FreeTypeLibrary library;
  std::vector<std::string> problems;
  fonts::FontChain chain(library, fonts::open_first_usable(library, "FZSTK.TTF", problems));
  fonts::WordRasteriser rasteriser(chain);
  wordcloud::LayoutSettings settings;
  settings.render_ahead = render_ahead;
  wordcloud::Layout layout;
  for (auto _ : state) {
    rasteriser.clear_cache();  // every picture starts with no rendered glyphs
    layout = wordcloud::lay_out(words, rasteriser, settings, {});
  }
  const auto picture = wordcloud::draw_picture(layout, settings.width, settings.height);
  state.counters["words"] = static_cast<double>(words.size());
  state.counters["placed"] = static_cast<double>(layout.placed.size());
  state.counters["trials"] = layout.trials;
  state.counters["ink%"] = 100 * ink_share(picture);
}

void BM_Layout(benchmark::State& state) { lay_out_repeatedly(state, true); }
void BM_LayoutOnOneThread(benchmark::State& state) { lay_out_repeatedly(state, false); }

// What a job does: set up the renderer, read the document, generate, write the JPEG.
void BM_Pipeline(benchmark::State& state) {
  const testing::TemporaryFolder folder;
  const Job job{
      platform::path_to_utf8(folder.write("document.txt", text(static_cast<Text>(state.range(0))))),
      folder / "document_词云.jpg"};
  std::size_t placed = 0;
  for (auto _ : state) {
    const JobOutcome outcome = run_job(job);
    if (outcome.failure) {
      state.SkipWithError(outcome.failure->c_str());
      break;
    }
    placed = outcome.words.size();
  }
  state.counters["placed"] = static_cast<double>(placed);
}

void texts(benchmark::internal::Benchmark* b) {
  b->ArgName("text")->Arg(english_35k)->Arg(english_5m)->Arg(chinese_300k)->Arg(russian_35k);
  b->Unit(benchmark::kMillisecond);
}

}  // namespace

BENCHMARK(BM_Words)->Apply(texts);
BENCHMARK(BM_Layout)->Apply(texts)->UseRealTime();  // its helper threads work too
BENCHMARK(BM_LayoutOnOneThread)->Apply(texts)->UseRealTime();
BENCHMARK(BM_Pipeline)->Apply(texts);
