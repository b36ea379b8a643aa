// The shape of a Bull listing line: a Unix mode field, the link count, the
// owner, the size, the date DD.MM.YY with its time, and the name.
//
//   total 2
//   drwxr-x---  2 SMITH  512 12.01.95 10:11 DOCS
//   -rw-r-----  1 SMITH 1234 12.01.95 10:11 REPORT
#include "hosts/line_shapes.h"
#include "hosts/shape_scan.h"
#include "hosts/unix_mode.h"

SysShape SysBullLineShape(const char *line, const char *end) {
    if (SysShapeIsTotal(line, end)) return SysShape::Extra;
    SysWords words{line, end};
    if (!SysIsUnixMode(words.Next()) || !SysShapeIsDigits(words.Next()) || words.Next().Length() == 0 ||
        !SysShapeIsDigits(words.Next()) ||
        !SysShapeIsNumericDate(words.Next(), SysDateOrder::DayMonthYear, '.', false)) {
        return SysShape::No;
    }
    SysWords afterDate = words;
    if (!SysShapeIsClock(afterDate.Next(), false)) afterDate = words;
    return afterDate.Rest().Length() > 0 ? SysShape::Entry : SysShape::No;
}
