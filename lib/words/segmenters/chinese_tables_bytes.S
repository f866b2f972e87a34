// The model of unknown Chinese words and the simplified forms of traditional characters, read
// in by the assembler at build time as the dictionary is (see chinese_dictionary_bytes.S).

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
  .globl SYMBOL(talvenor_unknown_word_model)
SYMBOL(talvenor_unknown_word_model):
  .incbin TALVENOR_UNKNOWN_WORD_MODEL_FILE
  .globl SYMBOL(talvenor_unknown_word_model_end)
SYMBOL(talvenor_unknown_word_model_end):
  .balign 16
  .globl SYMBOL(talvenor_simplified_forms)
SYMBOL(talvenor_simplified_forms):
  .incbin TALVENOR_SIMPLIFIED_FORMS_FILE
  .globl SYMBOL(talvenor_simplified_forms_end)
SYMBOL(talvenor_simplified_forms_end):

#if defined(__ELF__)
  // No executable stack is asked for.
  .section .note.GNU-stack,"",%progbits
#endif
