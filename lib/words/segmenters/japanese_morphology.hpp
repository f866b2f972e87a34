#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>

namespace talvenor::words {

// One morpheme of a Japanese sentence. Views into the sentence and the dictionary, valid
// during the call that hands it over.
struct Morpheme {
  std::string_view surface;         // as written, a view into the sentence
  std::string_view part_of_speech;  // 名詞, 動詞, 形容詞, 助詞, ...
  std::string_view subclass;        // 一般, 自立, 非自立, 接尾, 数, ...
  std::string_view detail;          // the subclass's own subclass: 地域, 人名, ...
  std::string_view base_form;       // the dictionary form; empty when unknown
};

// Morphological analysis of Japanese: MeCab with an IPAdic dictionary. One object serves one
// thread; the dictionary itself is loaded once and shared.
class JapaneseMorphology {
 public:
  virtual ~JapaneseMorphology() = default;
  // Calls `visit` for each morpheme of `sentence`, in order.
  virtual void analyse(std::string_view sentence,
                       const std::function<void(const Morpheme&)>& visit) = 0;
};

// The analysis with the dictionary in `dictionary_folder`, or where this system keeps it when
// no folder is given: the folder `dic` beside the program if there is one, the system's
// configured dictionary otherwise. Null when MeCab was not built in or the dictionary cannot
// be loaded.
std::unique_ptr<JapaneseMorphology> open_japanese_morphology(
    const std::optional<std::filesystem::path>& dictionary_folder = std::nullopt);

}  // namespace talvenor::words
