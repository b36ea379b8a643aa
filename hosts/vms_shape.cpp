// The shape of a VMS listing line: the name with its ';version' (in full
// with device and directory on some servers), then the size in blocks
// (used/allocated), the date DD-MMM-YYYY and the time, the owner and the
// protection; a long name has them on a continuation line of their own.
// The directory heading and the totals are sent around the entries.
//
//   Directory USER1:[SMITH]
//   LOGIN.COM;3                1  12-JAN-95 10:11:12  [SMITH]  (RWED,RWED,RE,)
//   A_RATHER_LONG_FILE_NAME_FOR_A_REPORT.TXT;12
//                             40  13-JAN-95 09:00:00  [SMITH]  (RWED,RWED,RE,)
//   USER1:[SMITH]NOTES.TXT;3   2/3  14-JAN-1995 08:30:00.12  [SMITH]  (RWED,RWED,RE,)
//   Total of 2 files, 41 blocks.
//   Grand total of 1 directory, 2 files, 41 blocks.
#include "hosts/line_shapes.h"
#include "hosts/shape_scan.h"

namespace {

// NAME.TYPE;VERSION, with a device and directory before it where given.
bool IsVersionedName(const SysLine &word) {
    const char *semicolon = SysFindChar(word.begin, word.end, ';');
    return semicolon > word.begin && SysShapeIsDigits({semicolon + 1, word.end});
}

// The blocks used, or used/allocated.
bool IsBlocks(const SysLine &word) {
    const char *slash = SysFindChar(word.begin, word.end, '/');
    return SysShapeIsDigits({word.begin, slash}) && (slash == word.end || SysShapeIsDigits({slash + 1, word.end}));
}

// HH:MM:SS and the hundredths some servers add.
bool IsVmsClock(const SysLine &word) {
    const char *dot = SysFindChar(word.begin, word.end, '.');
    return SysShapeIsClock({word.begin, dot}, true) && (dot == word.end || SysShapeIsDigits({dot + 1, word.end}));
}

// The size, date and time that follow a name, on its line or the next.
bool IsFileStatistics(SysWords words) {
    return IsBlocks(words.Next()) && SysShapeIsDashedMonthDate(words.Next()) && IsVmsClock(words.Next());
}

bool IsHeadingOrTotal(const char *line, const char *end) {
    SysWords words{line, end};
    SysLine first = words.Next();
    if (SysShapeIs(first, "Directory")) return words.Next().Length() > 0 && words.AtEnd();
    if (SysShapeIs(first, "Grand")) first = words.Next();
    return SysShapeIs(first, "Total") && SysShapeIs(words.Next(), "of");
}

}  // namespace

SysShape SysVmsLineShape(const char *line, const char *end) {
    if (IsHeadingOrTotal(line, end)) return SysShape::Extra;
    if (SysCharAt(line, end) == ' ') return IsFileStatistics({line, end}) ? SysShape::Extra : SysShape::No;
    SysWords words{line, end};
    if (!IsVersionedName(words.Next())) return SysShape::No;
    return words.AtEnd() || IsFileStatistics(words) ? SysShape::Entry : SysShape::No;
}
