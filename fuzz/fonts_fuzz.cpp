// A font file from outside: every byte may be wrong. Opening it either succeeds or throws
// FontError; shaping and rasterising words in it, set horizontally and upright, never reads
// out of bounds, whatever its outline, metric and vertical tables hold.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "fonts/font_chain.hpp"
#include "fonts/font_error.hpp"
#include "fonts/font_face.hpp"
#include "fonts/word_raster.hpp"
#include "fuzz_input_file.hpp"

namespace {

using namespace talvenor;

void draw(fonts::WordRasteriser& rasteriser, std::string_view word) {
  const auto runs = rasteriser.font_runs(word);
  if (!runs) return;
  for (const int pixels : {9, 48}) static_cast<void>(rasteriser.render(*runs, pixels, 4096));
  if (const auto upright = rasteriser.upright_runs(word, *runs)) {
    static_cast<void>(rasteriser.render(*upright, 40, 4096));
  }
}

}  // namespace

// fontconfig, which finds the fallback faces, keeps its caches for the life of the process.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so"; }

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const fuzz::FuzzInputFile input(".ttf");
  static const fonts::FreeTypeLibrary library;
  std::unique_ptr<fonts::FontFace> face;
  try {
    face = std::make_unique<fonts::FontFace>(library, input.write(data, size), 0);
  } catch (const fonts::FontError&) {
    return 0;  // a clear refusal is a right answer for bad bytes
  }
  // Characters the face lacks come from the installed fonts, as in a job.
  fonts::FontChain chain(library, std::move(face));
  fonts::WordRasteriser rasteriser(chain);
  for (const std::string_view word : {"Word", "中文", "データー", "「東京」", "T恤", "ffi"}) {
    draw(rasteriser, word);
  }
  return 0;
}
