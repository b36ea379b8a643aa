// The shape of a Unix long listing line: the mode field (after an inode or
// block count), the link count, owner and group words, the size, a date of
// one of the forms ls writes, and a name.
//
//   total 24
//   drwxr-xr-x   9 root     wheel         512 Jan  3  1997 ..
//   -rw-r--r--   1 owner    group        1234 Jan 12 10:00 notes.txt
//   drwxr-xr-x   2 owner    group         512 Dec  3  1996 bin
//   lrwxrwxrwx   1 owner    group          11 Feb  1 09:15 lib -> usr/lib
//   crw-rw-rw-   1 root     sys        13,  12 Oct  7  1996 tty0
//     812 -rw-r--r--   1 owner    group      77 xx-xxx-xx old.dat
//   -rw-r--r--   1 owner    group        1234 2024-01-15 10:30 notes.txt
//   -rw-r--r--   1 owner    group        4.0K mär 12 10:00 notes.txt
#include <string.h>

#include "dates/ls_dates.h"
#include "hosts/line_shapes.h"
#include "hosts/shape_scan.h"
#include "hosts/unix_mode.h"

namespace {

constexpr char kPlaceholder[] = "xx-xxx-xx";
constexpr size_t kPlaceholderLen = sizeof kPlaceholder - 1;

// The end of a date that begins at p, or nullptr.
const char *DateEnd(const char *p, const char *end) {
    if (static_cast<size_t>(end - p) >= kPlaceholderLen && memcmp(p, kPlaceholder, kPlaceholderLen) == 0) {
        return p + kPlaceholderLen;
    }
    SysDateFields fields;
    const char *q = SysScanLsDate(p, end, SysEnglishNames::Abbreviated, &fields);
    SysTimestamp possible;
    return q && SysCompleteTimestamp(fields, 0, &possible) ? q : nullptr;
}

}  // namespace

SysShape SysUnixLineShape(const char *line, const char *end) {
    if (SysShapeIsTotal(line, end)) return SysShape::Extra;
    const char *modeEnd = SysUnixModeEnd(line, end);
    if (!modeEnd) return SysShape::No;
    SysWords words{modeEnd, end};
    if (!SysShapeIsDigits(words.Next())) return SysShape::No;
    // The date stands right after the size, which comes after the link
    // count: an owner named like a month ("mai 12") is no date.
    SysLine before = words.Next();
    for (SysLine word = words.Next(); word.begin < end; before = word, word = words.Next()) {
        if (!SysIsLsSize(before)) continue;
        const char *dateEnd = DateEnd(word.begin, end);
        if (!dateEnd || SysCharAt(dateEnd, end) != ' ') continue;
        SysLine name{SysSkipSpaces(dateEnd, end), end};
        if (name.Length() == 0) return SysShape::No;
        // The parser leaves the parent's line out: a line the host sends
        // that gives no entry.
        return SysShapeIs(name, "..") ? SysShape::Extra : SysShape::Entry;
    }
    return SysShape::No;
}
