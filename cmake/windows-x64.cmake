# Toolchain for 64-bit Windows: mingw-w64 (posix threads) against the libraries that
# scripts/windows-deps builds. Test programs run under 64-bit Wine.
set(talvenor_windows_triplet x86_64-w64-mingw32)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
include(${CMAKE_CURRENT_LIST_DIR}/mingw.cmake)
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/wine-run ${talvenor_windows_deps}/bin)
