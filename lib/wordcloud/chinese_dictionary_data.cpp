// The compiled Chinese dictionary, built into the program by the assembler, which reads the
// file in at build time: a multi-megabyte array written out in C++ would take the compiler
// far longer. The same directives serve ELF and PE objects.

#include <span>

#include "wordcloud/chinese_dictionary.hpp"

#define TALVENOR_TEXT(x) #x
#define TALVENOR_STRING(x) TALVENOR_TEXT(x)
#define TALVENOR_LABEL(name) TALVENOR_STRING(__USER_LABEL_PREFIX__) #name

#if defined(_WIN32)
#define TALVENOR_READ_ONLY_SECTION ".section .rdata,\"dr\"\n"
#else
#define TALVENOR_READ_ONLY_SECTION ".section .rodata\n"
#endif

// clang-format off
__asm__(
    TALVENOR_READ_ONLY_SECTION
    ".balign 16\n"
    ".globl " TALVENOR_LABEL(talvenor_chinese_dictionary) "\n"
    TALVENOR_LABEL(talvenor_chinese_dictionary) ":\n"
    ".incbin \"" TALVENOR_CHINESE_DICTIONARY_FILE "\"\n"
    ".globl " TALVENOR_LABEL(talvenor_chinese_dictionary_end) "\n"
    TALVENOR_LABEL(talvenor_chinese_dictionary_end) ":\n"
    ".previous\n");
// clang-format on

extern "C" const unsigned char talvenor_chinese_dictionary[];
extern "C" const unsigned char talvenor_chinese_dictionary_end[];

namespace talvenor::wordcloud {

std::span<const unsigned char> ChineseDictionary::built_in_data() {
  return {talvenor_chinese_dictionary, talvenor_chinese_dictionary_end};
}

const ChineseDictionary& ChineseDictionary::built_in() {
  static const ChineseDictionary dictionary(built_in_data());
  return dictionary;
}

}  // namespace talvenor::wordcloud
