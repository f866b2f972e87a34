# Toolchain for 32-bit x86 Windows: mingw-w64 (posix threads) against the libraries that
# scripts/windows-deps builds. This machine cannot run its programs (no 32-bit Wine), so it
# sets no emulator and its tests are built, not run.
set(talvenor_windows_triplet i686-w64-mingw32)
set(CMAKE_SYSTEM_PROCESSOR i686)
include(${CMAKE_CURRENT_LIST_DIR}/mingw.cmake)
