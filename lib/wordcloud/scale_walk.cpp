#include "wordcloud/scale_walk.hpp"

#include <algorithm>
#include <cmath>

namespace talvenor::wordcloud {

namespace {

constexpr double scale_step = 1.1;
// The first step up from a first guess that fits, and every step down once a failure's reach
// tells which scales to pass over, is half a step: the scales are those that a full step and
// the try between reach, the larger tried first. A first guess is most often close below.
constexpr double half_step = 1.0488088481701516;  // the square root of scale_step
// How far above a failed trial's reach a scale is taken to fail: the largest scale that fits
// lies mostly below the reach, but for a text of fewer words up to a hundredth above it.
constexpr double beyond_reach = 1.02;

}  // namespace

ScaleWalk::ScaleWalk(double first, double largest, double smallest)
    : first_(first), largest_(largest), smallest_(smallest) {}

std::optional<double> ScaleWalk::next() const {
  switch (phase_) {
    case Phase::first:
      return first_;
    case Phase::growing:
      return std::min(fits_ * (fits_ == first_ ? half_step : scale_step), largest_);
    case Phase::shrinking:
      return std::max(misfits_ / (reach_ > 0 ? half_step : scale_step), smallest_);
    case Phase::between:
      return std::sqrt(fits_ * misfits_);
    case Phase::over:
      break;
  }
  return std::nullopt;
}

void ScaleWalk::record(bool fitted, double reach) {
  const auto tried = next();
  if (!tried) return;
  if (!fitted && reach > 0) reach_ = reach_ > 0 ? std::min(reach_, reach) : reach;
  take(fitted, *tried);
  pass_over_the_unreachable();
}

void ScaleWalk::take(bool fitted, double scale) {
  (fitted ? fits_ : misfits_) = scale;
  switch (phase_) {
    case Phase::first:
      phase_ = fitted ? Phase::growing : Phase::shrinking;
      break;
    case Phase::growing:
    case Phase::shrinking:
      if (fits_ > 0 && misfits_ > 0) {
        phase_ = misfits_ <= half_step * fits_ * (1 + 1e-9) ? Phase::over : Phase::between;
      }
      break;
    case Phase::between:
    case Phase::over:
      phase_ = Phase::over;
      break;
  }
  end_when_bounded();
}

// Scales the walk would try next that lie beyond the reach are recorded as failures untried;
// the smallest scale is always tried.
void ScaleWalk::pass_over_the_unreachable() {
  if (reach_ <= 0) return;
  while (const auto scale = next()) {
    if (*scale <= beyond_reach * reach_ || *scale <= smallest_) return;
    take(false, *scale);
  }
}

// Growing ends at the largest scale, shrinking at the smallest: nothing is left to try.
void ScaleWalk::end_when_bounded() {
  if (phase_ == Phase::growing && fits_ >= largest_) phase_ = Phase::over;
  if (phase_ == Phase::shrinking && misfits_ <= smallest_) phase_ = Phase::over;
}

}  // namespace talvenor::wordcloud
