#pragma once

#include <optional>

namespace talvenor::wordcloud {

// The search for the largest scale of the words' sizes at which every word keeps its size:
// from a first guess by a fixed step until one scale fits and the next does not, then once
// between the two. It holds only what the trials so far told it, so a copy tells what would
// come next after either outcome.
class ScaleWalk {
 public:
  ScaleWalk(double first, double largest, double smallest);

  // The scale to try next, or nullopt when the walk is over.
  std::optional<double> next() const;
  // Takes in whether every word fitted at next().
  void record(bool fitted);

  // The largest scale known to fit, 0 when none is.
  double fits() const { return fits_; }

 private:
  enum class Phase { first, growing, shrinking, between, over };
  void end_when_bounded();

  Phase phase_ = Phase::first;
  double first_;
  double largest_;
  double smallest_;
  double fits_ = 0;     // the largest scale known to fit
  double misfits_ = 0;  // the smallest scale known not to
};

}  // namespace talvenor::wordcloud
