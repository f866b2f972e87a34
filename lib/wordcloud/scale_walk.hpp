#pragma once

#include <optional>

namespace talvenor::wordcloud {

// The search for the largest scale of the words' sizes at which every word keeps its size:
// from a first guess by a fixed step (half of it for the first step up) until one scale fits
// and the next does not, then once between the two. A trial that fails also tells how far its
// words got, and so about the largest scale that would fit (its reach): a scale well beyond
// the lowest reach is taken to fail without a trial, and once a reach is known, shrinking goes
// by half steps, so the scale between two steps is tried before the step below it. It holds
// only what the trials so far told it, so a copy tells what would come next after either
// outcome.
class ScaleWalk {
 public:
  ScaleWalk(double first, double largest, double smallest);

  // The scale to try next, or nullopt when the walk is over.
  std::optional<double> next() const;
  // Takes in whether every word fitted at next() and, for a trial that failed, its reach.
  void record(bool fitted, double reach = 0);

  // The largest scale known to fit, 0 when none is.
  double fits() const { return fits_; }

 private:
  enum class Phase { first, growing, shrinking, between, over };
  void take(bool fitted, double scale);
  void end_when_bounded();
  void pass_over_the_unreachable();

  Phase phase_ = Phase::first;
  double first_;
  double largest_;
  double smallest_;
  double fits_ = 0;     // the largest scale known to fit
  double misfits_ = 0;  // the smallest scale known not to
  double reach_ = 0;    // the lowest reach of a failed trial, 0 before one
};

}  // namespace talvenor::wordcloud
