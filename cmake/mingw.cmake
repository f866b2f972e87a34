# Shared part of the Windows toolchains: set talvenor_windows_triplet first.
set(CMAKE_SYSTEM_NAME Windows)

set(CMAKE_C_COMPILER ${talvenor_windows_triplet}-gcc-posix)
set(CMAKE_CXX_COMPILER ${talvenor_windows_triplet}-g++-posix)
set(CMAKE_RC_COMPILER ${talvenor_windows_triplet}-windres)

if(NOT "$ENV{TALVENOR_WINDOWS_LIBRARIES_PREFIX}" STREQUAL "")
  # scripts/windows-deps building the libraries themselves into that folder.
  set(talvenor_windows_deps $ENV{TALVENOR_WINDOWS_LIBRARIES_PREFIX})
else()
  include(${CMAKE_CURRENT_LIST_DIR}/windows-deps-folder.cmake)
  set(talvenor_windows_deps ${talvenor_windows_cache}/${talvenor_windows_triplet})
  if(NOT EXISTS ${talvenor_windows_deps}/lib/pkgconfig)
    message(FATAL_ERROR "${talvenor_windows_deps} is missing: run scripts/windows-deps")
  endif()

  # That folder is a link to the build of the libraries' current versions. When
  # scripts/windows-deps has rebuilt them elsewhere, what pkg-config found in the old build
  # (which it names by its own folder) is looked for again.
  file(REAL_PATH ${talvenor_windows_deps} talvenor_windows_build)
  if(NOT "$CACHE{TALVENOR_WINDOWS_BUILD}" STREQUAL talvenor_windows_build)
    get_property(cached DIRECTORY PROPERTY CACHE_VARIABLES)
    foreach(variable IN LISTS cached)
      if(variable MATCHES "^__pkg_config_checked_")
        unset(${variable} CACHE)
      endif()
    endforeach()
    set(TALVENOR_WINDOWS_BUILD ${talvenor_windows_build} CACHE INTERNAL
      "The build of the Windows libraries this tree was configured with")
  endif()
endif()

set(CMAKE_FIND_ROOT_PATH ${talvenor_windows_deps} /usr/${talvenor_windows_triplet})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(CMAKE_PREFIX_PATH ${talvenor_windows_deps})

# pkg-config reads only the Windows libraries' .pc files: those built for the cache and
# mingw's own (zlib).
set(ENV{PKG_CONFIG_LIBDIR}
    ${talvenor_windows_deps}/lib/pkgconfig:/usr/${talvenor_windows_triplet}/lib/pkgconfig)
set(ENV{PKG_CONFIG_PATH} "")
