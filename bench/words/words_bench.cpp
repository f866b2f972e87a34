// The words stage and the whole pipeline on the word-quality corpus (Chinese and Japanese of
// several kinds), and what the segmenters cost to set up.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "corpus/corpus.hpp"
#include "wordcloud/word_cloud.hpp"
#include "words/words.hpp"

namespace {

using namespace talvenor;
namespace fs = std::filesystem;

const std::vector<std::string> corpus_names = {
    "zh_prose",  "zh_poetry",  "zh_manual", "zh_messages", "zh_traditional_messages",
    "ja_manual", "ja_messages"};

const std::string& corpus_text(std::int64_t index) {
  static std::vector<std::string> texts(corpus_names.size());
  std::string& text = texts[static_cast<std::size_t>(index)];
  if (text.empty()) {
    std::ifstream file(
        fs::path(TALVENOR_WORDS_CORPUS) / (corpus_names[static_cast<std::size_t>(index)] + ".txt"),
        std::ios::binary);
    text.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  }
  return text;
}

void each_text(benchmark::internal::Benchmark* b) {
  b->ArgName("text");
  for (std::size_t i = 0; i < corpus_names.size(); ++i) b->Arg(static_cast<std::int64_t>(i));
  b->Unit(benchmark::kMillisecond);
}

void BM_Words(benchmark::State& state) {
  const std::string& text = corpus_text(state.range(0));
  state.SetLabel(corpus_names[static_cast<std::size_t>(state.range(0))]);
  for (auto _ : state) benchmark::DoNotOptimize(words::count_words(text));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

// A long text held whole, as the job counts a plain text of a few megabytes: 5 MB of English
// and 300 KB of Chinese, both counted on worker threads beside the caller's.
void BM_LongTextWords(benchmark::State& state) {
  static const std::string english = bench::english_text(5 << 20);
  static const std::string chinese = bench::chinese_text(300 << 10);
  const std::string& text = state.range(0) == 0 ? english : chinese;
  state.SetLabel(state.range(0) == 0 ? "english 5 MB" : "chinese 300 KB");
  for (auto _ : state) benchmark::DoNotOptimize(words::count_words(text));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

// What a job does after reading the document: count, lay out, draw, write the JPEG.
void BM_Pipeline(benchmark::State& state) {
  const std::string& text = corpus_text(state.range(0));
  state.SetLabel(corpus_names[static_cast<std::size_t>(state.range(0))]);
  const fs::path picture = fs::temp_directory_path() / "talvenor-words-bench.jpg";
  for (auto _ : state) {
    wordcloud::WordCloud cloud("FZSTK.TTF", 600, 700);
    cloud.generate(text);
    cloud.to_file(picture);
  }
  fs::remove(picture);
}

}  // namespace

BENCHMARK(BM_Words)->Apply(each_text);
BENCHMARK(BM_Pipeline)->Apply(each_text);
BENCHMARK(BM_LongTextWords)->ArgName("text")->DenseRange(0, 1)->Unit(benchmark::kMillisecond);
