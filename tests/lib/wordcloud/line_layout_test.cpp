#include "wordcloud/placing/line_layout.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "base/interruption.hpp"

namespace talvenor::wordcloud {
namespace {

// One word whose ink is `width(size)` across and `size` high: it is set at the largest size at
// which it fits across 570 pixels (the canvas less its padding), whether or not its width
// grows in proportion to its size, which is what the search first assumes.
TEST(SetInLines, FindsTheLargestSizeThatFitsWhateverTheInkGrowsLike) {
  const struct {
    const char* growth;
    std::function<int(int)> width;
    int largest_fit;
  } cases[] = {
      {"in proportion", [](int size) { return 3 * size; }, 190},
      {"from a wide start", [](int size) { return 2 * size + 150; }, 210},
      {"faster than the size", [](int size) { return size * size / 100 + 1; }, 238},
      {"slower than the size", [](int size) { return static_cast<int>(40 * std::sqrt(size)); },
       203},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.growth);
    const MeasureWord measure = [&c](std::size_t, int size) {
      return std::optional<LineBox>(LineBox{c.width(size), size, size * 4 / 5});
    };
    const auto placed = set_in_lines({{1, false}}, measure, LineSettings{}, base::Interruption());
    ASSERT_TRUE(placed.has_value());
    ASSERT_EQ(placed->size(), 1U);
    EXPECT_EQ((*placed)[0].size, c.largest_fit);
  }
}

}  // namespace
}  // namespace talvenor::wordcloud
