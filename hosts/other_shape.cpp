// The shape of a listing of a host the library does not read column by
// column, but whose lines are plainly a listing's: a short type and
// permission field that is no Unix mode, a count and at least two words
// more. Its entries carry their lines only.
//
//   total 2
//   drwx 2 u 512 x
//   -rw 1 u 12 y
#include "hosts/line_shapes.h"
#include "hosts/shape_scan.h"

namespace {

bool IsShortMode(const SysLine &word) {
    if (word.Length() < 2 || word.Length() > 9 || !SysCharIn(*word.begin, "-dl")) return false;
    for (const char *p = word.begin + 1; p < word.end; ++p) {
        if (!SysCharIn(*p, "-rwxsStT")) return false;
    }
    return true;
}

}  // namespace

SysShape SysOtherLineShape(const char *line, const char *end) {
    if (SysShapeIsTotal(line, end)) return SysShape::Extra;
    SysWords words{line, end};
    bool shaped = IsShortMode(words.Next()) && SysShapeIsDigits(words.Next()) && words.Next().Length() > 0 &&
                  words.Next().Length() > 0;
    return shaped ? SysShape::Entry : SysShape::No;
}
