#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

namespace talvenor::fonts {

// Where one face lives: a font file and the face's index inside it (collections hold several).
struct FontLocation {
  std::filesystem::path path;
  int index = 0;
};

// Checks whether the installed fonts have changed since the catalogue was read, at the cost of
// a few file checks (the font folders' and configuration's modification times; on Windows the
// Fonts folders and registry keys), and reads it again when they have. Returns a number that
// changes each time the catalogue is read again.
std::uint64_t installed_fonts_generation();

// The installed fonts whose file is called `file_name` (compared without regard to case), as
// the system's font configuration knows them.
std::vector<FontLocation> installed_fonts_named(std::string_view file_name);

// The installed faces of the family `family` (compared without regard to case), the most
// regular style (normal weight, upright, normal width) first.
std::vector<FontLocation> installed_fonts_of_family(std::string_view family);

// The installed scalable fonts in the order the system's font configuration prefers them as
// stand-ins for `family`, each able to say which characters it covers.
class FallbackFonts {
 public:
  explicit FallbackFonts(std::string_view family);
  ~FallbackFonts();
  FallbackFonts(const FallbackFonts&) = delete;
  FallbackFonts& operator=(const FallbackFonts&) = delete;

  std::size_t size() const;
  const FontLocation& location(std::size_t i) const;
  bool covers(std::size_t i, char32_t code_point) const;

  struct Entry;

 private:
  std::vector<Entry> entries_;
};

}  // namespace talvenor::fonts
