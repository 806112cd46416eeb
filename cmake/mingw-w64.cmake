# Cross-compiling for 64-bit Windows with Debian's MinGW-w64 GCC (the POSIX threading variant),
# with the test programs run under Wine.
#
# The programs and DLLs link the GCC runtime, the C++ library and winpthread statically, so
# that they need only the Windows system DLLs and the C runtime.
#
# VYXS_WINE names the Wine launcher ctest runs the programs with: `wine` by default, or
# `/usr/lib/wine/wine64` (Debian's 64-bit loader). Changing it needs a new configure, not a
# rebuild. Wine keeps its state in VYXS_WINEPREFIX, a writable folder it creates on first
# start, which takes a while. wine_run.sh beside this file runs each program and reports the
# status of one that fails.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(VYXS_MINGW_TRIPLET x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${VYXS_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${VYXS_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${VYXS_MINGW_TRIPLET}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${VYXS_MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT -static)
set(CMAKE_SHARED_LINKER_FLAGS_INIT -static)

set(VYXS_WINE wine CACHE STRING "Wine launcher for the test programs: wine or /usr/lib/wine/wine64")
# In the build folder by default: always writable, and owned by the user, as Wine requires.
set(VYXS_WINEPREFIX ${CMAKE_BINARY_DIR}/wineprefix CACHE PATH "Writable folder for Wine's state")
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_COMMAND} -E env WINEDEBUG=-all WINEPREFIX=${VYXS_WINEPREFIX}
    sh ${CMAKE_CURRENT_LIST_DIR}/wine_run.sh ${VYXS_WINE})
