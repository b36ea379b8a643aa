// The shape of an OS/2 listing line: the right-aligned size, attribute
// words (DIR for a directory, A, R, H, S), the date MM-DD-YY, the time and
// the name.
//
//          0           DIR   01-15-96   10:30  ..
//          0           DIR   01-15-96   10:30  SUBDIR
//       1234      A          01-15-96   10:30  READ ME.TXT
//        987                 01-16-96   09:05  NOTES
#include "hosts/line_shapes.h"
#include "hosts/shape_scan.h"

namespace {

// A size, or a size in kilobytes or megabytes ("12K").
bool IsOs2Size(const SysLine &word) {
    if (SysShapeIsDigits(word)) return true;
    if (word.Length() < 2) return false;
    int unit = SysToUpper(static_cast<unsigned char>(word.end[-1]));
    return (unit == 'K' || unit == 'M') && SysShapeIsDigits({word.begin, word.end - 1});
}

bool IsAttributes(const SysLine &word) {
    if (SysShapeIs(word, "DIR")) return true;
    for (const char *p = word.begin; p < word.end; ++p) {
        char c = static_cast<char>(SysToUpper(static_cast<unsigned char>(*p)));
        if (c != 'A' && c != 'R' && c != 'H' && c != 'S') return false;
    }
    return word.Length() > 0;
}

}  // namespace

SysShape SysOs2LineShape(const char *line, const char *end) {
    SysWords words{line, end};
    if (!IsOs2Size(words.Next())) return SysShape::No;
    SysLine word = words.Next();
    for (int attributes = 0; attributes < 2 && IsAttributes(word); ++attributes) word = words.Next();
    if (!SysShapeIsNumericDate(word, SysDateOrder::MonthDayYear, '-', false)) return SysShape::No;
    if (!SysShapeIsClock(words.Next(), false)) return SysShape::No;
    SysLine name = words.Rest();
    if (name.Length() == 0) return SysShape::No;
    return SysShapeIsDotName(name) ? SysShape::Extra : SysShape::Entry;
}
