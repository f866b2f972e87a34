#pragma once

#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <thread>
#include <vector>

#include "wordcloud/placing/rendered_words.hpp"

namespace talvenor::wordcloud {

// A word at one size and direction, whose mask a trial will ask for.
struct MaskKey {
  std::size_t candidate = 0;
  int size = 0;
  bool vertical = false;
};

// A thread of its own that renders, in order, the masks a trial will ask for, while the
// trial's search places the words before them: the search then finds most masks made. The
// masks are the same whichever thread makes them, so the layout is too. The thread never
// calls the interruption point; it ends, once the word it is rendering is done, as this ends.
class MasksAhead {
 public:
  explicit MasksAhead(RenderedWords& words);
  ~MasksAhead();
  MasksAhead(const MasksAhead&) = delete;
  MasksAhead& operator=(const MasksAhead&) = delete;

  // Renders the masks of `wanted` from the first, in place of what it was rendering.
  void render(std::vector<MaskKey> wanted);
  // Renders the masks of `maybe` once every mask wanted is made, in place of the earlier ones:
  // the masks the search will ask for should the word it is placing now find no room.
  void hint(std::vector<MaskKey> maybe);

 private:
  void work();
  bool next_key(MaskKey& key);

  RenderedWords& words_;
  std::mutex mutex_;
  std::condition_variable woken_;
  std::vector<MaskKey> wanted_;
  std::size_t next_ = 0;
  std::vector<MaskKey> maybe_;
  std::size_t next_maybe_ = 0;
  bool ending_ = false;
  std::thread thread_;
};

}  // namespace talvenor::wordcloud
