// NetWare file servers. Each line is read on its own at fixed positions:
// the type letter first, the date at position 45 (or 51 when an owner name
// pushes it right), the size just before the date, then at least four
// spaces and the name, which runs to the end of the line.
//
//   d rights owner                           512 Jan 15 10:30    PUBLIC
//   - rights a-longer-owner-name                    77 Feb 02 14:20    LOGIN.EXE
#include <string.h>

#include "dates/timestamp.h"
#include "hosts/backslash.h"
#include "hosts/hosts.h"
#include "hosts/line_readers.h"
#include "hosts/line_shapes.h"
#include "hosts/wild.h"
#include "store/store.h"
#include "store/text.h"

namespace {

// The two places a NetWare date may begin.
constexpr size_t kDateCol = 45;
constexpr size_t kWideDateCol = 51;

bool IsLetterAt(const SysLine &line, size_t col) {
    return line.Length() > col && SysIsAlpha(static_cast<unsigned char>(line.begin[col]));
}

bool IsDigitAt(const char *p) { return SysIsDigit(static_cast<unsigned char>(*p)); }

// The size is the run of digits nearest before the date. It is read from
// the character before the run (normally a space), so a size written with
// separators, such as 1,234, is not a number; nor is a line with no digit
// before its date. Either way the line keeps its entry.
uint64_t SizeBefore(const char *lineBegin, const char *date) {
    const char *p = date;
    while (p > lineBegin && !IsDigitAt(p - 1)) --p;
    if (p == lineBegin) return SYS_SIZE_NONE;
    const char *digitsEnd = p;
    while (p > lineBegin && IsDigitAt(p - 1)) --p;
    if (p > lineBegin) --p;
    return SysParseNumber(p, static_cast<size_t>(digitsEnd - p)).value;
}

// Parses the line at pos and adds its entry if it is one. Returns the end
// of the line, where the next call begins by stepping over the line's CR
// and LF characters, or null when the listing has ended (the end of the
// text, or a NUL where a line should begin).
const char *SysNetWareParseLine(SysList &list, const char *pos, const char *end) {
    while (pos < end && (*pos == '\r' || *pos == '\n')) ++pos;
    if (pos == end || *pos == '\0') return nullptr;
    SysLine line{pos, SysLineEnd(pos, end)};

    size_t col;
    if (IsLetterAt(line, kDateCol)) {
        col = kDateCol;
    } else if (IsLetterAt(line, kWideDateCol)) {
        col = kWideDateCol;
    } else {
        return line.end;
    }
    const char *date = line.begin + col;
    // The name stands after a run of four spaces; it is looked for on this
    // line only, and a line without one gives no entry.
    const char *gap = SysFindText(date, line.end, "    ", 4);
    if (!gap) return line.end;
    const char *name = SysSkipSpaces(gap + 4, line.end);
    if (name == line.end) return line.end;

    uint16_t type = *line.begin == 'd' ? SYS_TYPE_DIR : *line.begin == 'l' ? SYS_TYPE_LINK : SYS_TYPE_FILE;
    SysLine dateText{date, gap + 1};  // keeps one space
    SysEntryAddLine(list, line, type, {name, line.end}, dateText, SizeBefore(line.begin, date));
    return line.end;
}

// The start of the tail of the first len characters of path: its last '\'
// after the first character, else the path's start. Only '\' separates
// NetWare components; the colon after a volume name does not.
const char *TailFrom(const char *path, size_t len) {
    const char *p = path + len;
    while (p > path && *p != '\\') --p;
    return p;
}

// The last component of path into out; returns its length.
int SysNetWareCutTail(const char *path, char *out) {
    const char *tail = TailFrom(path, strlen(path));
    if (*tail == '\\') ++tail;
    size_t n = strlen(tail);
    memcpy(out, tail, n + 1);
    return static_cast<int>(n);
}

// "\..." and the tail of path, its backslash kept, into out; returns the
// length written.
int SysNetWareClipName(const char *path, char *out, unsigned len) {
    const char *tail = TailFrom(path, strnlen(path, len));
    size_t n = strlen(tail);
    // NOLINTNEXTLINE(bugprone-not-null-terminated-result): the tail copied next brings the terminator
    memcpy(out, "\\...", 4);
    memcpy(out + 4, tail, n + 1);
    return static_cast<int>(4 + n);
}

// DIRCLIPNAME answers 1, not the length.
int SysNetWareClipRule(const char *path, char *out, unsigned len) {
    SysNetWareClipName(path, out, len);
    return 1;
}

}  // namespace

void SysNetWareParse(SysList &list, const SysListingText &in) {
    const char *pos = in.text;
    while (pos && pos < in.end) pos = SysNetWareParseLine(list, pos, in.end);
}

static int SysNetWareIsRoot(const char *path) { return strcmp(path, "\\") == 0; }

constexpr SysPathRules kSysNetWarePaths = {
    SysBackslashCatTail,
    SysNetWareCutTail,
    SysNetWareClipRule,
    SysPathAsIs,
    SysIsDotDot,
    SysNetWareIsRoot,
    SysStarIsWildButMatchAll,
    1,  // NetWare names are treated as case-sensitive
};

extern const SysHostOps kSysNetWareHost = {
    SysNetWareParse, SysNameListParse, &kSysNetWarePaths, SysReadLsTimestamp, SysNetWareReadLine, SysNetWareLineShape,
};
