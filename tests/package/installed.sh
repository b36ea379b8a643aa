#!/bin/sh
# Installs the Debian packages of dist/ and uses them as a user would: the
# tool on a sample listing and its manual page, the README's C++ tour built
# against libzrftpsn-dev with find_package and with pkg-config, and the
# Python module under /usr/bin/python3.
#   installed.sh DIST WORK
# As root with ZRFTPSN_APT_INSTALL=1 (CI, on a machine of its own) the
# packages go into the system with apt-get and are purged afterwards;
# otherwise dpkg unpacks them into a throwaway root under WORK, so that a
# shared machine keeps its /usr as it was.
set -eu
dist=$(cd "$1" && pwd) work=$2
source=$(cd "$(dirname "$0")/../.." && pwd)

fail() {
    echo "FAIL: $*"
    exit 1
}

rm -rf "$work"
mkdir -p "$work"
work=$(cd "$work" && pwd)
version=$(sed -n 's/^project(zrftpsn VERSION \([0-9.]*\).*/\1/p' "$source/CMakeLists.txt")
multiarch=$(dpkg-architecture -qDEB_HOST_MULTIARCH 2>/dev/null || gcc -print-multiarch)
packages="libzrftpsn4 libzrftpsn-dev zrftpsn python3-zrftpsn"
for p in $packages; do
    ls "$dist/${p}_"*.deb >/dev/null 2>&1 || fail "dist/ has no package $p"
done

