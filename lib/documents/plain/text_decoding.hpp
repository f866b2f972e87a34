#pragma once

#include <string>
#include <string_view>

#include "base/interruption.hpp"

namespace talvenor::documents {

// ICU's name for the encoding the detector names `detector_name`.
std::string icu_converter_name(std::string_view detector_name);

// The UTF-8 text of `bytes` in the encoding the detector named `encoding_name`, decoded as
// one stream, dropping every byte or sequence that does not decode and a leading byte-order
// mark. `interruption_point` is called between pieces of the input. Throws DocumentProblem
// for a name no decoder knows.
// `bytes` is taken by value so that well-formed UTF-8 becomes the text where it lies.
std::string decode_text(std::string bytes, std::string_view encoding_name,
                        const base::Interruption& interruption_point);

}  // namespace talvenor::documents
