#include "fonts/font_face.hpp"

#include <algorithm>
#include <fstream>
#include <memory>
#include <system_error>
#include <vector>

#include <hb-ft.h>
#include FT_ADVANCES_H

#include "platform/utf8_path.hpp"

namespace talvenor::fonts {

namespace {

// Larger files are refused: no real font comes near this, and FreeType's stream size is a
// 32-bit unsigned long on some platforms.
constexpr std::uintmax_t max_font_bytes = std::uintmax_t{512} * 1024 * 1024;

std::string file_name_of(const std::filesystem::path& path) {
  return platform::path_to_utf8(path.filename().empty() ? path : path.filename());
}

[[noreturn]] void refuse(const std::filesystem::path& path, const std::string& reason) {
  throw FontError(file_name_of(path) + " is not a usable font: " + reason + ".");
}

std::uintmax_t checked_size(const std::filesystem::path& path) {
  std::error_code error;
  const auto status = std::filesystem::status(path, error);
  if (error || !std::filesystem::exists(status)) refuse(path, "the file does not exist");
  if (std::filesystem::is_directory(status)) refuse(path, "it is a directory");
  if (!std::filesystem::is_regular_file(status)) refuse(path, "it is not a regular file");
  const auto size = std::filesystem::file_size(path, error);
  if (error) refuse(path, "its size cannot be read");
  if (size == 0) refuse(path, "the file is empty");
  if (size > max_font_bytes) refuse(path, "the file is too large");
  return size;
}

bool is_blank_by_nature(char32_t code_point) {
  const auto category = hb_unicode_general_category(hb_unicode_funcs_get_default(), code_point);
  return category == HB_UNICODE_GENERAL_CATEGORY_SPACE_SEPARATOR ||
         category == HB_UNICODE_GENERAL_CATEGORY_FORMAT;
}

}  // namespace

// Reads the font file for FreeType through a cache of small pieces: FreeType asks for many
// small pieces (a glyph's outline is a few hundred bytes), and each would otherwise cost a seek
// and a read of the file. The pieces are 1 KiB, a quarter of a memory page, packed into large
// blocks, so the scattered glyphs of a large font touch few fresh pages; a large read (a whole
// table, as FreeType and HarfBuzz load some once) goes straight from the file to FreeType.
// The file is closed between pictures (release_file) and opened again as it is next needed, so
// that it can be replaced or deleted meanwhile; one found changed reads as damaged from then on.
struct FontFace::Stream {
  static constexpr std::size_t piece_bytes = 1024;
  static constexpr std::size_t block_bytes = 64 * 1024;
  static constexpr std::size_t max_pieces = 8 * 1024;  // 8 MiB, beyond which it starts afresh
  static constexpr unsigned long direct_bytes = 16 * 1024;

  FileStamp stamp;  // the file as it was opened
  std::ifstream file;
  std::uint64_t size = 0;
  bool changed = false;
  std::unordered_map<std::uint64_t, const unsigned char*> pieces;
  std::vector<std::unique_ptr<unsigned char[]>> blocks;
  std::size_t block_used = block_bytes;  // of the last block
  FT_StreamRec record{};

  bool reopened() {
    if (changed) return false;
    if (!unchanged(stamp)) {
      changed = true;
      return false;
    }
    file.open(stamp.path, std::ios::binary);
    changed = !file.is_open();
    return !changed;
  }

  // Reads `count` bytes at `offset`, all of them or the file is taken to be changing.
  bool read_file(std::uint64_t offset, unsigned char* target, std::size_t count) {
    if (!file.is_open() && !reopened()) return false;
    file.clear();
    file.seekg(static_cast<std::streamoff>(offset));
    file.read(reinterpret_cast<char*>(target), static_cast<std::streamsize>(count));
    if (file.gcount() == static_cast<std::streamsize>(count)) return true;
    changed = true;  // shorter than it was: it is being rewritten
    return false;
  }

  // Room for one more piece; the blocks' pages are touched only as pieces are read into them.
  unsigned char* fresh_piece() {
    if (pieces.size() >= max_pieces) {
      pieces.clear();
      blocks.resize(1);
      block_used = 0;
    }
    if (block_used == block_bytes) {
      blocks.emplace_back(new unsigned char[block_bytes]);
      block_used = 0;
    }
    unsigned char* piece = blocks.back().get() + block_used;
    block_used += piece_bytes;
    return piece;
  }

  std::size_t piece_size(std::uint64_t index) const {
    return static_cast<std::size_t>(
        std::min<std::uint64_t>(piece_bytes, size - index * piece_bytes));
  }

  const unsigned char* piece(std::uint64_t index) {
    const auto known = pieces.find(index);
    if (known != pieces.end()) return known->second;
    unsigned char* bytes = fresh_piece();
    if (!read_file(index * piece_bytes, bytes, piece_size(index))) {
      block_used -= piece_bytes;
      return nullptr;
    }
    return pieces.emplace(index, bytes).first->second;
  }

