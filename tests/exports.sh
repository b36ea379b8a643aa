#!/bin/sh
# Compares the dynamic symbols the library defines with the export list.
set -eu
lib=$1 def=$2
want=$(sed -n 's/^ *\(ZRSYS[A-Za-z]*\) =.*/\1/p' "$def" | sort)
have=$(nm -D --defined-only "$lib" | awk '$2 ~ /^[TDBRVW]$/ {print $3}' | grep -v '^_' | sort)
if [ "$want" != "$have" ]; then
  echo "exports differ from $def:"
  printf '%s\n' "$want" > /tmp/zrftpsn_want.$$
  printf '%s\n' "$have" | diff /tmp/zrftpsn_want.$$ - || true
  rm -f /tmp/zrftpsn_want.$$
  exit 1
fi
# C++ symbols: the C++ interface (namespace zrftpsn) alone: neither the
# internal functions nor the standard library's templates they instantiate
# (cmake/zrftpsn.map), which a program would otherwise bind to ours.
stray=$(nm -D --defined-only "$lib" | awk '$2 ~ /^[TDBRVW]$/ {print $3}' | grep '^_Z' | c++filt |
  grep -v 'zrftpsn::' || true)
if [ -n "$stray" ]; then
  echo "C++ symbols exported outside the C++ interface:"
  printf '%s\n' "$stray"
  exit 1
fi
echo "$(printf '%s\n' "$have" | wc -l) exports, as listed, and the C++ interface"
