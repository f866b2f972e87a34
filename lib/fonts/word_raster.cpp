#include "fonts/word_raster.hpp"

#include <algorithm>
#include <climits>
#include <cmath>

#include FT_OUTLINE_H

#include "base/utf8.hpp"

namespace talvenor::fonts {

namespace {

// Beyond this the glyph cache is emptied rather than grown.
constexpr std::size_t max_cached_bytes = std::size_t{48} * 1024 * 1024;

struct DecodedChar {
  char32_t code_point;
  std::size_t offset;
  std::size_t length;
};

// Decodes UTF-8, reading a malformed sequence as one U+FFFD per byte.
std::vector<DecodedChar> decode_utf8(std::string_view text) {
  std::vector<DecodedChar> chars;
  for (std::size_t i = 0; i < text.size();) {
    const base::CodePoint c = base::code_point_at(text, i);
    chars.push_back({c.value < 0 ? char32_t{0xFFFD} : static_cast<char32_t>(c.value), i, c.length});
    i += c.length;
  }
  return chars;
}

// Whether the character belongs to the cluster before it rather than starting one.
bool continues_cluster(char32_t code_point, char32_t previous) {
  if (previous == 0x200D) return true;  // after a zero-width joiner
  return is_combining_mark(code_point) || is_default_ignorable(code_point) ||
         (code_point >= 0x1F3FB && code_point <= 0x1F3FF);  // skin tone modifiers
}

// Thickens strokes by a thirtieth of the size and half a pixel: thin brush strokes stay solid
// and legible on the dark background, also at small sizes where they would be mostly
// antialiased edge.
bool embolden(FT_GlyphSlot slot, int pixels) {
  if (slot->format == FT_GLYPH_FORMAT_OUTLINE) {
    FT_Outline_Embolden(&slot->outline, static_cast<FT_Pos>(pixels) * 64 / 30 + 32);
  }
  return true;
}

// Keeps the greater coverage of `target` and `source` in `target`, for `count` pixels. A word's
// glyphs are laid over one another this way for every size a layout tries, so the pixels go in
// blocks of a fixed size, which the compiler turns into a few vector instructions.
void take_greater_coverage(std::uint8_t* target, const std::uint8_t* source, int count) {
  constexpr int block = 16;
  int done = 0;
  for (; done + block <= count; done += block) {
    std::uint8_t from[block];
    std::copy_n(source + done, block, from);
    for (int i = 0; i < block; ++i) target[done + i] = std::max(target[done + i], from[i]);
  }
  for (; done < count; ++done) target[done] = std::max(target[done], source[done]);
}

// Glyph ids are 16-bit; this bit of a key marks the glyph turned.
constexpr std::uint64_t sideways_bit = std::uint64_t{1} << 31;

std::uint64_t glyph_key(std::size_t face_id, unsigned glyph_id, int pixels) {
  return (static_cast<std::uint64_t>(face_id) << 48) |
         (static_cast<std::uint64_t>(pixels & 0xFFFF) << 32) | glyph_id;
}

}  // namespace

WordRasteriser::WordRasteriser(FontChain& fonts) : fonts_(fonts), buffer_(hb_buffer_create()) {}

WordRasteriser::~WordRasteriser() {
  for (const auto& [face, font] : vertical_fonts_) hb_font_destroy(font);
  hb_buffer_destroy(buffer_);
}

// A call that ends by an exception leaves its count behind: the faces and caches it was
// changing are then in an unknown state, and whole() says so for good.
std::optional<FontRuns> WordRasteriser::font_runs(std::string_view word) {
  ++calls_under_way_;
  auto runs = runs_of(word);
  --calls_under_way_;
  return runs;
}

std::optional<WordBitmap> WordRasteriser::render(const FontRuns& runs, int pixels, int max_extent) {
  ++calls_under_way_;
  auto bitmap = bitmap_of(runs, pixels, max_extent);
  --calls_under_way_;
  return bitmap;
}

std::optional<FontRuns> WordRasteriser::runs_of(std::string_view word) {
  const auto chars = decode_utf8(word);
  FontRuns result;
  std::size_t start = 0;
  while (start < chars.size()) {
    std::size_t end = start + 1;
    while (end < chars.size() &&
           continues_cluster(chars[end].code_point, chars[end - 1].code_point)) {
      ++end;
    }
    std::u32string cluster;
    for (std::size_t k = start; k < end; ++k) cluster.push_back(chars[k].code_point);
    FontFace* face = fonts_.face_for(cluster);
    if (face == nullptr) return std::nullopt;
    const std::size_t offset = chars[start].offset;
    const std::size_t length = chars[end - 1].offset + chars[end - 1].length - offset;
    if (!result.runs.empty() && result.runs.back().face == face) {
      result.runs.back().length += length;
    } else {
      result.runs.push_back({face, offset, length});
    }
    start = end;
  }
  if (result.runs.empty()) return std::nullopt;
  shape(word, result);
  return result;
}

void WordRasteriser::shape(std::string_view word, FontRuns& runs) {
  double pen = 0;
  for (const auto& run : runs.runs) {
    hb_buffer_clear_contents(buffer_);
    hb_buffer_add_utf8(buffer_, word.data(), static_cast<int>(word.size()),
                       static_cast<unsigned>(run.offset), static_cast<int>(run.length));
    hb_buffer_guess_segment_properties(buffer_);
    hb_shape(run.face->hb_font(), buffer_, nullptr, 0);
    unsigned count = 0;
    const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer_, &count);
    const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer_, &count);
    const double em = run.face->units_per_em();
    for (unsigned i = 0; i < count; ++i) {
      runs.glyphs.push_back({run.face, infos[i].codepoint, pen + positions[i].x_offset / em,
                             positions[i].y_offset / em});
      pen += positions[i].x_advance / em;
    }
  }
  runs.advance = pen;
}