  unsigned long read_pieces(std::uint64_t offset, unsigned char* buffer, unsigned long count) {
    unsigned long done = 0;
    while (done < count && offset + done < size) {
      const std::uint64_t at = offset + done;
      const unsigned char* bytes = piece(at / piece_bytes);
      if (bytes == nullptr) break;
      const std::size_t within = static_cast<std::size_t>(at % piece_bytes);
      const std::size_t length =
          std::min<std::size_t>(piece_size(at / piece_bytes) - within, count - done);
      std::copy_n(bytes + within, length, buffer + done);
      done += static_cast<unsigned long>(length);
    }
    return done;
  }

  static unsigned long read(FT_Stream stream, unsigned long offset, unsigned char* buffer,
                            unsigned long count) {
    auto* self = static_cast<Stream*>(stream->descriptor.pointer);
    if (count == 0) return offset <= self->size ? 0 : 1;  // a seek: zero means success
    if (offset >= self->size) return 0;
    if (count < direct_bytes) return self->read_pieces(offset, buffer, count);
    const auto length =
        static_cast<unsigned long>(std::min<std::uint64_t>(count, self->size - offset));
    return self->read_file(offset, buffer, length) ? length : 0;
  }
};

FreeTypeLibrary::FreeTypeLibrary() {
  if (FT_Init_FreeType(&library_) != 0) throw FontError("The font engine could not start.");
}

FreeTypeLibrary::~FreeTypeLibrary() { FT_Done_FreeType(library_); }

FontFace::FontFace(const FreeTypeLibrary& library, const std::filesystem::path& path, int index)
    : path_(path), index_(index), stream_(std::make_unique<Stream>()) {
  const auto size = checked_size(path);
  stream_->stamp = stamp_of(path);
  stream_->file.open(path, std::ios::binary);
  if (!stream_->file) refuse(path, "the file cannot be opened");
  stream_->size = size;
  stream_->record.size = static_cast<unsigned long>(size);
  stream_->record.descriptor.pointer = stream_.get();
  stream_->record.read = &Stream::read;

  FT_Open_Args args{};
  args.flags = FT_OPEN_STREAM;
  args.stream = &stream_->record;
  if (FT_Open_Face(library.get(), &args, index, &face_) != 0) {
    face_ = nullptr;
    refuse(path, "it is not a font file or it is damaged");
  }
  if (!FT_IS_SCALABLE(face_)) {
    FT_Done_Face(face_);
    refuse(path, "it holds no scalable outlines");
  }
  if (FT_Select_Charmap(face_, FT_ENCODING_UNICODE) != 0) {
    FT_Done_Face(face_);
    refuse(path, "it has no Unicode character map");
  }
  set_pixel_size(32);
  // Shaping works in font units (the HarfBuzz font's default scale), so one shaping serves
  // every size a word is drawn at.
  hb_face_t* shaping_face = hb_ft_face_create_referenced(face_);
  hb_font_ = hb_font_create(shaping_face);
  hb_face_destroy(shaping_face);
  if (!draws_some_character()) {
    hb_font_destroy(hb_font_);
    FT_Done_Face(face_);
    refuse(path, "its outlines cannot be read");
  }
}

FontFace::~FontFace() {
  hb_font_destroy(hb_font_);
  FT_Done_Face(face_);
}

void FontFace::release_file() { stream_->file.close(); }

bool FontFace::file_changed() const { return stream_->changed || !unchanged(stream_->stamp); }

std::string FontFace::family() const {
  return face_->family_name != nullptr ? std::string(face_->family_name) : std::string();
}

bool FontFace::can_draw(char32_t code_point) {
  const auto known = drawable_.find(code_point);
  if (known != drawable_.end()) return known->second;
  bool drawable = false;
  const FT_UInt glyph = FT_Get_Char_Index(face_, code_point);
  if (glyph != 0 &&
      FT_Load_Glyph(face_, glyph, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) == 0) {
    const auto* slot = face_->glyph;
    drawable = slot->format != FT_GLYPH_FORMAT_OUTLINE || slot->outline.n_points > 0 ||
               is_blank_by_nature(code_point);
  }
  drawable_.emplace(code_point, drawable);
  return drawable;
}

// A face of any script draws one of the first characters of its map; a damaged one none.
bool FontFace::draws_some_character() {
  constexpr int characters_tried = 64;
  FT_UInt glyph = 0;
  FT_ULong code_point = FT_Get_First_Char(face_, &glyph);
  for (int i = 0; i < characters_tried && glyph != 0; ++i) {
    if (!is_blank_by_nature(static_cast<char32_t>(code_point)) &&
        can_draw(static_cast<char32_t>(code_point))) {
      return true;
    }
    code_point = FT_Get_Next_Char(face_, code_point, &glyph);
  }
  return false;
}

bool FontFace::draws_full_width(char32_t code_point) const {
  FT_Fixed advance = 0;
  const FT_UInt glyph = FT_Get_Char_Index(face_, code_point);
  if (glyph == 0 || FT_Get_Advance(face_, glyph, FT_LOAD_NO_SCALE, &advance) != 0) return false;
  return advance * 10 >= static_cast<FT_Fixed>(face_->units_per_EM) * 8;
}

void FontFace::set_pixel_size(int pixels) {
  if (pixels == pixel_size_) return;
  FT_Set_Pixel_Sizes(face_, 0, static_cast<FT_UInt>(pixels));
  pixel_size_ = pixels;
}

}  // namespace talvenor::fonts
