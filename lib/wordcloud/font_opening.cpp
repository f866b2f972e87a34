#include "wordcloud/font_opening.hpp"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "wordcloud/kept_fonts.hpp"

namespace talvenor::wordcloud {

namespace {
std::atomic<std::uint64_t> openings_begun{0};
}  // namespace

struct OpeningFonts::State {
  explicit State(std::string font_file) : font_file(std::move(font_file)) {}

  const std::string font_file;
  const std::uint64_t order = ++openings_begun;  // waits only ever go to earlier openings
  std::mutex mutex;
  std::condition_variable ready;
  bool done = false;
  bool abandoned = false;  // the cloud has ended: the thread keeps what it opened
  Opened opened;
};

namespace {

using State = OpeningFonts::State;

// Openings whose cloud ended before they did. A later opening of the same font waits for them
// rather than looking for the fonts a second time: once they are done, their fonts are kept.
struct Abandoned {
  std::mutex mutex;
  std::vector<std::shared_ptr<State>> openings;
};

Abandoned& abandoned() {
  // Never destroyed: an opening thread may still end while the process ends.
  static Abandoned* const instance = new Abandoned;
  return *instance;
}

void forget_abandoned(const std::shared_ptr<State>& state) {
  Abandoned& all = abandoned();
  const std::lock_guard lock(all.mutex);
  std::erase(all.openings, state);
}

// Waits for the abandoned openings of `font_file` begun before the opening `before`.
void wait_for_abandoned(const std::string& font_file, std::uint64_t before) {
  std::vector<std::shared_ptr<State>> earlier;
  {
    Abandoned& all = abandoned();
    const std::lock_guard lock(all.mutex);
    for (const auto& state : all.openings) {
      if (state->font_file == font_file && state->order < before) earlier.push_back(state);
    }
  }
  for (const auto& state : earlier) {
    std::unique_lock lock(state->mutex);
    state->ready.wait(lock, [&state] { return state->done; });
  }
}

void open_into(const std::shared_ptr<State>& state) {
  OpeningFonts::Opened opened;
  try {
    wait_for_abandoned(state->font_file, state->order);
    opened.fonts = take_fonts(state->font_file);
  } catch (...) {
    opened.failure = std::current_exception();
  }
  {
    const std::lock_guard lock(state->mutex);
    if (!state->abandoned) {
      state->opened = std::move(opened);
      state->done = true;
      state->ready.notify_all();
      return;
    }
  }
  if (opened.fonts) keep_fonts(std::move(opened.fonts));
  {
    const std::lock_guard lock(state->mutex);
    state->done = true;
    state->ready.notify_all();
  }
  forget_abandoned(state);
}

}  // namespace

std::unique_ptr<WordCloud::Fonts> open_fonts(const std::string& font_file) {
  wait_for_abandoned(font_file, ++openings_begun);
  return take_fonts(font_file);
}

OpeningFonts::OpeningFonts(std::string font_file)
    : state_(std::make_shared<State>(std::move(font_file))) {
  std::thread([state = state_] { open_into(state); }).detach();
}

OpeningFonts::~OpeningFonts() {
  std::unique_ptr<WordCloud::Fonts> unclaimed;
  {
    const std::lock_guard lock(state_->mutex);
    state_->abandoned = true;
    if (!state_->done) {
      Abandoned& all = abandoned();
      const std::lock_guard list_lock(all.mutex);
      all.openings.push_back(state_);
      return;
    }
    unclaimed = std::move(state_->opened.fonts);
  }
  if (unclaimed) keep_fonts(std::move(unclaimed));
}

OpeningFonts::Opened OpeningFonts::wait(const base::Interruption& interruption_point) {
  std::unique_lock lock(state_->mutex);
  while (!state_->ready.wait_for(lock, std::chrono::milliseconds(2),
                                 [this] { return state_->done; })) {
    lock.unlock();
    interruption_point();
    lock.lock();
  }
  return std::move(state_->opened);
}

}  // namespace talvenor::wordcloud
