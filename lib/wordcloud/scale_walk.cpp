#include "wordcloud/scale_walk.hpp"

#include <algorithm>
#include <cmath>

namespace talvenor::wordcloud {

namespace {

constexpr double scale_step = 1.1;

}  // namespace

ScaleWalk::ScaleWalk(double first, double largest, double smallest)
    : first_(first), largest_(largest), smallest_(smallest) {}

std::optional<double> ScaleWalk::next() const {
  switch (phase_) {
    case Phase::first:
      return first_;
    case Phase::growing:
      return std::min(fits_ * scale_step, largest_);
    case Phase::shrinking:
      return std::max(misfits_ / scale_step, smallest_);
    case Phase::between:
      return std::sqrt(fits_ * misfits_);
    case Phase::over:
      break;
  }
  return std::nullopt;
}

void ScaleWalk::record(bool fitted) {
  const auto tried = next();
  if (!tried) return;
  (fitted ? fits_ : misfits_) = *tried;
  switch (phase_) {
    case Phase::first:
      phase_ = fitted ? Phase::growing : Phase::shrinking;
      break;
    case Phase::growing:
    case Phase::shrinking:
      if (fits_ > 0 && misfits_ > 0) phase_ = Phase::between;
      break;
    case Phase::between:
    case Phase::over:
      phase_ = Phase::over;
      break;
  }
  end_when_bounded();
}

// Growing ends at the largest scale, shrinking at the smallest: nothing is left to try.
void ScaleWalk::end_when_bounded() {
  if (phase_ == Phase::growing && fits_ >= largest_) phase_ = Phase::over;
  if (phase_ == Phase::shrinking && misfits_ <= smallest_) phase_ = Phase::over;
}

}  // namespace talvenor::wordcloud
