#!/bin/sh
# finish.sh DEB...: gives CPack's packages what Debian expects and its DEB
# generator cannot write, and rebuilds each in place with dpkg-deb:
#   - Multi-Arch: same for the shared library and the -dev package, whose
#     files are the same on every architecture or lie in its own lib dir;
#   - no ldconfig maintainer scripts in the library: dpkg's ldconfig
#     trigger (cmake/debian/triggers) does their work, and a postrm would
#     leave the package half-installed ("rc") after a plain remove;
#   - a symbols file for the library, from its dynamic symbols;
#   - the Python package compiles its byte code when installed and removes
#     it when removed, as Debian's Python packages do;
#   - every file's time at SOURCE_DATE_EPOCH, and owners root, so that a
#     rebuild of the same source gives the same bytes.
set -eu
epoch=${SOURCE_DATE_EPOCH:?finish.sh needs SOURCE_DATE_EPOCH}
here=$(cd "$(dirname "$0")" && pwd)

# The symbols file of the shared library in root: every dynamic symbol it
# defines (the C interface's and the C++ interface's, mangled, which keeps
# each on one word), each at this version: the oldest a program may ask for.
write_symbols() {
    root=$1 package=$2 version=$3
    lib=$(find "$root/usr/lib" -name 'libzrftpsn.so.*.*' | head -n 1)
    soname=$(readelf -d "$lib" | sed -n 's/.*Library soname: \[\(.*\)\].*/\1/p')
    {
        echo "$soname $package #MINVER#"
        nm -D --defined-only "$lib" | awk '$2 ~ /^[TDBRVW]$/ {print " " $3 "@Base '"${version%-*}"'"}' | LC_ALL=C sort
    } >"$root/DEBIAN/symbols"
    chmod 0644 "$root/DEBIAN/symbols"
}

multi_arch_same() {
    sed -i '/^Multi-Arch:/d' "$1/DEBIAN/control"
    sed -i 's/^\(Architecture: .*\)$/\1\nMulti-Arch: same/' "$1/DEBIAN/control"
}

for deb in "$@"; do
    package=$(dpkg-deb -f "$deb" Package)
    version=$(dpkg-deb -f "$deb" Version)
    work=$(mktemp -d)
    root=$work/root
    dpkg-deb -R "$deb" "$root"
    case $package in
    libzrftpsn[0-9]*)
        rm -f "$root/DEBIAN/postinst" "$root/DEBIAN/postrm"
        multi_arch_same "$root"
        write_symbols "$root" "$package" "$version"
        ;;
    libzrftpsn-dev)
        multi_arch_same "$root"
        ;;
    python3-zrftpsn)
        sed "s/@PACKAGE@/$package/" "$here/python3.postinst" >"$root/DEBIAN/postinst"
        sed "s/@PACKAGE@/$package/" "$here/python3.prerm" >"$root/DEBIAN/prerm"
        chmod 0755 "$root/DEBIAN/postinst" "$root/DEBIAN/prerm"
        ;;
    esac
    # md5sums lists the files below root, which the steps above left alone.
    find "$root" -exec touch -h -d "@$epoch" {} +
    SOURCE_DATE_EPOCH=$epoch dpkg-deb --root-owner-group -Zxz --build "$root" "$deb" >/dev/null
    rm -rf "$work"
done
