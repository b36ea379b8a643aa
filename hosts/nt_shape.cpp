// The shapes of the two Windows NT (IIS) listing styles. The MS-DOS style:
// the date, the time with AM or PM, "<DIR>" or the size (its digits grouped
// by the server's locale) and the name. The Unix style: a long listing
// whose mode, link count, owner and group are always the same few words.
//
//   01-01-96  09:00AM       <DIR>          ..
//   01-15-96  10:30AM                 1234 README.TXT
//   01-02-96  11:00AM       <DIR>          Program Files
//   02-14-98  04:40PM                9,730 sales.xls
//   -rwxrwxrwx   1 owner    group        1234 Jan 15 10:30 README.TXT
//   dr-xr-xr-x   1 owner    group           0 Jul  4  1998 WINNT
#include "hosts/line_shapes.h"
#include "hosts/shape_scan.h"

namespace {

// HH:MM followed by AM or PM, as IIS writes it; or a 24-hour HH:MM.
bool IsIisClock(const SysLine &word) {
    SysLine clock = word;
    if (word.Length() > 2 &&
        (SysShapeIs({word.end - 2, word.end}, "AM") || SysShapeIs({word.end - 2, word.end}, "PM"))) {
        clock.end -= 2;
    }
    return SysShapeIsClock(clock, false);
}

bool IsIisMode(const SysLine &word) {
    return SysShapeIs(word, "-rwxrwxrwx") || SysShapeIs(word, "drwxrwxrwx") || SysShapeIs(word, "-r-xr-xr-x") ||
           SysShapeIs(word, "dr-xr-xr-x");
}

}  // namespace

SysShape SysNtDosLineShape(const char *line, const char *end) {
    SysWords words{line, end};
    if (!SysShapeIsNumericDate(words.Next(), SysDateOrder::MonthDayYear, '-', false)) return SysShape::No;
    if (!IsIisClock(words.Next())) return SysShape::No;
    SysLine size = words.Next();
    if (!SysShapeIs(size, "<DIR>") && !SysShapeIsSize(size, true)) return SysShape::No;
    SysLine name = words.Rest();
    if (name.Length() == 0) return SysShape::No;
    return SysShapeIsDotName(name) ? SysShape::Extra : SysShape::Entry;
}

SysShape SysNtUnixLineShape(const char *line, const char *end) {
    SysWords words{line, end};
    if (!IsIisMode(words.Next()) || !SysShapeIs(words.Next(), "1") || !SysShapeIs(words.Next(), "owner") ||
        !SysShapeIs(words.Next(), "group") || !SysShapeIsDigits(words.Next()) || !SysShapeIsMonth(words.Next()) ||
        !SysShapeIsDigits(words.Next())) {
        return SysShape::No;
    }
    SysLine timeOrYear = words.Next();
    if (!SysShapeIsClock(timeOrYear, false) && !(timeOrYear.Length() == 4 && SysShapeIsDigits(timeOrYear))) {
        return SysShape::No;
    }
    return words.Rest().Length() > 0 ? SysShape::Entry : SysShape::No;
}
