// Unix hosts (and SunOS servers): long listings as ls -l prints them, name
// lists, and the slash path rules. Columns are not relied on: the date is
// found by its shape, the size is the number just before it, the name is
// everything after it.
//
//   total 24
//   -rw-r--r--   1 owner    group        1234 Jan 12 10:00 notes.txt
//   drwxr-xr-x   2 owner    group         512 Dec  3  1996 bin
//   lrwxrwxrwx   1 owner    group          11 Feb  1 09:15 lib -> usr/lib
//     812 -rw-r--r--   1 owner    group      77 xx-xxx-xx old.dat
#include <string.h>

#include "dates/timestamp.h"
#include "hosts/hosts.h"
#include "hosts/line_readers.h"
#include "hosts/line_shapes.h"
#include "hosts/slash.h"
#include "hosts/unix_dates.h"
#include "hosts/unix_mode.h"
#include "hosts/wild.h"
#include "store/store.h"
#include "store/text.h"

namespace {

// Some servers write this in place of a date they do not know.
constexpr char kPlaceholder[] = "xx-xxx-xx";
constexpr size_t kPlaceholderLen = sizeof kPlaceholder - 1;
// The longest month date accepted, from the month's capital to the end of
// the time or year: ls -l writes 12 characters, one more is allowed. The
// limit keeps an owner or group name beginning with a capital from being
// read as the start of the date.
const ptrdiff_t kMaxDateLen = 13;

struct DateField {
    const char *begin;
    const char *end;
};

// The characters at which a date may begin: a month's capital or the
// placeholder's first letter. The date search stops only at capitals and
// that letter, and this table decides which of them to look at closer.
struct DateStarts {
    bool at[256] = {};
    constexpr DateStarts() {
        for (const char *c = "JAMFSOND"; *c; ++c) at[static_cast<unsigned char>(*c)] = true;
        at[static_cast<unsigned char>(kPlaceholder[0])] = true;
    }
};
constexpr DateStarts kDateStarts;

bool IsWhite(const char *p) { return SysIsCSpace(static_cast<unsigned char>(*p)); }
bool IsDigitAt(const char *p) { return SysIsDigit(static_cast<unsigned char>(*p)); }

// Passes the whitespace between two parts of a date; the digit that begins
// the next part, or nullptr. Only whitespace may stand there: an owner or
// group word beginning with a month's capital ("Sam 5 Jan 12") would
// otherwise pass for a date and hide the real one after it.
const char *SkipGapToDigit(const char *p, const char *end) {
    while (p < end && IsWhite(p)) ++p;
    return p < end && IsDigitAt(p) ? p : nullptr;
}

// Reads a date of the shape "Mon dd hh:mm" or "Mon dd  yyyy" starting at the
// month's capital; the end of the time or year word, or nullptr. A date
// must be followed by at least one more character on its line.
const char *MonthDateEnd(const char *candidate, const char *end) {
    if (candidate[1] == ' ' || candidate[2] == ' ') return nullptr;
    unsigned char fourth = static_cast<unsigned char>(candidate[3]);
    if (!SysIsCSpace(fourth) && !SysIsLower(fourth)) return nullptr;
    const char *p = candidate + 3;
    while (p < end && !IsWhite(p)) ++p;  // rest of the month word
    p = SkipGapToDigit(p, end);          // to the day
    if (!p) return nullptr;
    while (p < end && !IsWhite(p)) ++p;  // the day
    p = SkipGapToDigit(p, end);          // to the time or year
    if (!p) return nullptr;
    while (p < end && !IsWhite(p)) ++p;  // the time or year
    if (p == end) return nullptr;
    return p - candidate <= kMaxDateLen ? p : nullptr;
}

// The date of a line, searched from scan on: the leftmost month date or
// placeholder, in one pass. A placeholder thus counts only when no month
// date begins before it: a file name that holds the placeholder text must
// not be taken for the date of a line that has a real one.
bool FindDate(const char *p, const char *end, DateField *date) {
    for (; (p = SysFindCapitalOr(p, end, kPlaceholder[0])) < end; ++p) {
        unsigned char c = static_cast<unsigned char>(*p);
        if (!kDateStarts.at[c]) continue;
        if (c == kPlaceholder[0]) {
            if (static_cast<size_t>(end - p) >= kPlaceholderLen && memcmp(p, kPlaceholder, kPlaceholderLen) == 0) {
                *date = {p, p + kPlaceholderLen};
                return true;
            }
            continue;
        }
        // No month date fits in fewer characters, and no placeholder either.
        if (end - p < 5) return false;
        if (const char *dateEnd = MonthDateEnd(p, end)) {
            *date = {p, dateEnd};
            return true;
        }
    }
    return false;
}

// "2023-01-15", "2004.07.15": four digits first and no clock.
bool IsPaddedYearFirstDate(const char *begin, const char *end) {
    return SysSkipDigits(begin, end) == begin + 4 && SysFindChar(begin, end, ':') == end;
}

uint16_t UnixType(unsigned char c) {
    switch (c) {
        case 'D':
        case 'd': return SYS_TYPE_DIR;
        case 'L':
        case 'l': return SYS_TYPE_LINK;
        default: return SYS_TYPE_FILE;
    }
}

// The size is the run of digits that ends one character before the date
// and has a space (or the permission field's start) before it; any other
// text there is not a number.
uint64_t SizeBeforeDate(const char *start, const char *dateBegin) {
    const char *p = dateBegin - 1;
    while (p > start && !IsDigitAt(p)) --p;
    while (p > start && IsDigitAt(p)) --p;
    const char *fieldEnd = dateBegin - 1;
    if (fieldEnd <= p) return SYS_SIZE_NONE;
    return SysParseNumber(p, static_cast<size_t>(fieldEnd - p)).value;
}

// Adds the entry of one line in [line, lineEnd), if it has a date.
void ParseEntry(SysList &list, const char *line, const char *lineEnd) {
    // An inode or block count may come before the permission field.
    const char *start = SysSkipSpaces(line, lineEnd);
    start = SysSkipDigits(start, lineEnd);
    start = SysSkipSpaces(start, lineEnd);
    // The date comes after the permission field and the link count.
    const char *scan = SysSkipWord(start, lineEnd);
    scan = SysSkipSpaces(scan, lineEnd);
    scan = SysSkipWord(scan, lineEnd);

    DateField date;
    const char *name;
    if (FindDate(scan, lineEnd, &date)) {
        // One character (the one that ended the date) separates date and name.
        name = date.end < lineEnd ? date.end + 1 : lineEnd;
    } else if (SysIsUnixMode(SysWordAt(start, lineEnd)) &&
               SysFindOtherUnixDate(scan, lineEnd, &date.begin, &date.end)) {
        // The other forms are tried on Unix lines only: VMS, MVS or Tandem
        // lines would give names cut from their columns. ls pads a year-first
        // date without a time to the width of one with a time, so after it
        // the name begins past the blanks; after any other date, one
        // character separates them, and a name may begin with spaces.
        name = date.end < lineEnd ? date.end + 1 : lineEnd;
        if (IsPaddedYearFirstDate(date.begin, date.end)) {
            while (name < lineEnd && (*name == ' ' || *name == '\t')) ++name;
        }
    } else {
        return;
    }
    size_t nameLen = static_cast<size_t>(lineEnd - name);
    if (nameLen == 2 && name[0] == '.' && name[1] == '.') return;

    // The raw line starts at the permission field, past any count.
    SysLine raw{start, lineEnd};
    SysEntryAddLine(list, raw, UnixType(static_cast<unsigned char>(*start)), {name, lineEnd}, {date.begin, date.end},
                    SizeBeforeDate(start, date.begin));
}

// Reads the line at `line` (ended by CR, LF, NUL or end) and returns where
// the next one begins: past the run of CR and LF, stopping at a NUL.
const char *SysUnixParseLine(SysList &list, const char *line, const char *end) {
    const char *lineEnd = SysLineEnd(line, end);
    ParseEntry(list, line, lineEnd);
    const char *next = lineEnd;
    while (next < end && (*next == '\r' || *next == '\n')) ++next;
    return next;
}

}  // namespace

void SysUnixParse(SysList &list, const SysListingText &in) {
    // A NUL ends the listing text.
    for (const char *p = in.text; p < in.end && *p != '\0';) p = SysUnixParseLine(list, p, in.end);
}

constexpr SysPathRules kSysUnixPaths = [] {
    SysPathRules r = kSysSlashPaths;
    r.isDirUp = SysIsDotDot;
    r.isRoot = SysSlashIsRoot;
    r.isWild = SysStarIsWildButMatchAll;
    r.isCase = 1;  // Unix names are case-sensitive
    return r;
}();

extern const SysHostOps kSysUnixHost = {
    SysUnixParse, SysNameListParse, &kSysUnixPaths, SysReadLsTimestamp, SysUnixReadLine, SysUnixLineShape,
};