int WordRasteriser::advance(const FontRuns& runs, int pixels) {
  return static_cast<int>(std::lround(runs.advance * pixels));
}

std::optional<WordBitmap> WordRasteriser::bitmap_of(const FontRuns& runs, int pixels,
                                                    int max_extent) {
  if (advance(runs, pixels) > max_extent) return std::nullopt;
  if (cached_bytes_ > max_cached_bytes) clear_cache();  // never while a word holds glyphs
  std::vector<Placed> placed;
  for (const auto& shaped : runs.glyphs) {
    const Glyph& g = shaped.sideways ? sideways_glyph(*shaped.face, shaped.id, pixels)
                                     : glyph(*shaped.face, shaped.id, pixels);
    if (g.width == 0 || g.height == 0) continue;
    placed.push_back({&g, static_cast<int>(std::lround(shaped.x * pixels)) + g.left,
                      -static_cast<int>(std::lround(shaped.y * pixels)) - g.top});
  }
  int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;
  for (const auto& p : placed) {
    left = std::min(left, p.x);
    top = std::min(top, p.y);
    right = std::max(right, p.x + p.glyph->width);
    bottom = std::max(bottom, p.y + p.glyph->height);
  }
  WordBitmap bitmap;
  if (placed.empty()) return bitmap;
  bitmap.width = right - left;
  bitmap.height = bottom - top;
  bitmap.baseline = -top;
  if (bitmap.width > max_extent || bitmap.height > max_extent) return std::nullopt;
  bitmap.coverage.assign(static_cast<std::size_t>(bitmap.width) * bitmap.height, 0);
  for (const auto& p : placed) {
    for (int row = 0; row < p.glyph->height; ++row) {
      const std::uint8_t* source =
          &p.glyph->coverage[static_cast<std::size_t>(row) * p.glyph->width];
      std::uint8_t* target =
          &bitmap.coverage[static_cast<std::size_t>(p.y - top + row) * bitmap.width + (p.x - left)];
      take_greater_coverage(target, source, p.glyph->width);
    }
  }
  return bitmap;
}

const WordRasteriser::Glyph& WordRasteriser::glyph(FontFace& face, unsigned glyph_id, int pixels) {
  const auto key = glyph_key(fonts_.id_of(&face), glyph_id, pixels);
  const auto known = glyphs_.find(key);
  if (known != glyphs_.end()) return known->second;

  Glyph g;
  FT_Face ft = face.ft_face();
  face.set_pixel_size(pixels);
  if (FT_Load_Glyph(ft, glyph_id, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) == 0 &&
      embolden(ft->glyph, pixels) && FT_Render_Glyph(ft->glyph, FT_RENDER_MODE_NORMAL) == 0 &&
      ft->glyph->bitmap.pixel_mode == FT_PIXEL_MODE_GRAY) {
    const FT_Bitmap& source = ft->glyph->bitmap;
    g.left = ft->glyph->bitmap_left;
    g.top = ft->glyph->bitmap_top;
    g.width = static_cast<int>(source.width);
    g.height = static_cast<int>(source.rows);
    g.coverage.reserve(static_cast<std::size_t>(g.width) * g.height);
    for (int row = 0; row < g.height; ++row) {
      const unsigned char* line = source.buffer + static_cast<std::ptrdiff_t>(row) * source.pitch;
      g.coverage.insert(g.coverage.end(), line, line + g.width);
    }
  }
  cached_bytes_ += g.coverage.size() + sizeof(Glyph);
  return glyphs_.emplace(key, std::move(g)).first->second;
}

// The glyph turned a quarter clockwise, its pen position where its baseline starts.
const WordRasteriser::Glyph& WordRasteriser::sideways_glyph(FontFace& face, unsigned glyph_id,
                                                            int pixels) {
  const auto key = glyph_key(fonts_.id_of(&face), glyph_id, pixels) | sideways_bit;
  const auto known = glyphs_.find(key);
  if (known != glyphs_.end()) return known->second;
  const Glyph& upright = glyph(face, glyph_id, pixels);
  Glyph turned;
  turned.left = upright.top - upright.height;
  turned.top = -upright.left;
  turned.width = upright.height;
  turned.height = upright.width;
  turned.coverage.resize(upright.coverage.size());
  for (int row = 0; row < upright.height; ++row) {
    for (int col = 0; col < upright.width; ++col) {
      turned.coverage[static_cast<std::size_t>(col) * turned.width + (upright.height - 1 - row)] =
          upright.coverage[static_cast<std::size_t>(row) * upright.width + col];
    }
  }
  cached_bytes_ += turned.coverage.size() + sizeof(Glyph);
  return glyphs_.emplace(key, std::move(turned)).first->second;
}

void WordRasteriser::clear_cache() {
  glyphs_.clear();
  cached_bytes_ = 0;
}

WordBitmap rotated_left(const WordBitmap& bitmap) {
  WordBitmap turned;
  turned.width = bitmap.height;
  turned.height = bitmap.width;
  turned.baseline = bitmap.baseline;
  turned.coverage.resize(bitmap.coverage.size());
  for (int y = 0; y < turned.height; ++y) {
    for (int x = 0; x < turned.width; ++x) {
      turned.coverage[static_cast<std::size_t>(y) * turned.width + x] =
          bitmap.coverage[static_cast<std::size_t>(x) * bitmap.width + (bitmap.width - 1 - y)];
    }
  }
  return turned;
}

}  // namespace talvenor::fonts
