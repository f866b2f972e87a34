#include "production/failure_notice.hpp"

#include "documents/document_error.hpp"
#include "tk/window_thread.hpp"
#include "wordcloud/words.hpp"

namespace talvenor {
namespace {

std::string file_part(const std::string& path) { return path.substr(path.rfind('/') + 1); }

}  // namespace

std::string failure_notice(const std::exception_ptr& error,
                           const std::optional<std::string>& document) {
  try {
    std::rethrow_exception(error);
  } catch (const tk::StaleBindingError&) {
    return {};
  } catch (const tk::LoopEndedError&) {
    return {};
  } catch (const wordcloud::NoWordsError&) {
    if (!document || document->empty()) return "No document was chosen.";
    return file_part(*document) + " holds no words to draw.";
  } catch (const std::exception& failure) {
    // The libraries word their failures as plain sentences naming the file.
    return failure.what();
  } catch (...) {
    return "The word cloud could not be made.";
  }
}

}  // namespace talvenor
