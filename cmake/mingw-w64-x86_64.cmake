# Cross-compiling for 64-bit Windows with Debian's MinGW-w64 (posix threads flavour).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(QUELMAR_MINGW_HOST x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${QUELMAR_MINGW_HOST}-gcc-posix)
set(CMAKE_CXX_COMPILER ${QUELMAR_MINGW_HOST}-g++-posix)
set(CMAKE_RC_COMPILER ${QUELMAR_MINGW_HOST}-windres)

# Libraries and headers come from the MinGW tree and the static wxMSW (QUELMAR_WXMSW_PREFIX, set by
# scripts/build-windows); build tools (msgfmt, convert) from the host.
set(CMAKE_FIND_ROOT_PATH /usr/${QUELMAR_MINGW_HOST} ${QUELMAR_WXMSW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
