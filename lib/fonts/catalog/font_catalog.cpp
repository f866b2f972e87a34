#include "fonts/catalog/font_catalog.hpp"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <tuple>

#include <fontconfig/fontconfig.h>

#include "base/ascii.hpp"
#include "platform/utf8_path.hpp"

namespace talvenor::fonts {

namespace {

// The process keeps one font configuration while the fonts stay as they are: loading it scans
// the font caches, which is far too slow to repeat for every picture. Fontconfig queries on it
// are thread-safe; one that is replaced lives on while a query still holds it.
struct Configuration {
  std::mutex mutex;
  FcConfig* config = nullptr;
  std::uint64_t generation = 0;
};

bool has_cache_folders(FcConfig* config) {
  FcStrList* folders = FcConfigGetCacheDirs(config);
  if (folders == nullptr) return false;
  const bool any = FcStrListNext(folders) != nullptr;
  FcStrListDone(folders);
  return any;
}

// The system's configuration and its fonts. Fontconfig's own loader also parses every file of
// its template folder, for listing them to a user, which costs more than the configuration in
// force; this reads only the latter, and leaves the unusual cases (no configuration file, none
// naming a cache folder) to fontconfig's loader, which knows their fallbacks.
FcConfig* load_configuration() {
  FcConfig* config = FcConfigCreate();
  if (config != nullptr && FcConfigParseAndLoad(config, nullptr, FcTrue) == FcTrue &&
      has_cache_folders(config) && FcConfigBuildFonts(config) == FcTrue) {
    return config;
  }
  if (config != nullptr) FcConfigDestroy(config);
  return FcInitLoadConfigAndFonts();
}

Configuration& configuration() {
  // Never destroyed: a job thread may still ask it while the process ends.
  static Configuration* const instance = [] {
    auto* loaded = new Configuration;
    loaded->config = load_configuration();
    return loaded;
  }();
  return *instance;
}

struct ConfigDeleter {
  void operator()(FcConfig* config) const { FcConfigDestroy(config); }
};
using Config = std::unique_ptr<FcConfig, ConfigDeleter>;

// The current configuration, held for one query.
Config font_config() {
  Configuration& current = configuration();
  const std::lock_guard lock(current.mutex);
  return Config(current.config != nullptr ? FcConfigReference(current.config) : nullptr);
}

struct PatternDeleter {
  void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
struct ObjectSetDeleter {
  void operator()(FcObjectSet* set) const { FcObjectSetDestroy(set); }
};
struct FontSetDeleter {
  void operator()(FcFontSet* set) const { FcFontSetDestroy(set); }
};
using Pattern = std::unique_ptr<FcPattern, PatternDeleter>;
using FontSet = std::unique_ptr<FcFontSet, FontSetDeleter>;

// The installed fonts that match `pattern`, each with where it is, its family, weight, slant,
// width and whether it scales.
FontSet list_fonts(FcPattern* pattern) {
  std::unique_ptr<FcObjectSet, ObjectSetDeleter> objects(FcObjectSetBuild(
      FC_FILE, FC_INDEX, FC_FAMILY, FC_WEIGHT, FC_SLANT, FC_WIDTH, FC_SCALABLE, nullptr));
  const Config config = font_config();
  if (!config || !objects) return nullptr;
  return FontSet(FcFontList(config.get(), pattern, objects.get()));
}

std::optional<FontLocation> location_of(FcPattern* font) {
  FcChar8* file = nullptr;
  if (FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch || file == nullptr) {
    return std::nullopt;
  }
  int index = 0;
  FcPatternGetInteger(font, FC_INDEX, 0, &index);
  return FontLocation{platform::path_from_utf8(reinterpret_cast<const char*>(file)), index};
}

// Whether the font's file is called `wanted` (lower case), compared without regard to case.
bool file_named(FcPattern* font, const std::string& wanted) {
  FcChar8* file = nullptr;
  if (FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch || file == nullptr) {
    return false;
  }
  const std::string_view path(reinterpret_cast<const char*>(file));
  const std::string_view name = path.substr(path.find_last_of('/') + 1);
  return name.size() == wanted.size() && base::ascii_lowercase(name) == wanted;
}

int integer_or(FcPattern* font, const char* object, int fallback) {
  int value = fallback;
  FcPatternGetInteger(font, object, 0, &value);
  return value;
}

// How far a face is from the regular style: weight first, then slant, then width.
std::tuple<int, int, int> distance_from_regular(FcPattern* font) {
  return {std::abs(integer_or(font, FC_WEIGHT, FC_WEIGHT_REGULAR) - FC_WEIGHT_REGULAR),
          std::abs(integer_or(font, FC_SLANT, FC_SLANT_ROMAN) - FC_SLANT_ROMAN),
          std::abs(integer_or(font, FC_WIDTH, FC_WIDTH_NORMAL) - FC_WIDTH_NORMAL)};
}

bool is_scalable(FcPattern* font) {
  FcBool scalable = FcTrue;
  FcPatternGetBool(font, FC_SCALABLE, 0, &scalable);
  return scalable == FcTrue;
}

}  // namespace

std::uint64_t installed_fonts_generation() {
  Configuration& current = configuration();
  const std::lock_guard lock(current.mutex);
  if (current.config == nullptr || FcConfigUptoDate(current.config) == FcTrue) {
    return current.generation;
  }
  FcConfig* reloaded = load_configuration();
  if (reloaded != nullptr) {
    FcConfigDestroy(current.config);
    current.config = reloaded;
    ++current.generation;
  }
  return current.generation;
}

std::vector<FontLocation> installed_fonts_named(std::string_view file_name) {
  const std::string wanted = base::ascii_lowercase(file_name);
  std::vector<FontLocation> found;
  const Config config = font_config();
  if (!config) return found;
  // The configuration's own font sets, read in place: listing them would copy every font's
  // pattern only for its file name to be compared.
  for (const FcSetName set : {FcSetSystem, FcSetApplication}) {
    const FcFontSet* fonts = FcConfigGetFonts(config.get(), set);
    for (int i = 0; fonts != nullptr && i < fonts->nfont; ++i) {
      if (!file_named(fonts->fonts[i], wanted)) continue;
      if (auto location = location_of(fonts->fonts[i])) found.push_back(std::move(*location));
    }
  }
  const auto key = [](const FontLocation& font) { return std::tie(font.path, font.index); };
  std::sort(found.begin(), found.end(),
            [&](const FontLocation& a, const FontLocation& b) { return key(a) < key(b); });
  found.erase(
      std::unique(found.begin(), found.end(),
                  [&](const FontLocation& a, const FontLocation& b) { return key(a) == key(b); }),
      found.end());
  return found;
}

std::vector<FontLocation> installed_fonts_of_family(std::string_view family) {
  Pattern pattern(FcPatternCreate());
  const std::string name(family);
  FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(name.c_str()));
  const FontSet fonts = list_fonts(pattern.get());
  std::vector<std::pair<std::tuple<int, int, int>, FontLocation>> ranked;
  if (fonts) {
    for (int i = 0; i < fonts->nfont; ++i) {
      auto location = location_of(fonts->fonts[i]);
      if (location && is_scalable(fonts->fonts[i])) {
        ranked.emplace_back(distance_from_regular(fonts->fonts[i]), std::move(*location));
      }
    }
  }
  std::sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) {
    return std::tie(a.first, a.second.path, a.second.index) <
           std::tie(b.first, b.second.path, b.second.index);
  });
  std::vector<FontLocation> found;
  found.reserve(ranked.size());
  for (auto& entry : ranked) found.push_back(std::move(entry.second));
  return found;
}

