# Cross build of the 32-bit Windows library with Debian's mingw-w64.
# The posix thread model is needed: the win32 one lacks std::mutex and the
# other threading pieces GoogleTest uses.
#   cmake -S . -B build-win32 -DCMAKE_TOOLCHAIN_FILE=cmake/i686-w64-mingw32.cmake
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR i686)

set(ZRFTPSN_MINGW i686-w64-mingw32)
set(CMAKE_C_COMPILER ${ZRFTPSN_MINGW}-gcc-posix)
set(CMAKE_CXX_COMPILER ${ZRFTPSN_MINGW}-g++-posix)
set(CMAKE_RC_COMPILER ${ZRFTPSN_MINGW}-windres)
# CMake cannot derive the binutils prefix from the "-posix" compiler names.
set(CMAKE_AR ${ZRFTPSN_MINGW}-ar CACHE FILEPATH "")
set(CMAKE_RANLIB ${ZRFTPSN_MINGW}-ranlib CACHE FILEPATH "")
set(CMAKE_OBJDUMP ${ZRFTPSN_MINGW}-objdump CACHE FILEPATH "")
set(CMAKE_DLLTOOL ${ZRFTPSN_MINGW}-dlltool CACHE FILEPATH "")

# Libraries and headers come from the cross tree only; programs (wine,
# the binutils) from the build machine.
set(CMAKE_FIND_ROOT_PATH /usr/${ZRFTPSN_MINGW})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
