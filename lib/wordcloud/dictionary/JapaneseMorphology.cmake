# MeCab for Japanese when it is installed (libmecab-dev; its IPAdic dictionary comes at run
# time from mecab-ipadic-utf8 or a `dic` folder beside the program); ICU serves otherwise.
find_path(MECAB_INCLUDE_DIR mecab.h)
find_library(MECAB_LIBRARY mecab)
if(MECAB_INCLUDE_DIR AND MECAB_LIBRARY)
  message(STATUS "Japanese morphology: MeCab (${MECAB_LIBRARY})")
  target_sources(talvenor_wordcloud PRIVATE mecab_morphology.cpp)
  target_include_directories(talvenor_wordcloud PRIVATE ${MECAB_INCLUDE_DIR})
  target_link_libraries(talvenor_wordcloud PRIVATE ${MECAB_LIBRARY})
else()
  message(STATUS "Japanese morphology: MeCab not found, ICU serves Japanese")
  target_sources(talvenor_wordcloud PRIVATE no_japanese_morphology.cpp)
endif()
