# Libraries that serve only some documents or steps are linked from their static archives where
# Debian installs them, so that every start has one shared library fewer to find, map and bind.
# Windows keeps its DLLs: they come from scripts/windows-deps.
#
# talvenor_link_archive_or(<target> <archive> <shared> [<needs>...]) links <target> privately
# with the archive (a file name such as libstemmer.a) and what it needs, taking the include
# folders of <shared> when that is a target; with <shared> where no archive is installed.
function(talvenor_link_archive_or target archive shared)
  string(MAKE_C_IDENTIFIER "${archive}" name)
  find_library(TALVENOR_ARCHIVE_${name} NAMES ${archive})
  if(TALVENOR_ARCHIVE_${name} AND NOT WIN32)
    target_link_libraries(${target} PRIVATE ${TALVENOR_ARCHIVE_${name}} ${ARGN})
    if(TARGET ${shared})
      target_include_directories(${target} SYSTEM PRIVATE
        $<TARGET_PROPERTY:${shared},INTERFACE_INCLUDE_DIRECTORIES>)
    endif()
  else()
    target_link_libraries(${target} PRIVATE ${shared})
  endif()
endfunction()
