/*
 * Tells whether a code point is one of a fixed set of hangul syllables. The syllables are written
 * as UTF-8 text, read once into a sorted vector, and then looked up by binary search.
 */
#include "documents/plain/frequent_hangul.hpp"

#include <algorithm>
#include <string_view>
#include <vector>

#include "base/utf8.hpp"

namespace talvenor::documents {
namespace {

// Particles and endings, Sino-Korean syllables of everyday words, and the syllables of common
// native words.
constexpr std::string_view kFrequentSyllables =
    "이다는의에가하고을를지기한로서도사리대자으수인어시나아일정부전주보장게니면제적해국상소"
    "요성여구들만것있과원라우와동방경내관위공계생무화유학문조중비회세실선개없그습했었래모할신"
    "치안말발거물마미저연음식교민분행간본용영람점르되체산금데단명통결재러당야오후때양업초입진"
    "노현받된운법각강종던터까월년날집및특심예호활반복약외차두번드스트크프너네알좋많새길글빛울"
    "근직출책읽쓰왔갔서울역사랑엄빠친구회사시장병원은행학교공원도시마을나라세계한글우리저희너희"
    "감족녕님께히느꿈밤봄눈손힘돈몸밥꽃바파타차청춘추태토투판편평포표품피필함합항향허험현형호"
    "혼확환황효휴흥희";

// Walks the UTF-8 constant one code point at a time, stepping by each one's byte length, then
// sorts the result so that binary_search can be used. A syllable listed twice stays twice in the
// vector, which does not change any lookup.
std::vector<char32_t> sorted_syllables() {
  std::vector<char32_t> syllables;
  for (std::size_t at = 0; at < kFrequentSyllables.size();) {
    const base::CodePoint syllable = base::code_point_at(kFrequentSyllables, at);
    syllables.push_back(static_cast<char32_t>(syllable.value));
    at += syllable.length;
  }
  std::sort(syllables.begin(), syllables.end());
  return syllables;
}

}  // namespace

bool is_frequent_hangul(char32_t code_point) {
  // Built on the first call only; C++ makes that one initialisation safe across threads.
  static const std::vector<char32_t> syllables = sorted_syllables();
  return std::binary_search(syllables.begin(), syllables.end(), code_point);
}

}  // namespace talvenor::documents
