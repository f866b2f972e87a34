# The Chinese dictionary: Debian's python3-jieba word list, compiled at build time by a Python
# script (a host program, so cross builds work alike) and built into the library. The same
# script picks the dictionary's fillers by their tags and python3-jieba's inverse document
# frequencies, for the stop lists (StopLists.cmake).
find_package(Python3 REQUIRED COMPONENTS Interpreter)
find_file(TALVENOR_CHINESE_WORD_LIST dict.txt
  PATHS /usr/lib/python3/dist-packages/jieba /usr/share/python3-jieba
  NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
if(NOT TALVENOR_CHINESE_WORD_LIST)
  message(FATAL_ERROR "The Chinese word list (dict.txt of python3-jieba) is missing: "
    "install python3-jieba (scripts/setup run does)")
endif()

get_filename_component(word_list_folder ${TALVENOR_CHINESE_WORD_LIST} DIRECTORY)
find_file(TALVENOR_CHINESE_IDF_TABLE idf.txt PATHS ${word_list_folder}/analyse
  NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
if(NOT TALVENOR_CHINESE_IDF_TABLE)
  message(FATAL_ERROR "python3-jieba's analyse/idf.txt is missing beside ${TALVENOR_CHINESE_WORD_LIST}")
endif()

set(compiler ${CMAKE_CURRENT_SOURCE_DIR}/dictionary/compile_chinese_dictionary.py)
set(compiled ${CMAKE_CURRENT_BINARY_DIR}/chinese_dictionary.bin)
set(chinese_fillers ${CMAKE_CURRENT_BINARY_DIR}/chinese_fillers.txt)
add_custom_command(OUTPUT ${compiled} ${chinese_fillers}
  COMMAND ${Python3_EXECUTABLE} ${compiler} ${TALVENOR_CHINESE_WORD_LIST} ${compiled}
    ${TALVENOR_CHINESE_IDF_TABLE} ${chinese_fillers}
  DEPENDS ${compiler} ${TALVENOR_CHINESE_WORD_LIST} ${TALVENOR_CHINESE_IDF_TABLE}
  COMMENT "Compiling the Chinese dictionary"
  VERBATIM)
target_sources(talvenor_words PRIVATE ${compiled})

# The assembler reads the file in; the checksum of its inputs makes any compiler cache see a
# change of the dictionary as a change of the source.
file(SHA256 ${TALVENOR_CHINESE_WORD_LIST} word_list_hash)
file(SHA256 ${compiler} compiler_hash)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${compiler})
set_source_files_properties(segmenters/chinese_dictionary_bytes.S PROPERTIES
  OBJECT_DEPENDS ${compiled}
  COMPILE_DEFINITIONS
    "TALVENOR_CHINESE_DICTIONARY_FILE=\"${compiled}\";TALVENOR_CHINESE_DICTIONARY_INPUTS=${word_list_hash}${compiler_hash}")
