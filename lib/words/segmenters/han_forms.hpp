#pragma once

namespace talvenor::words {

// Whether Japanese writes the Han character and Chinese does not: the iteration mark 々, 〆,
// the characters Japan made (込, 畑, 働) and its simplified forms that differ from both the
// traditional and the simplified Chinese ones (駅, 県, 図, 読, 発).
bool is_japanese_only(char32_t c);

// Whether Chinese writes the Han character and Japanese does not: simplified forms (们, 这,
// 说, 东), their traditional forms that Japan simplified otherwise (這, 說, 對) and words of
// grammar (吗, 呢, 你, 很).
bool is_chinese_only(char32_t c);

}  // namespace talvenor::words
