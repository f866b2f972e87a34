#pragma once

#include <string>

namespace talvenor::words {

// A name recurring between many different characters, as in a long novel: 贾母 after one of
// thirty characters and before another of thirty, each sentence ending in 道. The dictionary
// holds 贾母笑, not 贾母.
inline std::string name_among_many_neighbours(int sentences) {
  const std::string before = "见与给问叫请陪扶随望同告求催劝谢拜送迎找等帮喊瞒哄敬奉依怕恨";
  const std::string after = "笑说听便又问叫看忙命喜怒哭想唤起坐站走来去拿点摇拉指恐嗔骂劝";
  constexpr int characters = 30;  // of three bytes each in both
  std::string text;
  for (int i = 0; i < sentences; ++i) {
    text += before.substr(i % characters * 3, 3) + "贾母" + after.substr(i * 7 % characters * 3, 3);
    text += "道。";
  }
  return text;
}

}  // namespace talvenor::words
