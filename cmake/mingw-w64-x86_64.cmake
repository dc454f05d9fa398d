# Cross-compiling for 64-bit Windows with Debian's MinGW-w64 compilers (the
# posix thread model, which std::thread needs): the Qt-free core, zelkor-fs
# and their tests, and with a Qt for Windows (tools/build-qt-windows) the
# editor too. The editor and everything else linking Qt share one copy of the
# C++ runtime (the DLLs beside Qt's); zelkor-fs.exe is linked statically
# (cmake/windows_programs.cmake).
#
# usage: cmake -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake
#              [-DZELKOR_WINDOWS_QT=<Qt prefix> | -DZELKOR_BUILD_UI=OFF] ...
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(ZELKOR_MINGW_PREFIX x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${ZELKOR_MINGW_PREFIX}-gcc-posix)
set(CMAKE_CXX_COMPILER ${ZELKOR_MINGW_PREFIX}-g++-posix)
set(CMAKE_RC_COMPILER ${ZELKOR_MINGW_PREFIX}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${ZELKOR_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Qt for Windows: its libraries come from its prefix, its build tools (moc,
# uic, rcc) from the build machine's own Qt of the same version.
set(ZELKOR_WINDOWS_QT "" CACHE PATH "The prefix of a Qt built for Windows (tools/build-qt-windows)")
if(ZELKOR_WINDOWS_QT)
  list(APPEND CMAKE_FIND_ROOT_PATH ${ZELKOR_WINDOWS_QT})
  list(APPEND CMAKE_PREFIX_PATH ${ZELKOR_WINDOWS_QT})
  set(QT_HOST_PATH /usr CACHE PATH "")
  set(QT_HOST_PATH_CMAKE_DIR /usr/lib/x86_64-linux-gnu/cmake CACHE PATH "")
endif()
