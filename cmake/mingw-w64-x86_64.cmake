# Cross-builds for 64-bit Windows with Debian's mingw-w64 (the posix thread model, for
# std::thread). scripts/build-windows.sh passes SWEEPWELL_WINDOWS_DEPS, the prefix where it put
# the dependencies built for Windows.
set(CMAKE_SYSTEM_NAME Windows)
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES SWEEPWELL_WINDOWS_DEPS)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)

set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32 ${SWEEPWELL_WINDOWS_DEPS})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# pkg-config finds only what was built for Windows.
if(SWEEPWELL_WINDOWS_DEPS)
    set(ENV{PKG_CONFIG_LIBDIR} "${SWEEPWELL_WINDOWS_DEPS}/lib/pkgconfig")
    set(ENV{PKG_CONFIG_PATH} "")
endif()
set(ENV{PKG_CONFIG_SYSROOT_DIR} "")

# Self-contained programs: no mingw runtime DLLs beside the .exe.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

# The test programs are .exe files: they are listed when ctest runs, not after each build.
set(CMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE PRE_TEST)
