#include "fonts/font_locator.hpp"

#include <mutex>
#include <system_error>
#include <utility>

#include "platform/executable_path.hpp"
#include "platform/system_fonts.hpp"
#include "platform/utf8_path.hpp"

namespace talvenor::fonts {

namespace {

#ifdef _WIN32
// The Kai and CJK faces Windows ships: KaiTi (simkai.ttf), SimSun, Microsoft YaHei; then the
// Latin faces of any Windows, whose missing characters come from other faces one by one.
constexpr std::string_view stand_in_families[] = {"KaiTi",    "SimSun", "Microsoft YaHei",
                                                  "Segoe UI", "Arial",  "Tahoma"};
constexpr std::string_view stand_in_names =
    "KaiTi, SimSun, Microsoft YaHei, Segoe UI, Arial, Tahoma";
#else
constexpr std::string_view stand_in_families[] = {
    "AR PL UKai CN",     "AR PL UKai TW",       "AR PL UKai HK",
    "AR PL UKai TW MBE", "WenQuanYi Micro Hei", "Noto Sans CJK SC",
    "Noto Sans CJK TC",  "Noto Sans CJK JP",    "DejaVu Sans"};
constexpr std::string_view stand_in_names =
    "AR PL UKai, WenQuanYi Micro Hei, Noto Sans CJK, DejaVu Sans";
#endif

void add_system_folders(const std::filesystem::path& name, std::vector<FontLocation>& out) {
  for (const auto& folder : platform::font_folders()) out.push_back({folder / name, 0});
  for (auto& location : installed_fonts_named(platform::path_to_utf8(name))) {
    out.push_back(std::move(location));
  }
}

// The face at `location`, or nothing when it is missing or broken (the reason joins
// `problems`).
std::unique_ptr<FontFace> try_to_open(const FreeTypeLibrary& library, const FontLocation& location,
                                      std::vector<std::string>& problems,
                                      std::vector<FileStamp>* passed_over) {
  FileStamp stamp = stamp_of(location.path);
  const bool present = stamp.exists;
  if (passed_over != nullptr) passed_over->push_back(std::move(stamp));
  if (!present) return nullptr;
  try {
    return std::make_unique<FontFace>(library, location.path, location.index);
  } catch (const FontError& error) {
    problems.push_back(error.what());
    return nullptr;
  }
}

struct LookupHook {
  std::mutex mutex;
  std::function<void()> hook;
};

LookupHook& lookup_hook() {
  static LookupHook instance;
  return instance;
}

void call_lookup_hook() {
  std::function<void()> hook;
  {
    LookupHook& state = lookup_hook();
    const std::lock_guard lock(state.mutex);
    hook = state.hook;
  }
  if (hook) hook();
}

// Where a font named `font_file` itself may be, in the order tried.
std::vector<FontLocation> places_named(std::string_view font_file) {
  std::vector<FontLocation> found;
  const std::filesystem::path named = platform::path_from_utf8(font_file);
  if (named.empty()) return found;
  std::error_code error;
  const auto absolute = std::filesystem::absolute(named, error);
  found.push_back({error ? named : absolute, 0});
  if (named.is_relative()) {
    const auto program = platform::executable_path();
    if (!program.empty()) found.push_back({program.parent_path() / named, 0});
  }
  if (named.has_filename()) add_system_folders(named.filename(), found);
  return found;
}

std::unique_ptr<FontFace> first_usable_of(const std::vector<FontLocation>& candidates,
                                          const FreeTypeLibrary& library,
                                          std::vector<std::string>& problems,
                                          std::vector<FileStamp>* passed_over) {
  for (const auto& candidate : candidates) {
    if (auto face = try_to_open(library, candidate, problems, passed_over)) return face;
  }
  return nullptr;
}

}  // namespace

void set_font_lookup_hook(std::function<void()> hook) {
  LookupHook& state = lookup_hook();
  const std::lock_guard lock(state.mutex);
  state.hook = std::move(hook);
}

std::unique_ptr<FontFace> open_first_usable(const FreeTypeLibrary& library,
                                            std::string_view font_file,
                                            std::vector<std::string>& problems,
                                            std::vector<FileStamp>* passed_over) {
  call_lookup_hook();
  if (auto face = first_usable_of(places_named(font_file), library, problems, passed_over)) {
    return face;
  }
  // A stand-in family's faces are looked up only when the ones before it are all missing.
  for (const auto family : stand_in_families) {
    const auto faces = installed_fonts_of_family(family);
    if (auto face = first_usable_of(faces, library, problems, passed_over)) return face;
  }
  // None of the named fonts: any installed face, in the order the system prefers as a stand-in
  // for the first of them; characters it lacks come from the others.
  const FallbackFonts installed(stand_in_families[0]);
  for (std::size_t i = 0; i < installed.size(); ++i) {
    if (auto face = try_to_open(library, installed.location(i), problems, passed_over)) {
      return face;
    }
  }
  std::string message = "No usable font: " + std::string(font_file) +
                        " was not found and no stand-in font (" + std::string(stand_in_names) +
                        ") is installed.";
  for (const auto& problem : problems) message += " " + problem;
  throw FontError(message);
}

}  // namespace talvenor::fonts
