#pragma once

#include <stdexcept>

namespace talvenor::wordcloud {

// Thrown when a text has words but no installed font draws any of them, so that the picture
// would show nothing but the background.
class UndrawableWordsError : public std::runtime_error {
 public:
  UndrawableWordsError()
      : std::runtime_error("none of its words can be drawn with the installed fonts") {}
};

}  // namespace talvenor::wordcloud
