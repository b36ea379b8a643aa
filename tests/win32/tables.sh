#!/bin/sh
# Checks the export and import tables of ZRFTPSN.DLL:
#   - exactly the names of the module definition, each at its ordinal;
#   - imports from system DLLs only (everything else is linked in).
#   tables.sh OBJDUMP DLL DEF
set -eu
objdump=$1 dll=$2 def=$3
tables=$("$objdump" -p "$dll")
fail=0

# "ZRSYSCatTail = ZRSYSCatTail@12 @100" gives "100 ZRSYSCatTail".
want=$(sed -n 's/^ *\(ZRSYS[A-Za-z]*\) = [^ ]* *@\([0-9]*\).*/\2 \1/p' "$def" | sort)
# The address table and the name table count from the ordinal base:
#   "Export Address Table -- Ordinal Base 100"
#   "	[   0] +base[ 100] 1690 Export RVA"      (one row per address)
#   "[Ordinal/Name Pointer] Table"
#   "	[   0] ZRSYSCatTail"                    (one row per name)
base=$(printf '%s\n' "$tables" | sed -n 's/^Export Address Table -- Ordinal Base \([0-9]*\).*/\1/p')
have=$(printf '%s\n' "$tables" | sed -n '/^\[Ordinal\/Name Pointer\] Table/,/^$/p' |
       sed -n 's/^[[:space:]]*\[ *\([0-9]*\)\] \([A-Za-z_@0-9]*\)$/\1 \2/p' |
       while read -r index name; do echo "$((index + base)) $name"; done | sort)
if [ -z "$base" ] || [ -z "$want" ] || [ "$want" != "$have" ]; then
    echo "export names and ordinals differ from $def (< wanted, > found):"
    printf '%s\n' "$want" > "$dll.want"
    printf '%s\n' "$have" | diff "$dll.want" - || true
    rm -f "$dll.want"
    fail=1
fi

# Every address in the table has a name: none is reachable by ordinal alone.
addresses=$(printf '%s\n' "$tables" | sed -n '/^Export Address Table --/,/^$/p' |
            sed -n 's/^[[:space:]]*\[ *[0-9]*\] +base\[ *\([0-9]*\)\].*/\1/p' | sort)
ordinals=$(printf '%s\n' "$want" | cut -d' ' -f1 | sort)
if [ "$addresses" != "$ordinals" ]; then
    echo "the export address table holds other ordinals than the named ones:"
    printf '%s\n' "$addresses" | tr '\n' ' '
    echo
    fail=1
fi

# Imports: system DLLs only.
imports=$(printf '%s\n' "$tables" | sed -n 's/^[[:space:]]*DLL Name: *//p' | tr 'a-z' 'A-Z' | sort -u)
for name in $imports; do
    case "$name" in
        ADVAPI32.DLL|KERNEL32.DLL|USER32.DLL|MSVCRT.DLL) ;;
        *) echo "imports from $name, which is not a system DLL"; fail=1 ;;
    esac
done
[ -n "$imports" ] || { echo "no import table found"; fail=1; }

[ "$fail" -eq 0 ] && echo "$(printf '%s\n' "$have" | wc -l) exports at their ordinals; imports:" $imports
exit "$fail"
