# MeCab for Japanese when it is installed (libmecab-dev; its IPAdic dictionary comes at run
# time from mecab-ipadic-utf8 or a `dic` folder beside the program); ICU serves otherwise.
find_path(MECAB_INCLUDE_DIR mecab.h)
find_library(MECAB_LIBRARY mecab)
if(MECAB_INCLUDE_DIR AND MECAB_LIBRARY)
  message(STATUS "Japanese morphology: MeCab (${MECAB_LIBRARY})")
  target_sources(talvenor_words PRIVATE segmenters/mecab_morphology.cpp)
  target_include_directories(talvenor_words PRIVATE ${MECAB_INCLUDE_DIR})
  talvenor_link_archive_or(talvenor_words libmecab.a ${MECAB_LIBRARY} Threads::Threads)
  set_property(GLOBAL PROPERTY TALVENOR_MECAB ON)
else()
  message(STATUS "Japanese morphology: MeCab not found, ICU serves Japanese")
  target_sources(talvenor_words PRIVATE segmenters/no_japanese_morphology.cpp)
endif()

# Windows has no system dictionary: a program built here finds the compiled IPAdic through a
# link `dic` beside it, as the package carries the dictionary itself.
set(TALVENOR_MECAB_DICTIONARY /var/lib/mecab/dic/ipadic-utf8 CACHE PATH
  "The compiled IPAdic the Windows programs built here read")
function(talvenor_dictionary_beside target)
  get_property(mecab GLOBAL PROPERTY TALVENOR_MECAB)
  if(WIN32 AND mecab AND EXISTS "${TALVENOR_MECAB_DICTIONARY}/dicrc")
    add_custom_command(TARGET ${target} POST_BUILD
      COMMAND ${CMAKE_COMMAND} -E create_symlink "${TALVENOR_MECAB_DICTIONARY}"
        "$<TARGET_FILE_DIR:${target}>/dic")
  endif()
endfunction()
