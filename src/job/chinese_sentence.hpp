#pragma once

#include <string>
#include <string_view>

namespace talvenor {

// The Chinese for a sentence of failure_sentence (or for any failure's what()), naming the
// same file. A reason it does not know is left out ("无法读取 报告.docx。"), and a sentence
// it does not know at all becomes "无法生成词云。": the English beside it still tells it whole.
std::string chinese_sentence(std::string_view english);

}  // namespace talvenor