struct FallbackFonts::Entry {
  FontLocation location;
  FcCharSet* characters = nullptr;  // a reference of our own, released by ~FallbackFonts
};

FallbackFonts::FallbackFonts(std::string_view family) {
  const Config config = font_config();
  if (!config) return;
  Pattern pattern(FcPatternCreate());
  const std::string name(family);
  FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(name.c_str()));
  FcConfigSubstitute(config.get(), pattern.get(), FcMatchPattern);
  FcDefaultSubstitute(pattern.get());
  FcResult result = FcResultMatch;
  const FontSet sorted(FcFontSort(config.get(), pattern.get(), FcFalse, nullptr, &result));
  if (!sorted) return;
  for (int i = 0; i < sorted->nfont; ++i) {
    FcPattern* font = sorted->fonts[i];
    FcCharSet* characters = nullptr;
    auto location = location_of(font);
    if (!location || !is_scalable(font) ||
        FcPatternGetCharSet(font, FC_CHARSET, 0, &characters) != FcResultMatch) {
      continue;
    }
    entries_.push_back(Entry{std::move(*location), FcCharSetCopy(characters)});
  }
}

FallbackFonts::~FallbackFonts() {
  for (auto& entry : entries_) FcCharSetDestroy(entry.characters);
}

std::size_t FallbackFonts::size() const { return entries_.size(); }

const FontLocation& FallbackFonts::location(std::size_t i) const { return entries_[i].location; }

bool FallbackFonts::covers(std::size_t i, char32_t code_point) const {
  return FcCharSetHasChar(entries_[i].characters, code_point) == FcTrue;
}

}  // namespace talvenor::fonts
