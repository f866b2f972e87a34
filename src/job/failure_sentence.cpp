/*
 * Turns the exception a job ended with into the one English sentence shown for it, rethrowing it
 * to tell its kind. Only the no-words and undrawable-words failures are worded here with the
 * document's file name. Any other standard exception gives its own what(), and anything else gives
 * the general sentence.
 */
#include "job/failure_sentence.hpp"

#include "documents/document_error.hpp"
#include "platform/utf8_path.hpp"
#include "wordcloud/undrawable_words_error.hpp"
#include "words/no_words_error.hpp"

namespace talvenor {
namespace {

// Only the last path part is shown: "docs/报告.docx" gives "报告.docx".
std::string file_part(const std::string& path_utf8) {
  return platform::path_to_utf8(platform::path_from_utf8(path_utf8).filename());
}

}  // namespace

std::string failure_sentence(const std::exception_ptr& error,
                             const std::optional<std::string>& document) {
  try {
    std::rethrow_exception(error);
  } catch (const words::NoWordsError&) {
    // With no document, or an empty path, the no-words failure is reported as the no-document
    // sentence instead.
    if (!document || document->empty()) return documents::NoDocumentError().what();
    return file_part(*document) + " holds no words to draw.";
  } catch (const wordcloud::UndrawableWordsError&) {
    return file_part(document.value_or("")) +
           ": none of its words can be drawn with the installed fonts.";
  } catch (const std::exception& failure) {
    // Every other failure is a whole sentence naming its file.
    return failure.what();
  } catch (...) {
    return "The word cloud could not be made.";
  }
}

}  // namespace talvenor
