// NetWare file servers. Each line holds the type letter, the rights in
// brackets, the owner, the size, a month date with a time or a year, and
// the name, which runs to the end of the line. Most servers put the date
// at position 45 (or 51 when an owner name pushes it right) and at least
// four spaces before the name; others space the fields by one.
//
//   d [RWCEAFMS] SUPERVISOR                  512 Jan 15 10:30    PUBLIC
//   - [RWCEAFMS] a-longer-owner-name                    77 Feb 02 14:20    LOGIN.EXE
//   - [R----F--] rhoeck                          108 Nov 22  1999    .login
//   d [-W---F--] testUser                        512 Apr 13 23:12 VOL
#include <string.h>

#include "dates/timestamp.h"
#include "hosts/backslash.h"
#include "hosts/hosts.h"
#include "hosts/line_readers.h"
#include "hosts/shape_scan.h"
#include "hosts/wild.h"
#include "store/store.h"
#include "store/text.h"

namespace zrsys {

namespace {

// The two places a NetWare date may begin.
constexpr size_t kDateCol = 45;
constexpr size_t kWideDateCol = 51;

bool IsLetterAt(const SysLine &line, size_t col) {
    return line.Length() > col && SysIsAlpha(static_cast<unsigned char>(line.begin[col]));
}

bool IsDigitAt(const char *p) { return SysIsDigit(static_cast<unsigned char>(*p)); }

// The fields of one NetWare line read by its words, as runs of it.
struct NetWareFields {
    SysLine type;    // d, - or l
    SysLine rights;  // [RWCEAFMS]
    SysLine owner;
    SysLine size;
    SysLine month;
    SysLine day;
    SysLine timeOrYear;
    SysLine name;  // the rest of the line
};

NetWareFields ReadFields(const SysLine &line) {
    NetWareFields f{};
    SysWords words{line.begin, line.end};
    f.type = words.Next();
    f.rights = words.Next();
    f.owner = words.Next();
    f.size = words.Next();
    f.month = words.Next();
    f.day = words.Next();
    f.timeOrYear = words.Next();
    f.name = words.Rest();
    return f;
}

bool IsTypeLetter(const SysLine &word) {
    return word.Length() == 1 && (*word.begin == 'd' || *word.begin == '-' || *word.begin == 'l');
}

bool IsRights(const SysLine &word) {
    if (word.Length() < 3 || *word.begin != '[' || word.end[-1] != ']') return false;
    for (const char *p = word.begin + 1; p < word.end - 1; ++p) {
        if (!SysIsUpper(static_cast<unsigned char>(*p)) && *p != '-') return false;
    }
    return true;
}

// Whether every field is there in its form: what the shape test asks, and
// what a line needs to be read by its words where its columns give nothing.
bool IsWhole(const NetWareFields &f) {
    bool timeOrYear =
        SysShapeIsClock(f.timeOrYear, false) || (f.timeOrYear.Length() == 4 && SysShapeIsDigits(f.timeOrYear));
    return IsTypeLetter(f.type) && IsRights(f.rights) && f.owner.Length() != 0 && SysShapeIsDigits(f.size) &&
           SysShapeIsMonth(f.month) && SysShapeIsDigits(f.day) && timeOrYear && f.name.Length() != 0;
}

uint16_t TypeOf(const SysLine &line) {
    return *line.begin == 'd' ? SYS_TYPE_DIR : *line.begin == 'l' ? SYS_TYPE_LINK : SYS_TYPE_FILE;
}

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

    size_t col = IsLetterAt(line, kDateCol) ? kDateCol : IsLetterAt(line, kWideDateCol) ? kWideDateCol : 0;
    // The name stands after a run of four spaces; it is looked for on this
    // line only.
    const char *gap = col ? SysFindText(line.begin + col, line.end, "    ", 4) : nullptr;
    const char *name = gap ? SysSkipSpaces(gap + 4, line.end) : line.end;
    if (name != line.end) {
        const char *date = line.begin + col;
        SysLine dateText{date, gap + 1};  // keeps one space
        SysEntryAddLine(list, line, TypeOf(line), {name, line.end}, dateText, SizeBefore(line.begin, date));
        return line.end;
    }
    // Servers that space their fields by one are read by the words, where
    // every field stands whole.
    NetWareFields f = ReadFields(line);
    if (!IsWhole(f)) return line.end;
    SysLine dateText{f.month.begin, f.timeOrYear.end};
    SysEntryAddLine(list, line, TypeOf(line), f.name, dateText, SysParseNumber(f.size.begin, f.size.Length()).value);
    return line.end;
}

// What a line shows beyond the entry: the rights and the owner before the
// size; size and date as stored.
void SysNetWareReadLine(const SysEntry &entry, const SysLineContext &context, SysLineFacts &facts) {
    SysFactsStoredSize(entry, facts);
    SysFactsStoredTime(entry, context, facts);
    NetWareFields f = ReadFields(SysRawLine(entry));
    if (SysCharAt(f.rights.begin, f.rights.end) == '[') facts.permissions = SysRunOf(f.rights);
    // Owner, then the size right before the date: a line read at its
    // columns may leave no owner between the rights and the size.
    const char *date = SysDateInRaw(entry, f.rights.end);
    if (!date) return;
    SysLine size = SysWordBefore(f.rights.end, date);
    SysLine owner = SysWordBefore(f.rights.end, size.begin);
    if (owner.Length() != 0 && owner.begin > f.rights.end) facts.owner = SysRunOf(owner);
}

SysShape SysNetWareLineShape(const char *line, const char *end) {
    return IsWhole(ReadFields({line, end})) ? SysShape::Entry : SysShape::No;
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

}  // namespace zrsys
