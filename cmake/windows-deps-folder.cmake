# Where scripts/windows-deps keeps the Windows libraries (one folder per target triplet):
# $TALVENOR_WINDOWS_DEPS, else the user's cache. Included by the toolchains; run as a script
# (cmake -P) it prints the folder, which is how the scripts learn it.
if(NOT "$ENV{TALVENOR_WINDOWS_DEPS}" STREQUAL "")
  set(talvenor_windows_cache "$ENV{TALVENOR_WINDOWS_DEPS}")
elseif(NOT "$ENV{XDG_CACHE_HOME}" STREQUAL "")
  set(talvenor_windows_cache "$ENV{XDG_CACHE_HOME}/talvenor/windows-deps")
else()
  set(talvenor_windows_cache "$ENV{HOME}/.cache/talvenor/windows-deps")
endif()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  execute_process(COMMAND ${CMAKE_COMMAND} -E echo "${talvenor_windows_cache}")
endif()
