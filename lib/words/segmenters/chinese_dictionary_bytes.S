// The compiled Chinese dictionary, read in by the assembler at build time: a multi-megabyte
// array written out in C++ would take the compiler far longer. A file of its own, since a
// section switch inside C++ would leave the compiler unaware of the section it is in.

// 32-bit Windows names C symbols with a leading underscore.
#if defined(_WIN32) && defined(__i386__)
#define SYMBOL(name) _##name
#else
#define SYMBOL(name) name
#endif

#if defined(_WIN32)
  .section .rdata,"dr"
#else
  .section .rodata
#endif
  .balign 16
  .globl SYMBOL(talvenor_chinese_dictionary)
SYMBOL(talvenor_chinese_dictionary):
  .incbin TALVENOR_CHINESE_DICTIONARY_FILE
  .globl SYMBOL(talvenor_chinese_dictionary_end)
SYMBOL(talvenor_chinese_dictionary_end):

#if defined(__ELF__)
  // No executable stack is asked for.
  .section .note.GNU-stack,"",%progbits
#endif
