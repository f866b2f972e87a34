# The stop lists: the Snowball lists of Debian's liblingua-stopwords-perl and the Chinese
# dictionary's fillers (ChineseDictionary.cmake), written into a C++ table at build time.
find_path(TALVENOR_STOP_LIST_FOLDER EN.pm
  PATHS /usr/share/perl5/Lingua/StopWords
  NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
if(NOT TALVENOR_STOP_LIST_FOLDER)
  message(FATAL_ERROR "The stop lists (Lingua/StopWords of liblingua-stopwords-perl) are missing: "
    "install liblingua-stopwords-perl (scripts/setup run does)")
endif()

set(stop_list_compiler ${CMAKE_CURRENT_SOURCE_DIR}/dictionary/compile_stop_lists.py)
set(stop_lists ${CMAKE_CURRENT_BINARY_DIR}/stop_lists.cpp)
file(GLOB stop_list_files ${TALVENOR_STOP_LIST_FOLDER}/*.pm)
add_custom_command(OUTPUT ${stop_lists}
  COMMAND ${Python3_EXECUTABLE} ${stop_list_compiler} ${stop_lists} ${TALVENOR_STOP_LIST_FOLDER}
    ${chinese_fillers}
  DEPENDS ${stop_list_compiler} ${stop_list_files} ${chinese_fillers}
  COMMENT "Writing the stop lists"
  VERBATIM)
target_sources(talvenor_words PRIVATE ${stop_lists})
