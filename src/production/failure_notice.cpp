#include "production/failure_notice.hpp"

#include "job/failure_sentence.hpp"
#include "tk/hand_over_error.hpp"

namespace talvenor {

std::string failure_notice(const std::exception_ptr& error,
                           const std::optional<std::string>& document) {
  try {
    std::rethrow_exception(error);
  } catch (const tk::StaleBindingError&) {
    return {};
  } catch (const tk::LoopEndedError&) {
    return {};
  } catch (...) {
    return failure_sentence(std::current_exception(), document);
  }
}

}  // namespace talvenor
