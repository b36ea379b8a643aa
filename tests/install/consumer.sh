#!/bin/sh
# Installs the build into a prefix of its own, checks what the package
# holds, and builds and runs the README's C++ tour against it twice: found
# with find_package (from a project that names C++14), and with pkg-config;
# a C++14 build without the package's usage requirement is refused.
#   consumer.sh CMAKE BUILD PREFIX LIBDIR CXX TOUR EXPECTED VERSION [FLAGS]
# FLAGS go to every compile and link (a sanitized build's library needs the
# sanitizers' runtime in the program).
set -eu
cmake=$1 build=$2 prefix=$3 libdir=$4 cxx=$5 tour=$6 expected=$7 version=$8 flags=${9:-}
here=$(cd "$(dirname "$0")" && pwd)
work=$prefix.consumers

fail() {
    echo "FAIL: $*"
    exit 1
}

rm -rf "$prefix" "$work"
mkdir -p "$work"
"$cmake" --install "$build" --prefix "$prefix" >"$work/install.log" || { cat "$work/install.log"; fail "install"; }

for file in include/zrftpsn.h include/zrftpsn_entries.h include/zrftpsn.hpp bin/zrftpsn "$libdir/libzrftpsn.so" \
    "$libdir/pkgconfig/zrftpsn.pc" "$libdir/cmake/zrftpsn/zrftpsnConfig.cmake" \
    "$libdir/cmake/zrftpsn/zrftpsnConfigVersion.cmake"; do
    [ -e "$prefix/$file" ] || fail "the package lacks $file"
done
# Programs load the library by its soname, which names the major version.
soname=$(readelf -d "$prefix/$libdir/libzrftpsn.so" | sed -n 's/.*(SONAME).*\[\(.*\)\]/\1/p')
[ "$soname" = "libzrftpsn.so.4" ] || fail "soname is '$soname'"
[ -e "$prefix/$libdir/$soname" ] || fail "no $soname in $libdir"
# The installed tool finds the installed library by itself.
[ "$("$prefix/bin/zrftpsn" --version)" = "zrftpsn $version" ] || fail "the installed tool does not run"

check_output() {
    "$@" >"$work/out.txt" || fail "$* exits with $?"
    cmp -s "$work/out.txt" "$expected" || { diff "$expected" "$work/out.txt"; fail "$* prints other than the README shows"; }
}

# find_package, through the package's version check.
"$cmake" -S "$here" -B "$work/cmake" -DCMAKE_PREFIX_PATH="$prefix" -DCONSUMER_SOURCE="$tour" -DZRFTPSN_VERSION="$version" \
    -DCMAKE_CXX_COMPILER="$cxx" -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="$flags" \
    >"$work/cmake.log" 2>&1 || { cat "$work/cmake.log"; fail "find_package consumer: configure"; }
"$cmake" --build "$work/cmake" >>"$work/cmake.log" 2>&1 || { cat "$work/cmake.log"; fail "find_package consumer: build"; }
check_output "$work/cmake/consumer"

# pkg-config, the .pc found from the prefix alone.
command -v pkg-config >/dev/null || fail "pkg-config is not installed (./dev test installs it)"
export PKG_CONFIG_PATH="$prefix/$libdir/pkgconfig"
[ "$(pkg-config --modversion zrftpsn)" = "$version" ] || fail "pkg-config does not find zrftpsn $version"
# shellcheck disable=SC2046,SC2086
"$cxx" -std=c++17 $flags -o "$work/pkg-config-consumer" "$tour" $(pkg-config --cflags --libs zrftpsn) ||
    fail "pkg-config consumer: build"
LD_LIBRARY_PATH="$prefix/$libdir" check_output "$work/pkg-config-consumer"
# Without the package's help a C++14 build of the header stops at once, and
# says why.
# shellcheck disable=SC2046,SC2086
if "$cxx" -std=c++14 -fsyntax-only $(pkg-config --cflags zrftpsn) "$tour" >"$work/cxx14.log" 2>&1; then
    fail "a C++14 build of zrftpsn.hpp passes"
fi
grep -q "zrftpsn.hpp needs C++17" "$work/cxx14.log" || { cat "$work/cxx14.log"; fail "a C++14 build does not say it needs C++17"; }
# A C program linked with libzrftpsn.a through pkg-config --static alone,
# beside a C++ file of the program's own that defines functions of the
# library's internal names: the internals live in a namespace of their own,
# so nothing clashes.
cat >"$work/static.c" <<'C'
#include <stdio.h>
#include <string.h>
#include "zrftpsn.h"
int own_names(void);
int main(void) {
    const char *text = "-rw-r--r-- 1 ftp ftp 1234 Mar 14 09:21 notes.txt\r\n";
    int list = ZRSYSListOpen(ZRSYSFromSyst("215 UNIX Type: L8"), "/", text, (unsigned)strlen(text));
    SysFileInfo info;
    char name[256];
    int ok = ZRSYSFindFirst(list, &info, name);
    ZRSYSListClose(list);
    printf("%s %u %d\n", ok ? name : "-", ok ? info.size : 0u, own_names());
    return 0;
}
C
cat >"$work/own.cpp" <<'CXX'
int SysHostRows() { return 7; }
int SysListNew() { return 8; }
extern "C" int own_names() { return SysHostRows() + SysListNew(); }
CXX
cc=$(dirname "$cxx")/cc
[ -x "$cc" ] || cc=cc
# shellcheck disable=SC2046,SC2086
{ "$cxx" $flags -c -o "$work/own.o" "$work/own.cpp" &&
    "$cc" $flags -o "$work/static-consumer" "$work/static.c" "$work/own.o" $(pkg-config --cflags zrftpsn) \
        -Wl,-Bstatic $(pkg-config --static --libs zrftpsn) -Wl,-Bdynamic; } >"$work/static.log" 2>&1 ||
    { cat "$work/static.log"; fail "a C program does not link libzrftpsn.a with pkg-config --static"; }
[ "$("$work/static-consumer")" = "notes.txt 1234 15" ] || fail "the statically linked C program reads wrongly"
echo "installed package: find_package and pkg-config consumers print the README's output"
