// The shapes of the Macintosh listings. Most servers: the four-letter file
// type, the size, the date DD Mon YY and the name, after a heading naming
// the folder. VersaTerm: the name, leader dots and the size (none for a
// folder).
//
//   Folder listing of Macintosh HD
//   TEXT       512 12 Jan 95 Read Me
//   fold         0 14 Feb 95 Letters/
//   Budget ..................................987      (VersaTerm)
//   Letters/ ................................         (VersaTerm)
#include "hosts/line_shapes.h"
#include "hosts/shape_scan.h"

SysShape SysMacLineShape(const char *line, const char *end) {
    SysWords words{line, end};
    SysWords heading = words;
    if (SysShapeIs(heading.Next(), "Folder") && SysShapeIs(heading.Next(), "listing") &&
        SysShapeIs(heading.Next(), "of")) {
        return SysShape::Extra;
    }
    if (SysCharAt(line, end) == ' ' || words.Next().Length() != 4 || !SysShapeIsDigits(words.Next()) ||
        !SysShapeIsDigits(words.Next()) || !SysShapeIsMonth(words.Next())) {
        return SysShape::No;
    }
    SysLine year = words.Next();
    if ((year.Length() != 2 && year.Length() != 4) || !SysShapeIsDigits(year)) return SysShape::No;
    return words.Rest().Length() > 0 ? SysShape::Entry : SysShape::No;
}

SysShape SysVersaTermLineShape(const char *line, const char *end) {
    SysWords words{line, end};
    if (SysCharAt(line, end) == ' ' || words.Next().Length() == 0) return SysShape::No;
    SysLine leader = words.Next();
    const char *dots = SysSkipChar(leader.begin, leader.end, '.');
    if (dots - leader.begin < 3 || !words.AtEnd()) return SysShape::No;
    return dots == leader.end || SysShapeIsDigits({dots, leader.end}) ? SysShape::Entry : SysShape::No;
}
