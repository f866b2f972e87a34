#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "base/interruption.hpp"
#include "documents/plain/byte_source.hpp"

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

// The text of bytes that are all well-formed UTF-8: the bytes where they lie, less a leading
// byte-order mark.
std::string well_formed_utf8_text(std::string bytes);

// Receives the next piece of decoded text: well-formed UTF-8 that ends between two characters.
using TextPiece = std::function<void(std::string_view)>;

// The text decode_text gives, decoded a piece of the source at a time and handed to `take` in
// pieces, so that no more than a few pieces are ever held.
void decode_pieces(const ByteSource& bytes, std::string_view encoding_name, const TextPiece& take);

}  // namespace talvenor::documents
