#!/bin/sh
# Builds the README's C++ tour in a project that takes the library in from
# its source tree, once by add_subdirectory and once by FetchContent, with
# the consumer's own -Wall -Wextra -Werror over everything it compiles, the
# library's sources included, and runs it.
#   consumer.sh CMAKE SOURCE WORK CXX TOUR EXPECTED
set -eu
cmake=$1 source=$2 work=$3 cxx=$4 tour=$5 expected=$6
here=$(cd "$(dirname "$0")" && pwd)

fail() {
    echo "FAIL: $*"
    exit 1
}

rm -rf "$work"
mkdir -p "$work"
for how in add_subdirectory FetchContent; do
    dir=$work/$how log=$work/$how.log
    "$cmake" -S "$here" -B "$dir" -DHOW="$how" -DZRFTPSN_SOURCE="$source" -DCONSUMER_SOURCE="$tour" \
        -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_COMPILER="$cxx" \
        -DCMAKE_C_FLAGS="-Wall -Wextra -Werror" -DCMAKE_CXX_FLAGS="-Wall -Wextra -Werror" \
        >"$log" 2>&1 || { cat "$log"; fail "$how consumer: configure"; }
    "$cmake" --build "$dir" -j 4 >>"$log" 2>&1 || { cat "$log"; fail "$how consumer: build"; }
    if grep -n 'warning:' "$log"; then fail "$how consumer: the build warns"; fi
    "$dir/consumer" >"$work/out.txt" || fail "$how consumer exits with $?"
    cmp -s "$work/out.txt" "$expected" || { diff "$expected" "$work/out.txt"; fail "$how consumer prints other than the README shows"; }
done
echo "add_subdirectory and FetchContent consumers build warning-free and print the README's output"
