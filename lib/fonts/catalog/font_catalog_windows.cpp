// The font catalogue on Windows, where no font configuration service exists: the fonts are the
// registry's Fonts keys and the files of the Fonts folders, read with FreeType where the
// registry does not name them.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <utility>

#include "base/ascii.hpp"
#include "fonts/catalog/font_catalog.hpp"
#include "fonts/font_face.hpp"
#include "platform/system_fonts.hpp"
#include "platform/utf8_path.hpp"

namespace talvenor::fonts {

namespace {

struct KnownFont {
  FontLocation location;
  std::string family;  // lower case
  int style_rank = 0;  // 0 for the regular style, more the further from it
};

std::string lowercase_file_name(const std::filesystem::path& path) {
  return base::ascii_lowercase(platform::path_to_utf8(path.filename()));
}

// "SimSun & NSimSun (TrueType)" names the faces of simsun.ttc in their order.
std::vector<std::string> families_in_display_name(std::string_view name) {
  if (const auto open = name.rfind(" ("); open != std::string_view::npos && name.back() == ')') {
    name = name.substr(0, open);
  }
  std::vector<std::string> families;
  for (;;) {
    const auto separator = name.find(" & ");
    families.push_back(base::ascii_lowercase(name.substr(0, separator)));
    if (separator == std::string_view::npos) break;
    name = name.substr(separator + 3);
  }
  return families;
}

bool is_font_file(const std::filesystem::path& path) {
  const std::string extension = base::ascii_lowercase(platform::path_to_utf8(path.extension()));
  return extension == ".ttf" || extension == ".ttc" || extension == ".otf" || extension == ".otc";
}

// The faces of a font file the registry does not describe, as FreeType reads them.
void add_faces_of_file(const FreeTypeLibrary& library, const std::filesystem::path& path,
                       std::vector<KnownFont>& out) {
  int count = 1;
  for (int index = 0; index < count; ++index) {
    try {
      FontFace face(library, path, index);
      count = static_cast<int>(face.ft_face()->num_faces);
      const auto flags = face.ft_face()->style_flags;
      const int rank = ((flags & FT_STYLE_FLAG_BOLD) != 0 ? 2 : 0) +
                       ((flags & FT_STYLE_FLAG_ITALIC) != 0 ? 1 : 0);
      out.push_back({{path, index}, base::ascii_lowercase(face.family()), rank});
    } catch (const FontError&) {
      // Not a usable font: it is simply not in the catalogue.
    }
  }
}

std::vector<KnownFont> read_catalogue() {
  std::vector<KnownFont> fonts;
  std::set<std::string> listed;
  for (const auto& registered : platform::registered_fonts()) {
    const auto families = families_in_display_name(registered.name_utf8);
    for (std::size_t i = 0; i < families.size(); ++i) {
      fonts.push_back({{registered.file, static_cast<int>(i)}, families[i], 0});
    }
    listed.insert(base::ascii_lowercase(platform::path_to_utf8(registered.file)));
  }
  const FreeTypeLibrary library;
  for (const auto& folder : platform::font_folders()) {
    std::error_code error;
    std::vector<std::filesystem::path> files;
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
         it.increment(error)) {
      if (is_font_file(it->path())) files.push_back(it->path());
    }
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
      if (listed.insert(base::ascii_lowercase(platform::path_to_utf8(file))).second) {
        add_faces_of_file(library, file, fonts);
      }
    }
  }
  return fonts;
}

// Read again only when the registry's Fonts keys or the Fonts folders have changed: reading the
// faces the registry does not name is slow. A catalogue replaced lives on while a query holds it.
struct Catalogue {
  std::mutex mutex;
  std::vector<std::int64_t> stamp;
  std::shared_ptr<const std::vector<KnownFont>> fonts;
  std::uint64_t generation = 0;
};

Catalogue& the_catalogue() {
  // Never destroyed: a job thread may still ask it while the process ends.
  static Catalogue* const instance = new Catalogue;
  return *instance;
}

// Reads the catalogue when it was never read or `recheck` finds the fonts changed.
std::shared_ptr<const std::vector<KnownFont>> current_catalogue(bool recheck,
                                                                std::uint64_t* generation) {
  Catalogue& state = the_catalogue();
  const std::lock_guard lock(state.mutex);
  if (!state.fonts || recheck) {
    auto stamp = platform::installed_fonts_stamp();
    if (!state.fonts || stamp != state.stamp) {
      state.fonts = std::make_shared<const std::vector<KnownFont>>(read_catalogue());
      state.stamp = std::move(stamp);
      ++state.generation;
    }
  }
  if (generation != nullptr) *generation = state.generation;
  return state.fonts;
}

