# Cross build for 64-bit Windows with Debian's MinGW-w64 (g++-mingw-w64-x86-64), run under
# Wine: ctest and the build's own tools (the icon) start the .exe files through
# cmake/wine-run.sh.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CREWDESK_MINGW_TRIPLE x86_64-w64-mingw32)

# The posix thread model, for the whole of the standard library's threads; linked
# statically like the rest, so it is no DLL of its own.
find_program(CMAKE_CXX_COMPILER NAMES ${CREWDESK_MINGW_TRIPLE}-g++-posix
                                      ${CREWDESK_MINGW_TRIPLE}-g++ REQUIRED)
# C for GoogleTest's own project, which is built from its sources for the tests.
find_program(CMAKE_C_COMPILER NAMES ${CREWDESK_MINGW_TRIPLE}-gcc-posix ${CREWDESK_MINGW_TRIPLE}-gcc
             REQUIRED)
find_program(CMAKE_RC_COMPILER NAMES ${CREWDESK_MINGW_TRIPLE}-windres REQUIRED)
find_program(CMAKE_AR NAMES ${CREWDESK_MINGW_TRIPLE}-gcc-ar-posix ${CREWDESK_MINGW_TRIPLE}-ar)
find_program(CREWDESK_MINGW_OBJDUMP NAMES ${CREWDESK_MINGW_TRIPLE}-objdump)

set(CMAKE_FIND_ROOT_PATH /usr/${CREWDESK_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Nothing but the system's DLLs beside the programs: the compiler's runtime, the C++
# library and winpthread go into each .exe.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")

# Each build tree has a Wine prefix of its own for the tools it runs while building; a
# test run sets WINEPREFIX to a fresh one (scripts/test.sh).
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/wine-run.sh)
