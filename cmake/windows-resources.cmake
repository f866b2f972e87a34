# The Windows programs' resources: an application manifest (display scaling, common controls 6,
# the supported Windows versions, no elevation, long paths), the program's icon and version
# information from the project's version, in Chinese and in English. Elsewhere
# talvenor_windows_resources does nothing.
if(NOT WIN32)
  function(talvenor_windows_resources)
  endfunction()
  return()
endif()

enable_language(RC)

set(talvenor_legal_copyright
  "Copyright (C) Merrowick. The libraries carried with it keep their own licences (licenses folder).")
set(talvenor_legal_copyright_zh "版权所有 (C) Merrowick。随附的库保留各自的许可证（见 licenses 文件夹）。")
set(talvenor_icon ${PROJECT_SOURCE_DIR}/packaging/icon/talvenor.ico)

# talvenor_windows_resources(TARGET DESCRIPTION [CHINESE]): TARGET's manifest, icon and version
# information, DESCRIPTION being what Windows shows as its file description and CHINESE the
# same in Chinese (DESCRIPTION when not given). A 32-bit x86 program is also marked
# large-address-aware: a 64-bit Windows then gives it 4 GiB of address space, not 2.
function(talvenor_windows_resources target description)
  set(talvenor_file_description_zh ${description})
  if(ARGC GREATER 2)
    set(talvenor_file_description_zh ${ARGV2})
  endif()
  set(talvenor_resource_name ${target})
  get_target_property(output_name ${target} OUTPUT_NAME)
  if(NOT output_name)
    set(output_name ${target})
  endif()
  set(talvenor_file_name ${output_name}.exe)
  set(talvenor_file_description ${description})
  set(talvenor_version4 ${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.${PROJECT_VERSION_PATCH}.0)
  set(folder ${PROJECT_SOURCE_DIR}/packaging/windows)
  set(talvenor_manifest ${CMAKE_CURRENT_BINARY_DIR}/${target}.manifest)
  configure_file(${folder}/talvenor.manifest.in ${talvenor_manifest} @ONLY)
  configure_file(${folder}/resources.rc.in ${CMAKE_CURRENT_BINARY_DIR}/${target}.rc @ONLY)
  target_sources(${target} PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/${target}.rc)
  # windres reads the manifest and the icon named in the .rc; a change to either rebuilds the
  # resources.
  set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/${target}.rc PROPERTIES
    OBJECT_DEPENDS "${talvenor_manifest};${talvenor_icon}")
  if(CMAKE_SIZEOF_VOID_P EQUAL 4)
    target_link_options(${target} PRIVATE -Wl,--large-address-aware)
  endif()
endfunction()
