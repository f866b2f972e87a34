#include "wordcloud/kept_fonts.hpp"

#include <algorithm>
#include <mutex>
#include <system_error>

#include "fonts/font_locator.hpp"
#include "platform/utf8_path.hpp"

namespace talvenor::wordcloud {
namespace {

// As many sets as clouds were ever at work at once, which the window's single BEGIN keeps
// to one or two; a bound all the same.
constexpr std::size_t max_kept = 4;

struct Shelf {
  std::mutex mutex;
  std::vector<std::unique_ptr<WordCloud::Fonts>> kept;
};

Shelf& shelf() {
  // Never destroyed: a job thread may still hand its fonts back while the process ends.
  static Shelf* const instance = new Shelf;
  return *instance;
}

// A font named relative to the working directory is another font once that has changed.
std::filesystem::path where_named(std::string_view font_file) {
  const std::filesystem::path named = platform::path_from_utf8(font_file);
  std::error_code error;
  const auto absolute = std::filesystem::absolute(named, error);
  return error ? named : absolute;
}

}  // namespace

WordCloud::Fonts::Fonts(std::string_view font_file)
    : named(where_named(font_file)),
      generation(fonts::installed_fonts_generation()),
      chain(library, fonts::open_first_usable(library, font_file, problems, &looked_at)) {}

bool WordCloud::Fonts::current(std::uint64_t installed_generation) const {
  return generation == installed_generation &&
         std::all_of(looked_at.begin(), looked_at.end(),
                     [](const fonts::FileStamp& stamp) { return fonts::unchanged(stamp); }) &&
         chain.changed_face() == nullptr;
}

std::unique_ptr<WordCloud::Fonts> take_fonts(std::string_view font_file) {
  std::unique_ptr<WordCloud::Fonts> found;
  {
    Shelf& kept = shelf();
    const std::lock_guard lock(kept.mutex);
    const auto at = std::find_if(
        kept.kept.begin(), kept.kept.end(),
        [named = where_named(font_file)](const auto& fonts) { return fonts->named == named; });
    if (at != kept.kept.end()) {
      found = std::move(*at);
      kept.kept.erase(at);
    }
  }
  // Checked outside the shelf's lock: the installed fonts may be read again meanwhile.
  if (found && found->current(fonts::installed_fonts_generation())) return found;
  found.reset();
  return std::make_unique<WordCloud::Fonts>(font_file);
}

void keep_fonts(std::unique_ptr<WordCloud::Fonts> fonts) {
  fonts->chain.release_files();
  Shelf& kept = shelf();
  const std::lock_guard lock(kept.mutex);
  if (kept.kept.size() >= max_kept) kept.kept.erase(kept.kept.begin());
  kept.kept.push_back(std::move(fonts));
}

}  // namespace talvenor::wordcloud
