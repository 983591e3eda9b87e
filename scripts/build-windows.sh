#!/usr/bin/env bash
# Cross-builds the command line for 64-bit Windows into build-windows/: the engine, sweepwell-cli
# and the engine and command-line tests as static .exe files (no DLLs beside them), then packs
# build-windows/sweepwell-cli-windows-x64.zip. Installs what it needs from Debian (mingw-w64,
# wine64, and the source package of utf8proc, which Debian ships for Linux only); the
# dependencies built for Windows are kept in build-windows/deps, so a second run only rebuilds
# what changed. The desktop window is not built: Debian ships no Qt for mingw.
set -euo pipefail
cd "$(dirname "$0")/.."

root=$PWD
out=$root/build-windows
deps=$out/deps
jobs=$(nproc)
host=x86_64-w64-mingw32

scripts/install-deps.sh --run g++-mingw-w64-x86-64-posix wine64 zip dpkg-dev \
    libgtest-dev googletest

sudo=""
if [ "$(id -u)" -ne 0 ]; then
    sudo="sudo"
fi

# The header-only libraries: Debian's own headers, with a package file each that CMake finds.
if [ ! -f "$deps/.headers-done" ]; then
    mkdir -p "$deps/include" "$deps/lib/cmake" "$deps/lib/pkgconfig"
    cp -r /usr/include/nlohmann /usr/include/toml++ /usr/include/CLI "$deps/include/"
    cp -r /usr/share/cmake/nlohmann_json /usr/share/cmake/CLI11 "$deps/lib/cmake/"
    mkdir -p "$deps/lib/cmake/tomlplusplus"
    # Debian's toml++ package file points at its Linux library; on Windows it is header only.
    cat >"$deps/lib/cmake/tomlplusplus/tomlplusplusConfig.cmake" <<'CMAKE'
if(NOT TARGET tomlplusplus::tomlplusplus)
    get_filename_component(_toml_prefix "${CMAKE_CURRENT_LIST_DIR}/../../.." ABSOLUTE)
    add_library(tomlplusplus::tomlplusplus INTERFACE IMPORTED)
    set_target_properties(tomlplusplus::tomlplusplus PROPERTIES
        INTERFACE_INCLUDE_DIRECTORIES "${_toml_prefix}/include"
        INTERFACE_COMPILE_DEFINITIONS "TOML_HEADER_ONLY=1")
endif()
CMAKE
    cp /usr/lib/x86_64-linux-gnu/cmake/tomlplusplus/tomlplusplusConfigVersion.cmake \
        "$deps/lib/cmake/tomlplusplus/"
    touch "$deps/.headers-done"
fi

# utf8proc from Debian's source package: one C file, built as a static library.
if [ ! -f "$deps/lib/libutf8proc.a" ]; then
    if ! apt-get source --print-uris utf8proc >/dev/null 2>&1; then
        list=/etc/apt/sources.list.d/sweepwell-deb-src.sources
        sed -n '/^Types: deb$/,/^$/p' /etc/apt/sources.list.d/debian.sources |
            sed 's/^Types: deb$/Types: deb-src/' | $sudo tee "$list" >/dev/null
        $sudo apt-get update -qq
    fi
    rm -rf "$out/src/utf8proc" && mkdir -p "$out/src/utf8proc"
    (cd "$out/src/utf8proc" && apt-get source -qq --download-only utf8proc >/dev/null &&
        dpkg-source -x --no-check ./*.dsc source >/dev/null)
    src=$out/src/utf8proc/source
    $host-gcc-posix -O2 -DUTF8PROC_STATIC -c "$src/utf8proc.c" -o "$out/src/utf8proc/utf8proc.o"
    $host-ar rcs "$deps/lib/libutf8proc.a" "$out/src/utf8proc/utf8proc.o"
    cp "$src/utf8proc.h" "$deps/include/"
    mkdir -p "$deps/share/licenses/utf8proc"
    cp "$src/LICENSE.md" "$deps/share/licenses/utf8proc/"
    cat >"$deps/lib/pkgconfig/libutf8proc.pc" <<PC
prefix=$deps
Name: libutf8proc
Description: UTF-8 processing (static, for Windows)
Version: 2
Cflags: -I\${prefix}/include -DUTF8PROC_STATIC
Libs: -L\${prefix}/lib -lutf8proc
PC
fi

# GoogleTest from the sources Debian ships in /usr/src/googletest.
if [ ! -f "$deps/lib/cmake/GTest/GTestConfig.cmake" ]; then
    cmake -S /usr/src/googletest -B "$out/src/googletest" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" \
        -DCMAKE_INSTALL_PREFIX="$deps" -DBUILD_GMOCK=OFF >/dev/null
    cmake --build "$out/src/googletest" --parallel "$jobs" >/dev/null
    cmake --install "$out/src/googletest" >/dev/null
fi

launcher=()
if command -v ccache >/dev/null; then
    launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
cmake -S . -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" \
    -DSWEEPWELL_WINDOWS_DEPS="$deps" "${launcher[@]}" \
    -DSWEEPWELL_BUILD_SHELL=OFF -DSWEEPWELL_BUILD_BENCH=OFF -DSWEEPWELL_BUILD_TESTS=ON \
    -DSWEEPWELL_WERROR=ON >/dev/null
cmake --build "$out" --parallel "$jobs"

# The package: the program, the licences of what is built into it, a short README.
package=$out/package/sweepwell-cli
rm -rf "$out/package" && mkdir -p "$package/licenses"
cp "$out/bin/sweepwell-cli.exe" "$package/"
cp "$deps/share/licenses/utf8proc/LICENSE.md" "$package/licenses/utf8proc.txt"
for dependency in nlohmann-json3-dev libtomlplusplus-dev libcli11-dev; do
    cp "/usr/share/doc/$dependency/copyright" "$package/licenses/$dependency.txt"
done
cp /usr/share/doc/gcc-mingw-w64-base/copyright "$package/licenses/mingw-w64-gcc-runtime.txt"
cp /usr/share/doc/mingw-w64-common/copyright "$package/licenses/mingw-w64-runtime.txt"
cp packaging/windows/README.txt "$package/"
rm -f "$out/sweepwell-cli-windows-x64.zip"
(cd "$out/package" && zip -qr "$out/sweepwell-cli-windows-x64.zip" sweepwell-cli)
echo "Built $out/bin/sweepwell-cli.exe and $out/sweepwell-cli-windows-x64.zip" >&2
