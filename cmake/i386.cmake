# Toolchain for a 32-bit x86 build on a 64-bit Debian host: the host compiler with -m32
# (g++-multilib) against Debian's multiarch i386 libraries (the :i386 -dev packages).
# Test programs run under qemu-i386, since a host kernel need not run 32-bit binaries.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR i686)

set(CMAKE_C_COMPILER gcc)
set(CMAKE_CXX_COMPILER g++)
set(CMAKE_C_FLAGS_INIT "-m32")
set(CMAKE_CXX_FLAGS_INIT "-m32")
set(CMAKE_ASM_FLAGS_INIT "-m32")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-m32")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-m32")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "-m32")
set(CMAKE_LIBRARY_ARCHITECTURE i386-linux-gnu)

set(i386_emulator /usr/bin/qemu-i386)
if(NOT EXISTS ${i386_emulator})
  message(FATAL_ERROR "${i386_emulator} is missing: install qemu-user (scripts/setup test does)")
endif()
set(CMAKE_CROSSCOMPILING_EMULATOR ${i386_emulator})

# pkg-config reads only the i386 .pc files (and the architecture-independent ones).
set(ENV{PKG_CONFIG_LIBDIR} "/usr/lib/i386-linux-gnu/pkgconfig:/usr/share/pkgconfig")
