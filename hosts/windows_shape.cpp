// The shapes of DOS and Windows listing lines: a name, "<DIR>" or the size,
// the date MM-DD-YY and the time. PC/TCP indents its lines and may put the
// size (or "<DIR>") before the name with no date.
//
//   README.TXT      1234  01-15-96  10:30
//   DOS            <DIR>  01-01-96  09:00
//     <DIR>  PUB                               (PC/TCP)
//            INDEX.TXT  2310  02-11-97  10:04  (PC/TCP)
#include "hosts/line_shapes.h"
#include "hosts/shape_scan.h"

namespace {

bool IsSizeOrDir(const SysLine &word) { return SysShapeIs(word, "<DIR>") || SysShapeIsSize(word, true); }

// A DOS clock: HH:MM, and the a or p some servers write after it.
bool IsDosClock(const SysLine &word) {
    SysLine clock = word;
    if (word.Length() > 1 && (SysToUpper(static_cast<unsigned char>(word.end[-1])) == 'A' ||
                              SysToUpper(static_cast<unsigned char>(word.end[-1])) == 'P')) {
        --clock.end;
    }
    return SysShapeIsClock(clock, false);
}

bool IsDosLine(const char *line, const char *end) {
    SysWords words{line, end};
    return words.Next().Length() > 0 && IsSizeOrDir(words.Next()) &&
           SysShapeIsNumericDate(words.Next(), SysDateOrder::MonthDayYear, '-', false) && IsDosClock(words.Next()) &&
           words.AtEnd();
}

}  // namespace

SysShape SysWindowsLineShape(const char *line, const char *end) {
    return SysCharAt(line, end) != ' ' && IsDosLine(line, end) ? SysShape::Entry : SysShape::No;
}

SysShape SysPcTcpLineShape(const char *line, const char *end) {
    if (SysCharAt(line, end) != ' ') return SysShape::No;
    if (IsDosLine(line, end)) return SysShape::Entry;
    SysWords words{line, end};
    bool sizeFirst = IsSizeOrDir(words.Next()) && words.Next().Length() > 0 && words.AtEnd();
    return sizeFirst ? SysShape::Entry : SysShape::No;
}
