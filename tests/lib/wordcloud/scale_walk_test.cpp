#include "wordcloud/scale_walk.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace talvenor::wordcloud {
namespace {

// The scales a walk from 100 tries when the largest scale that fits is `fitting` and every
// failed trial reports `reach`.
std::vector<double> scales_tried(double fitting, double largest, double smallest,
                                 double reach = 0) {
  ScaleWalk walk(100, largest, smallest);
  std::vector<double> tried;
  while (const auto scale = walk.next()) {
    tried.push_back(*scale);
    const bool fitted = *scale <= fitting;
    walk.record(fitted, fitted ? 0 : reach);
  }
  return tried;
}

const double half = std::sqrt(1.1);

TEST(ScaleWalk, StepsFromTheFirstGuessUntilItCrossesTheFitThenTriesOnceBetween) {
  const struct {
    double fitting, largest, smallest;
    std::vector<double> tried;
  } cases[] = {
      // Grows past the fit, by half a step first.
      {116, 400, 8, {100, 100 * half, 110 * half, 121 * half, std::sqrt(110 * 121.0) * half}},
      {100, 400, 8, {100, 100 * half}},                            // half a step up misfits
      {95, 400, 8, {100, 100 / 1.1, std::sqrt(100 / 1.1 * 100)}},  // shrinks to it
      {400, 105, 8, {100, 100 * half, 105}},                       // stops at the largest
      {1, 400, 95, {100, 95}},                                     // stops at the smallest
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fitting);
    const auto tried = scales_tried(c.fitting, c.largest, c.smallest);
    ASSERT_EQ(tried.size(), c.tried.size());
    for (std::size_t i = 0; i < tried.size(); ++i) EXPECT_DOUBLE_EQ(tried[i], c.tried[i]);
  }
}

TEST(ScaleWalk, EndsAtTheLargestScaleThatFitted) {
  ScaleWalk walk(100, 400, 8);
  while (const auto scale = walk.next()) walk.record(*scale <= 116);
  EXPECT_DOUBLE_EQ(walk.fits(), 110 * half);
  ScaleWalk nothing_fits(100, 400, 95);
  while (const auto scale = nothing_fits.next()) nothing_fits.record(false);
  EXPECT_EQ(nothing_fits.fits(), 0);
}

TEST(ScaleWalk, TakesScalesWellBeyondAFailuresReachToFailUntriedAndShrinksByHalfSteps) {
  const struct {
    double fitting, reach;
    std::vector<double> tried;
  } cases[] = {
      // 100 / 1.1 lies beyond a reach of 82; between 100 / 1.21 and 100 / 1.1 lies too.
      {85, 82, {100, 100 / 1.21}},
      // A reach close below a scale lets it be tried.
      {95, 90, {100, 100 / 1.1}},
      // Knowing a reach, shrinking goes by half steps: the try between comes first.
      {97, 96, {100, 100 / std::sqrt(1.1)}},
      // Growing: the step between is beyond the reach of the failure above.
      {116, 108, {100, 100 * half, 110 * half, 121 * half}},
      // A reach of 0 says nothing: the walk is the plain one.
      {116, 0, {100, 100 * half, 110 * half, 121 * half, std::sqrt(110 * 121.0) * half}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reach);
    const auto tried = scales_tried(c.fitting, 400, 8, c.reach);
    ASSERT_EQ(tried.size(), c.tried.size());
    for (std::size_t i = 0; i < tried.size(); ++i) EXPECT_DOUBLE_EQ(tried[i], c.tried[i]);
  }
}

TEST(ScaleWalk, NeverPassesOverTheSmallestScale) {
  ScaleWalk walk(100, 400, 8);
  std::vector<double> tried;
  while (const auto scale = walk.next()) {
    tried.push_back(*scale);
    walk.record(false, 1);  // a reach below the smallest scale
  }
  EXPECT_EQ(tried, (std::vector<double>{100, 8}));
  EXPECT_EQ(walk.fits(), 0);
}

}  // namespace
}  // namespace talvenor::wordcloud
