// The built-in model of unknown Chinese words and table of simplified forms: their bytes come
// from chinese_tables_bytes.S.

#include <span>

#include "words/segmenters/simplified_forms.hpp"
#include "words/segmenters/unknown_word_model.hpp"

// Each pair bounds one embedded table: its first byte, and the byte just past its last.
extern "C" const unsigned char talvenor_unknown_word_model[];
extern "C" const unsigned char talvenor_unknown_word_model_end[];
extern "C" const unsigned char talvenor_simplified_forms[];
extern "C" const unsigned char talvenor_simplified_forms_end[];

namespace talvenor::words {

// The span's length is the end pointer minus the start pointer.
std::span<const unsigned char> UnknownWordModel::built_in_data() {
  return {talvenor_unknown_word_model, talvenor_unknown_word_model_end};
}

// A function-local static is constructed on the first call only. If construction throws, a later
// call tries again.
const UnknownWordModel& UnknownWordModel::built_in() {
  static const UnknownWordModel model(built_in_data());
  return model;
}

std::span<const unsigned char> SimplifiedForms::built_in_data() {
  return {talvenor_simplified_forms, talvenor_simplified_forms_end};
}

// This is built once, like the model, and shared by every caller.
const SimplifiedForms& SimplifiedForms::built_in() {
  static const SimplifiedForms forms(built_in_data());
  return forms;
}

}  // namespace talvenor::words
