// The shape of a VM/CMS listing line: the file name, the file type and the
// file mode, then the record format, record length, records, blocks, the
// date and time and the owner; a minidisk line ends after its mode.
//
//   MAINT191 DISK     A
//   PROFILE  EXEC     A1 V         72         25          1 1995-01-12 10:30:00 MAINT
//   README   TEXT     A1 F         80        112          3 02/03/95 09:15:42
#include "hosts/line_shapes.h"
#include "hosts/shape_scan.h"

namespace {

// A CMS name or type: one to eight letters, digits and the signs CMS allows.
bool IsCmsWord(const SysLine &word) {
    if (word.Length() == 0 || word.Length() > 8) return false;
    for (const char *p = word.begin; p < word.end; ++p) {
        unsigned char c = static_cast<unsigned char>(*p);
        if (!SysIsAlnum(c) && c != '$' && c != '#' && c != '@' && c != '+' && c != '-' && c != '_' && c != ':') {
            return false;
        }
    }
    return true;
}

// A file mode: the disk letter and the mode number.
bool IsFileMode(const SysLine &word) {
    return (word.Length() == 1 || (word.Length() == 2 && SysIsDigit(static_cast<unsigned char>(word.begin[1])))) &&
           SysIsAlpha(static_cast<unsigned char>(*word.begin));
}

bool IsCmsDate(const SysLine &word) {
    return SysShapeIsNumericDate(word, SysDateOrder::YearMonthDay, '-', true) ||
           SysShapeIsNumericDate(word, SysDateOrder::MonthDayYear, '/', false) ||
           SysShapeIsNumericDate(word, SysDateOrder::YearMonthDay, '/', false);
}

}  // namespace

SysShape SysVmLineShape(const char *line, const char *end) {
    SysWords words{line, end};
    if (SysCharAt(line, end) == ' ' || !IsCmsWord(words.Next())) return SysShape::No;
    SysLine type = words.Next();
    if (!IsCmsWord(type) || !IsFileMode(words.Next())) return SysShape::No;
    if (words.AtEnd()) return SysShapeIs(type, "DISK") ? SysShape::Entry : SysShape::No;
    SysLine format = words.Next();
    if (!SysShapeIs(format, "F") && !SysShapeIs(format, "V")) return SysShape::No;
    for (int number = 0; number < 3; ++number) {
        if (!SysShapeIsDigits(words.Next())) return SysShape::No;
    }
    return IsCmsDate(words.Next()) && SysShapeIsClock(words.Next(), true) ? SysShape::Entry : SysShape::No;
}