std::shared_ptr<const std::vector<KnownFont>> catalogue_held() {
  return current_catalogue(false, nullptr);
}

bool by_path(const FontLocation& a, const FontLocation& b) {
  return std::tie(a.path, a.index) < std::tie(b.path, b.index);
}

// The stand-ins Windows ships for Chinese text, tried before any other face.
constexpr std::string_view preferred_families[] = {"kaiti", "simsun", "microsoft yahei"};

}  // namespace

std::uint64_t installed_fonts_generation() {
  std::uint64_t generation = 0;
  current_catalogue(true, &generation);
  return generation;
}

std::vector<FontLocation> installed_fonts_named(std::string_view file_name) {
  const std::string wanted = base::ascii_lowercase(file_name);
  std::vector<FontLocation> found;
  const auto catalogue = catalogue_held();
  for (const auto& font : *catalogue) {
    if (lowercase_file_name(font.location.path) == wanted) found.push_back(font.location);
  }
  std::sort(found.begin(), found.end(), by_path);
  return found;
}

std::vector<FontLocation> installed_fonts_of_family(std::string_view family) {
  const std::string wanted = base::ascii_lowercase(family);
  std::vector<const KnownFont*> matching;
  const auto catalogue = catalogue_held();
  for (const auto& font : *catalogue) {
    if (font.family == wanted) matching.push_back(&font);
  }
  std::sort(matching.begin(), matching.end(), [](const KnownFont* a, const KnownFont* b) {
    return a->style_rank != b->style_rank ? a->style_rank < b->style_rank
                                          : by_path(a->location, b->location);
  });
  std::vector<FontLocation> found;
  for (const auto* font : matching) found.push_back(font->location);
  return found;
}

// Which characters a face covers is read from its character map the first time it is asked.
struct FallbackFonts::Entry {
  FontLocation location;
  mutable std::optional<std::vector<std::pair<char32_t, char32_t>>> ranges;
};

namespace {

std::vector<std::pair<char32_t, char32_t>> character_ranges(const FontLocation& location) {
  const FreeTypeLibrary library;  // once per face: its ranges are kept
  std::vector<std::pair<char32_t, char32_t>> ranges;
  try {
    FontFace face(library, location.path, location.index);
    FT_UInt glyph = 0;
    for (FT_ULong c = FT_Get_First_Char(face.ft_face(), &glyph); glyph != 0;
         c = FT_Get_Next_Char(face.ft_face(), c, &glyph)) {
      const auto code_point = static_cast<char32_t>(c);
      if (!ranges.empty() && ranges.back().second + 1 == code_point) {
        ranges.back().second = code_point;
      } else {
        ranges.emplace_back(code_point, code_point);
      }
    }
  } catch (const FontError&) {
    // A face that cannot be opened covers nothing.
  }
  return ranges;
}

}  // namespace

FallbackFonts::FallbackFonts(std::string_view family) {
  const std::string wanted = base::ascii_lowercase(family);
  auto rank = [&wanted](const KnownFont& font) {
    if (font.family == wanted) return 0;
    const auto* preferred =
        std::find(std::begin(preferred_families), std::end(preferred_families), font.family);
    return preferred != std::end(preferred_families)
               ? 1 + static_cast<int>(preferred - std::begin(preferred_families))
               : 1 + static_cast<int>(std::size(preferred_families));
  };
  std::vector<const KnownFont*> ordered;
  const auto catalogue = catalogue_held();
  for (const auto& font : *catalogue) ordered.push_back(&font);
  std::stable_sort(ordered.begin(), ordered.end(), [&rank](const KnownFont* a, const KnownFont* b) {
    return std::make_pair(rank(*a), a->style_rank) < std::make_pair(rank(*b), b->style_rank);
  });
  for (const auto* font : ordered) entries_.push_back(Entry{font->location, std::nullopt});
}

FallbackFonts::~FallbackFonts() = default;

std::size_t FallbackFonts::size() const { return entries_.size(); }

const FontLocation& FallbackFonts::location(std::size_t i) const { return entries_[i].location; }

bool FallbackFonts::covers(std::size_t i, char32_t code_point) const {
  const Entry& entry = entries_[i];
  if (!entry.ranges) entry.ranges = character_ranges(entry.location);
  const auto after = std::upper_bound(
      entry.ranges->begin(), entry.ranges->end(), code_point,
      [](char32_t c, const std::pair<char32_t, char32_t>& range) { return c < range.first; });
  return after != entry.ranges->begin() && std::prev(after)->second >= code_point;
}

}  // namespace talvenor::fonts
