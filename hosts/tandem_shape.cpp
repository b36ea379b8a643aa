// The shape of a Tandem listing line: the name, the file code, the end of
// file, the date DD-Mon-YY and time, the owner (group,user) and the
// security string in double quotes. The subvolume and the column titles
// come first.
//
//   $DATA1.SMITH
//   NAME                  CODE       EOF LAST MODIFIED      OWNER   RWEP
//   LOGIN                  101      1234 12-Jan-95 10:11:12 100,255 "NUNU"
#include "hosts/line_shapes.h"
#include "hosts/shape_scan.h"

namespace {

bool IsOwner(const SysLine &word) {
    const char *comma = SysFindChar(word.begin, word.end, ',');
    return comma < word.end && SysShapeIsDigits({word.begin, comma}) && SysShapeIsDigits({comma + 1, word.end});
}

bool IsSecurity(const SysLine &word) { return word.Length() >= 2 && *word.begin == '"' && word.end[-1] == '"'; }

bool IsHeading(const char *line, const char *end) {
    SysWords words{line, end};
    SysLine first = words.Next();
    if (SysCharAt(first.begin, first.end) == '$') return words.AtEnd();
    return SysShapeIs(first, "NAME") && SysShapeIs(words.Next(), "CODE") && SysShapeIs(words.Next(), "EOF");
}

}  // namespace

SysShape SysTandemLineShape(const char *line, const char *end) {
    if (IsHeading(line, end)) return SysShape::Extra;
    SysWords words{line, end};
    if (words.Next().Length() == 0 || !SysShapeIsDigits(words.Next()) || !SysShapeIsDigits(words.Next()) ||
        !SysShapeIsDashedMonthDate(words.Next()) || !SysShapeIsClock(words.Next(), true) || !IsOwner(words.Next()) ||
        !IsSecurity(words.Next())) {
        return SysShape::No;
    }
    return words.AtEnd() ? SysShape::Entry : SysShape::No;
}
