// Unix-style long listings written in fixed columns by servers that are not
// Unix hosts (Windows NT in its Unix style, one Macintosh server). The date
// is always a 12-character field; names may hold spaces. The first entry
// line is found by the shape of its date, searched from the right so that
// spaces inside a name do not disturb it; every later line is read at the
// columns of that line.
//
//   total 2
//   drwxr-xr-x   1 owner    group           0 Jan 12 10:00 bin
//   -rw-r--r--   1 owner    group        1234 Dec  3  1996 notes and plans.txt
//   lrwxrwxrwx   1 owner    group          11 Feb  1  9:15 lib -> usr/lib
#include "column.h"

#include "store/text.h"

namespace zrsys {

namespace {

const size_t kDateWidth = 12;

// The entry type of a type character; 0 for a character that gives no entry.
uint16_t ColumnType(unsigned char c) {
    switch (c) {
        case 'd': return SYS_TYPE_DIR;
        case 'l': return SYS_TYPE_LINK;
        case '-':
        case 'b':
        case 'c':
        case 'p':
        case 's': return SYS_TYPE_FILE;
        default: return 0;
    }
}

// The word that ends before `before`, after passing left over the spaces
// there; the line's first character is never part of it. Empty when only
// spaces (or nothing) stand between the line's start and `before`.
SysLine SizeWordBefore(const char *lineBegin, const char *before) {
    const char *p = before;
    while (p - 1 > lineBegin && p[-1] == ' ') --p;
    const char *wordEnd = p;
    while (p - 1 > lineBegin && p[-1] != ' ') --p;
    return {p, wordEnd};
}

// Offset of the type character: past leading spaces, and past an inode or
// block count with the spaces after it.
const char *AttrField(const char *p, const char *end) {
    p = SysSkipSpaces(p, end);
    p = SysSkipDigits(p, end);
    return SysSkipSpaces(p, end);
}

// The rightmost date-shaped field of the line that is followed by a space,
// or nullptr. Every space with at least 12 characters before it is tried,
// from right to left.
const char *FindDateFromRight(const SysLine &line) {
    const char *candidate = line.end - 1;
    for (;;) {
        while (candidate > line.begin && *candidate != ' ') --candidate;
        if (candidate - line.begin <= static_cast<ptrdiff_t>(kDateWidth)) return nullptr;
        if (SysColumnIsDateTime(candidate - kDateWidth, line.end)) return candidate - kDateWidth;
        --candidate;
    }
}

enum class FirstLine { kNone, kEntry, kEndsSearch };

// Reads one line as a candidate first entry line, learning its columns.
FirstLine ReadFirstLine(SysList &list, const SysLine &line, SysColumnColumns *columns) {
    columns->nameCol = 0;
    columns->dateCol = 0;
    const char *attr = AttrField(line.begin, line.end);
    columns->attrCol = SysLineOffset(line, attr);
    if (line.Length() < 2) return FirstLine::kNone;

    const char *date = FindDateFromRight(line);
    if (!date) return FirstLine::kNone;
    const char *name = SysSkipSpaces(date + kDateWidth, line.end);
    columns->dateCol = SysLineOffset(line, date);
    columns->nameCol = SysLineOffset(line, name);

    // The size word must have something before it on the line (at least the
    // attribute field).
    const char *p = date;
    while (p > line.begin && p[-1] == ' ') --p;
    const char *sizeEnd = p;
    while (p > line.begin && p[-1] != ' ') --p;
    if (p == line.begin) return FirstLine::kNone;
    SysNumber size = SysParseNumber(p, static_cast<size_t>(sizeEnd - p));
    if (!size.valid) return FirstLine::kNone;

    // A line with a date and a size ends the search even when its type
    // character is not one of ours: its columns stand for the rest.
    uint16_t type = ColumnType(SysCharAt(attr, line.end));
    if (type) SysEntryAddLine(list, line, type, {name, line.end}, {date, date + kDateWidth}, size.value);
    return type ? FirstLine::kEntry : FirstLine::kEndsSearch;
}

}  // namespace

int SysColumnIsDateTime(const char *field, const char *end) {
    // Position i of the field, NUL at or past end.
    auto at = [&](int i) -> unsigned char { return i < end - field ? static_cast<unsigned char>(field[i]) : 0; };
    auto digit = [&](int i) { return SysIsDigit(at(i)); };
    auto is = [&](int i, char c) { return at(i) == static_cast<unsigned char>(c); };

    if (!(digit(4) || is(4, ' ')) || !digit(5)) return 0;
    if (is(7, ' ')) {
        // "Dec  3  1996": a year, then a space.
        if (digit(8) && digit(9) && digit(10) && digit(11) && is(12, ' ')) return 1;
        // "Feb  1  9:15": a one-digit hour.
        return digit(8) && is(9, ':') && digit(10) && digit(11);
    }
    // "Jan 12 10:00"
    return digit(7) && digit(8) && is(9, ':') && digit(10) && digit(11);
}

const char *SysColumnFirstEntry(SysList &list, const char *text, const char *end, SysColumnColumns *columns) {
    SysLine line;
    while (SysTakeLine(&text, end, &line)) {
        if (ReadFirstLine(list, line, columns) != FirstLine::kNone) return text;
    }
    return nullptr;
}

void SysColumnRestEntries(SysList &list, const char *text, const char *end, const SysColumnColumns &columns) {
    SysLine line;
    while (SysTakeLine(&text, end, &line)) {
        const char *date = SysLineColumn(line, columns.dateCol);
        SysLine size = SizeWordBefore(line.begin, date);
        size_t dateLen = static_cast<size_t>(line.end - date);
        if (dateLen > kDateWidth) dateLen = kDateWidth;
        const char *name = SysLineColumn(line, columns.nameCol);
        if (name == line.end || size.Length() == 0) continue;
        SysNumber number = SysParseNumber(size.begin, size.Length());
        uint16_t type = ColumnType(SysCharAt(SysLineColumn(line, columns.attrCol), line.end));
        if (!number.valid || !type) continue;
        SysEntryAddLine(list, line, type, {name, line.end}, {date, date + dateLen}, number.value);
    }
}

}  // namespace zrsys