if [ "$(id -u)" -eq 0 ] && [ "${ZRFTPSN_APT_INSTALL:-}" = 1 ]; then
    root=
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "$dist"/*.deb >"$work/apt.log" 2>&1 ||
        { cat "$work/apt.log"; fail "apt-get install ./dist/*.deb"; }
    trap 'DEBIAN_FRONTEND=noninteractive apt-get purge -y -qq $packages >/dev/null 2>&1 || true' EXIT
    if [ -e /usr/share/man/man1/zrftpsn.1.gz ]; then
        man zrftpsn >"$work/man.txt" 2>/dev/null || fail "man zrftpsn shows no page"
    else
        # A machine whose dpkg leaves manual pages out (path-exclude, as
        # slim container images have it): the page as the package holds it.
        dpkg-deb -x "$dist"/zrftpsn_*.deb "$work/tool-package"
        man -l "$work/tool-package/usr/share/man/man1/zrftpsn.1.gz" >"$work/man.txt" 2>/dev/null ||
            fail "the package's manual page does not show"
    fi
else
    # A root of its own with an empty dpkg database; unpacked, not
    # configured, since the maintainer scripts are the system's business
    # (ldconfig), and the dependencies are this machine's.
    root=$work/root
    mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates"
    : >"$root/var/lib/dpkg/status"
    dpkg --root="$root" --force-not-root --force-depends --log=/dev/null --unpack "$dist"/*.deb \
        >"$work/dpkg.log" 2>&1 || { cat "$work/dpkg.log"; fail "dpkg --root --unpack"; }
    export LD_LIBRARY_PATH="$root/usr/lib/$multiarch"
    man -l "$root/usr/share/man/man1/zrftpsn.1.gz" >"$work/man.txt" 2>/dev/null || fail "man shows no page"
fi
grep -q "fetch" "$work/man.txt" || fail "the manual page does not show the commands"

# What Debian expects of the packages themselves.
field() { dpkg-deb -f "$dist/${1}_"*.deb "$2"; }
for p in libzrftpsn4 libzrftpsn-dev; do
    [ "$(field "$p" Multi-Arch)" = same ] || fail "$p is not Multi-Arch: same"
done
for p in $packages; do
    [ "$(field "$p" Homepage)" = "$(field libzrftpsn4 Homepage)" ] || fail "$p names another Homepage"
    [ "$(field "$p" Maintainer)" = "$(field libzrftpsn4 Maintainer)" ] || fail "$p names another Maintainer"
done
dpkg-deb --ctrl-tarfile "$dist"/libzrftpsn4_*.deb | tar -t >"$work/lib-control.txt"
grep -q '^./symbols$' "$work/lib-control.txt" || fail "libzrftpsn4 has no symbols file"
grep -q '^./triggers$' "$work/lib-control.txt" || fail "libzrftpsn4 has no ldconfig trigger"
if grep -Eq '^./(postinst|postrm)$' "$work/lib-control.txt"; then
    fail "libzrftpsn4 has maintainer scripts beside its trigger (a remove would leave it 'rc')"
fi
dpkg-deb --ctrl-tarfile "$dist"/python3-zrftpsn_*.deb | tar -t >"$work/python-control.txt"
grep -q '^./prerm$' "$work/python-control.txt" || fail "python3-zrftpsn does not remove its byte code on remove"
dpkg-deb --info "$dist"/libzrftpsn4_*.deb symbols >"$work/symbols.txt"
grep -q '^ ZRSYSListOpen@Base ' "$work/symbols.txt" || fail "the symbols file lacks the C interface"
grep -q '^ ZRSYSListingOpen@Base ' "$work/symbols.txt" || fail "the symbols file lacks the complete entries"
grep -q '^ _ZN7zrftpsn' "$work/symbols.txt" || fail "the symbols file lacks the C++ interface"
for p in libzrftpsn4 libzrftpsn-dev zrftpsn; do
    dpkg-deb -c "$dist/${p}_"*.deb >"$work/$p-files.txt"
    grep -q "/usr/share/doc/$p/README.md$" "$work/$p-files.txt" || fail "$p has no README in /usr/share/doc"
done
grep -q '/usr/share/doc/libzrftpsn-dev/examples/tour.cpp$' "$work/libzrftpsn-dev-files.txt" ||
    fail "libzrftpsn-dev has no example"

# The binaries are built hardened: read-only relocations bound at load
# time, the stack protector and fortified string functions.
dpkg-deb -x "$dist"/libzrftpsn4_*.deb "$work/lib-package"
dpkg-deb -x "$dist"/zrftpsn_*.deb "$work/tool-files"
for binary in "$work"/lib-package/usr/lib/*/libzrftpsn.so.*.* "$work/tool-files/usr/bin/zrftpsn"; do
    name=${binary##*/}
    readelf -lW "$binary" | grep -q GNU_RELRO || fail "$name has no read-only relocations"
    readelf -dW "$binary" | grep -Eq 'BIND_NOW|FLAGS_1.*NOW' || fail "$name is not bound at load time"
    nm -D "$binary" | grep -q ' U __stack_chk_fail' || fail "$name is built without the stack protector"
    nm -D "$binary" | grep -Eq ' U __[a-z]+_chk' || fail "$name calls no fortified function"
done

# The tool on a sample listing.
tool=$root/usr/bin/zrftpsn
[ "$("$tool" --version)" = "zrftpsn $version" ] || fail "the installed tool does not report $version"
"$tool" list --system unix "$source/samples/unix.txt" >"$work/list.txt" || fail "the tool fails on samples/unix.txt"
grep -q "dir" "$work/list.txt" || fail "the tool lists no directory of samples/unix.txt"

# The README's tour against the -dev package.
cmake -DREADME="$source/README.md" -DOUT="$work/tour" -P "$source/tests/package/tour.cmake"
check_output() {
    "$@" >"$work/out.txt" || fail "$* exits with $?"
    cmp -s "$work/out.txt" "$work/tour/tour_output.txt" ||
        { diff "$work/tour/tour_output.txt" "$work/out.txt"; fail "$* prints other than the README shows"; }
}
cmake -S "$source/tests/install" -B "$work/cmake" -DCMAKE_PREFIX_PATH="$root/usr" -DZRFTPSN_VERSION="$version" \
    -DCONSUMER_SOURCE="$work/tour/tour.cpp" >"$work/cmake.log" 2>&1 || { cat "$work/cmake.log"; fail "find_package consumer: configure"; }
cmake --build "$work/cmake" >>"$work/cmake.log" 2>&1 || { cat "$work/cmake.log"; fail "find_package consumer: build"; }
check_output "$work/cmake/consumer"
export PKG_CONFIG_PATH="$root/usr/lib/$multiarch/pkgconfig"
[ "$(pkg-config --modversion zrftpsn)" = "$version" ] || fail "pkg-config does not find zrftpsn $version"
# The file names the system's prefix in plain paths; an unpacked root is
# named to pkg-config as the prefix instead.
[ "$(sed -n 's/^prefix=//p' "$PKG_CONFIG_PATH/zrftpsn.pc")" = /usr ] || fail "zrftpsn.pc does not name the prefix /usr"
pc() { pkg-config ${root:+--define-variable=prefix="$root/usr"} "$@" zrftpsn; }
case " $(pc --cflags --libs) " in
*/../*) fail "pkg-config gives paths with '..': $(pc --cflags --libs)" ;;
esac
# shellcheck disable=SC2046
c++ -std=c++17 -o "$work/pkg-config-consumer" "$work/tour/tour.cpp" $(pc --cflags --libs) ||
    fail "pkg-config consumer: build"
check_output "$work/pkg-config-consumer"
# A C program linked with the static library by pkg-config --static alone.
cat >"$work/static.c" <<'C'
#include <stdio.h>
#include <string.h>
#include "zrftpsn.h"
int main(void) {
    const char *text = "-rw-r--r-- 1 ftp ftp 1234 Mar 14 09:21 notes.txt\r\n";
    int list = ZRSYSListOpen(ZRSYSFromSyst("215 UNIX Type: L8"), "/", text, (unsigned)strlen(text));
    SysFileInfo info;
    char name[256];
    int ok = ZRSYSFindFirst(list, &info, name);
    ZRSYSListClose(list);
    printf("%s %u\n", ok ? name : "-", ok ? info.size : 0u);
    return 0;
}
C
# shellcheck disable=SC2046
cc -o "$work/static-consumer" "$work/static.c" $(pc --cflags) -Wl,-Bstatic $(pc --static --libs) -Wl,-Bdynamic ||
    fail "a C program does not link with pkg-config --static"
[ "$("$work/static-consumer")" = "notes.txt 1234" ] || fail "the statically linked C program reads the listing wrongly"
if readelf -d "$work/static-consumer" | grep -q 'libzrftpsn'; then fail "the static consumer loads libzrftpsn.so"; fi

# The Python module, for the system's interpreter.
pythonpath=
[ -z "$root" ] || pythonpath=$(find "$root/usr/lib" -type d -name zrftpsn -path '*python3*' -exec dirname {} \; | head -n 1)
got=$(cd "$work" && PYTHONPATH=$pythonpath /usr/bin/python3 -c 'import zrftpsn; print(zrftpsn.version())') ||
    fail "/usr/bin/python3 cannot import zrftpsn"
[ "$got" = "$version" ] || fail "the Python module reports '$got', not $version"

# What the packages hold, whichever way they were installed.
contents=$work/contents
for deb in "$dist"/*.deb; do dpkg-deb -x "$deb" "$contents"; done

# No binary looks for its libraries in the directory it is run from (an
# empty entry, as a build tree's padding leaves it) or in a build tree:
# every search path it carries lies under $ORIGIN.
find "$contents" -type f >"$work/files.txt"
while read -r file; do
    [ "$(head -c 4 "$file" | od -An -c | tr -d ' ')" = '177ELF' ] || continue
    readelf -d "$file" | sed -n 's/.*(R[UN]*PATH).*\[\(.*\)\]$/\1/p' | tr ':' '\n' >"$work/paths.txt"
    while IFS= read -r path; do
        case "$path" in
        '$ORIGIN' | '$ORIGIN/'*) ;;
        *) fail "$file searches '$path' for its libraries" ;;
        esac
    done <"$work/paths.txt"
done <"$work/files.txt"

# The licence in every package's copyright file.
for p in $packages; do
    grep -qx 'License: Expat' "$contents/usr/share/doc/$p/copyright" || fail "$p's copyright names no MIT (Expat) licence"
done

if [ -z "$root" ]; then
    # Removed, the Python package leaves nothing behind (its byte code
    # included), and no package stays half-installed.
    site=$(dpkg -L python3-zrftpsn | grep '/zrftpsn/__init__.py$' | sed 's,/__init__.py$,,')
    /usr/bin/python3 -c 'import zrftpsn' || fail "the installed module does not import"
    DEBIAN_FRONTEND=noninteractive apt-get remove -y -qq $packages >"$work/remove.log" 2>&1 ||
        { cat "$work/remove.log"; fail "apt-get remove"; }
    [ ! -e "$site" ] || fail "removing python3-zrftpsn leaves $site behind"
    left=$(dpkg -l $packages 2>/dev/null | awk '/^[a-z][a-z] / && $1 != "un" {print $2 " (" $1 ")"}')
    [ -z "$left" ] || fail "removed packages stay half-installed: $left"
fi
echo "packages checked and installed ${root:+into $root }and used: tool, manual page, find_package, pkg-config," \
    "Python, search paths, licence"
