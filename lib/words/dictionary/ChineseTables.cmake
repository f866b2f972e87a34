# Two tables the Chinese segmenter reads beside its dictionary, compiled at build time by Python
# scripts (host programs, so cross builds work alike) and built into the library: the model of
# unknown words that python3-jieba ships beside its word list, and the simplified form of each
# traditional character as ICU's transliterator gives it (ICU's uconv command, icu-devtools).
find_path(TALVENOR_UNKNOWN_WORD_MODEL prob_emit.py
  PATHS /usr/lib/python3/dist-packages/jieba/finalseg /usr/share/python3-jieba/finalseg
  NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
if(NOT TALVENOR_UNKNOWN_WORD_MODEL)
  message(FATAL_ERROR "The model of unknown Chinese words (finalseg of python3-jieba) is missing: "
    "install python3-jieba (scripts/setup run does)")
endif()
find_program(TALVENOR_UCONV uconv NO_CMAKE_FIND_ROOT_PATH)
if(NOT TALVENOR_UCONV)
  message(FATAL_ERROR "ICU's uconv command is missing: install icu-devtools (scripts/setup run does)")
endif()

set(model_compiler ${CMAKE_CURRENT_SOURCE_DIR}/dictionary/compile_unknown_word_model.py)
set(forms_compiler ${CMAKE_CURRENT_SOURCE_DIR}/dictionary/compile_simplified_forms.py)
set(model_inputs
  ${TALVENOR_UNKNOWN_WORD_MODEL}/prob_start.py
  ${TALVENOR_UNKNOWN_WORD_MODEL}/prob_trans.py
  ${TALVENOR_UNKNOWN_WORD_MODEL}/prob_emit.py)
set(model ${CMAKE_CURRENT_BINARY_DIR}/unknown_word_model.bin)
set(forms ${CMAKE_CURRENT_BINARY_DIR}/simplified_forms.bin)
add_custom_command(OUTPUT ${model}
  COMMAND ${Python3_EXECUTABLE} ${model_compiler} ${TALVENOR_UNKNOWN_WORD_MODEL} ${model}
  DEPENDS ${model_compiler} ${model_inputs}
  COMMENT "Compiling the model of unknown Chinese words"
  VERBATIM)
add_custom_command(OUTPUT ${forms}
  COMMAND ${Python3_EXECUTABLE} ${forms_compiler} ${TALVENOR_UCONV} ${forms}
  DEPENDS ${forms_compiler} ${TALVENOR_UCONV}
  COMMENT "Writing the simplified forms of traditional Chinese characters"
  VERBATIM)
target_sources(talvenor_words PRIVATE ${model} ${forms})

# As for the dictionary: the checksum of the inputs makes any compiler cache see a change of a
# table as a change of the source that reads it in.
set(inputs_hash "")
foreach(input IN LISTS model_inputs ITEMS ${model_compiler} ${forms_compiler} ${TALVENOR_UCONV})
  file(SHA256 ${input} hash)
  string(APPEND inputs_hash ${hash})
endforeach()
string(SHA256 inputs_hash "${inputs_hash}")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${model_compiler} ${forms_compiler})
set_source_files_properties(segmenters/chinese_tables_bytes.S PROPERTIES
  OBJECT_DEPENDS "${model};${forms}"
  COMPILE_DEFINITIONS
    "TALVENOR_UNKNOWN_WORD_MODEL_FILE=\"${model}\";TALVENOR_SIMPLIFIED_FORMS_FILE=\"${forms}\";TALVENOR_CHINESE_TABLES_INPUTS=${inputs_hash}")
