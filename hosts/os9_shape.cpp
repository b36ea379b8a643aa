// The shape of an OS9 listing line: the owner (group.user), the date
// YY/MM/DD and the time, the attribute letters, the sector in hex, the size
// and the name. The directory heading, the column titles and their rule are
// sent before the entries.
//
//                               Directory of /h0  95/01/13 09:12
//   Owner   Last modified    Attributes Sector Bytecount Name
//   -----   --------------   ---------- ------ --------- ----
//     0.0   95/01/12 10:11   d-ewrewr     2A       320 CMDS
#include "hosts/line_shapes.h"
#include "hosts/shape_scan.h"

namespace {

bool IsOwner(const SysLine &word) {
    const char *dot = SysFindChar(word.begin, word.end, '.');
    return dot < word.end && SysShapeIsDigits({word.begin, dot}) && SysShapeIsDigits({dot + 1, word.end});
}

bool AllOf(const SysLine &word, bool (*test)(unsigned char)) {
    for (const char *p = word.begin; p < word.end; ++p) {
        if (!test(static_cast<unsigned char>(*p))) return false;
    }
    return word.Length() > 0;
}

bool IsAttributeLetter(unsigned char c) { return c == 'd' || c == 's' || c == 'e' || c == 'w' || c == 'r' || c == '-'; }
bool IsHexDigit(unsigned char c) { return SysIsDigit(c) || (SysToUpper(c) >= 'A' && SysToUpper(c) <= 'F'); }
bool IsRule(unsigned char c) { return c == '-' || c == ' '; }

bool IsHeading(const char *line, const char *end) {
    SysWords words{line, end};
    SysLine first = words.Next();
    if (SysShapeIs(first, "Directory")) return SysShapeIs(words.Next(), "of");
    if (SysShapeIs(first, "Owner")) return SysShapeIs(words.Next(), "Last");
    return AllOf({SysSkipSpaces(line, end), end}, IsRule);
}

}  // namespace

SysShape SysOs9LineShape(const char *line, const char *end) {
    if (IsHeading(line, end)) return SysShape::Extra;
    SysWords words{line, end};
    if (!IsOwner(words.Next()) || !SysShapeIsNumericDate(words.Next(), SysDateOrder::YearMonthDay, '/', false) ||
        !SysShapeIsClock(words.Next(), false) || !AllOf(words.Next(), IsAttributeLetter) ||
        !AllOf(words.Next(), IsHexDigit) || !SysShapeIsDigits(words.Next())) {
        return SysShape::No;
    }
    return words.Rest().Length() > 0 ? SysShape::Entry : SysShape::No;
}
