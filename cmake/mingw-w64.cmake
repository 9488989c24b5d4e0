# Cross-compiles for 64-bit Windows with Debian's MinGW-w64 GCC and runs what it builds under Wine.
# Usage: cmake -S . -B build-windows -G Ninja --toolchain cmake/mingw-w64.cmake
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

# The posix-thread flavour: its libstdc++ has std::thread and friends, and, like every MinGW-w64
# GCC, a long double with the x87 64-bit significand the calculation needs.
set(CLUBDECO_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${CLUBDECO_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${CLUBDECO_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${CLUBDECO_MINGW_TRIPLE}-windres)

# Libraries and headers come from the MinGW sysroot only; programs run on the build machine.
set(CMAKE_FIND_ROOT_PATH /usr/${CLUBDECO_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Self-contained executables: libstdc++, libgcc and winpthread are linked in, so neither Wine
# nor a user's machine needs the MinGW runtime DLLs beside them.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

# ctest (and anything CMake runs for the target) starts the .exe under Wine. Debian's wine64
# package puts the loader under /usr/lib/wine, off PATH.
find_program(CLUBDECO_WINE NAMES wine64 wine PATHS /usr/lib/wine NO_CMAKE_FIND_ROOT_PATH)
if(CLUBDECO_WINE)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${CLUBDECO_WINE})
endif()
