#pragma once

#include <stdexcept>

namespace talvenor::wordcloud {

// Thrown when a text has words but no installed font draws any of them, so that the picture
// would show nothing but the background. The job names the text's file in the sentence it
// shows (job/failure_sentence.hpp).
class UndrawableWordsError : public std::runtime_error {
 public:
  UndrawableWordsError()
      : std::runtime_error("None of the text's words can be drawn with the installed fonts.") {}
};

}  // namespace talvenor::wordcloud
