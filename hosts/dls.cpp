// The /bin/dls form of Unix listings. Names and sizes share the first 23
// columns: the name from the first, the size right-aligned to end at the
// 23rd, where a directory (its name ends in '/') shows '-' or '=' in place
// of a size; after two spaces a description, which is no part of the name,
// or a link's "-> target". A name too long for those columns stands alone
// on its line, and the next line holds its size column.
//
//   README              763  Information about this server
//   bin/                  -
//   pub/                  =  Public area
//   morgan               14  -> ../real/morgan
//   TIMIT.mostlikely.Z
//                     79215
#include "hosts/dls.h"

#include <string.h>

#include <string>

#include "hosts/line_readers.h"
#include "hosts/shape_scan.h"
#include "store/text.h"

namespace zrsys {

namespace {

// Where the size column ends: the 23rd column.
constexpr ptrdiff_t kSizeEnd = 23;

// The columns of one line: the name (empty on the size line of a long
// name), the size field and what follows it.
struct DlsColumns {
    SysLine name;
    SysLine size;
    SysLine rest;
};

bool IsDirMark(const SysLine &size) { return size.Length() == 1 && SysCharIn(*size.begin, "-="); }

// The columns of [line, end); false for a line not in the form. Fixed
// columns and a name of one word keep out the other lines a Unix server
// may send (an ls -l line without a date has its words spread over them).
bool ReadColumns(const char *line, const char *end, DlsColumns *c) {
    if (end - line < kSizeEnd) return false;
    const char *sizeEnd = line + kSizeEnd;
    // The line ends after the size, or two spaces part it from the rest,
    // which begins with no digit: a number there is the date column of
    // another host's line (DOS's) whose size happens to end at this one.
    const char *rest = SysSkipSpaces(sizeEnd, end);
    if (sizeEnd[-1] == ' ' || (rest < end && (rest - sizeEnd < 2 || SysIsDigit(static_cast<unsigned char>(*rest))))) {
        return false;
    }
    c->size = SysWordBefore(line, sizeEnd);
    if (c->size.begin == line || !(SysShapeIsDigits(c->size) || IsDirMark(c->size))) return false;
    // Only spaces stand between the name (none on a size line) and the size.
    c->name = SysWordAt(line, c->size.begin);
    if (SysSkipSpaces(c->name.end, c->size.begin) != c->size.begin) return false;
    c->rest = {rest, end};
    return true;
}

// A link's target after its "-> ", trailing spaces left out; empty for a
// description.
SysLine LinkTarget(const SysLine &rest) {
    if (rest.Length() < 4 || memcmp(rest.begin, "-> ", 3) != 0) return {};
    SysLine target{rest.begin + 3, rest.end};
    while (target.end > target.begin && target.end[-1] == ' ') --target.end;
    return target;
}

// The entry of one line, or of a long name's line and the size line after it.
struct DlsEntry {
    SysLine raw{};
    SysLine more{};  // the size line after a long name, else empty
    SysLine name{};  // without a directory's '/'
    SysLine target{};
    uint16_t type = SYS_TYPE_FILE;
    bool hasSize = false;
    uint64_t size = 0;
};

// The size line after the name alone on [line, lineEnd), its columns read
// into c with that name; an empty run where there is none. A NUL ends the
// text.
SysLine SizeLineAfter(const char *line, const char *lineEnd, const char *end, DlsColumns *c) {
    if (line == lineEnd || *line == ' ' || SysSkipWord(line, lineEnd) != lineEnd) return {};
    const char *next = lineEnd;
    while (next < end && (*next == '\r' || *next == '\n')) ++next;
    const SysLine sizeLine{next, SysLineEnd(next, end)};
    if (!ReadColumns(sizeLine.begin, sizeLine.end, c) || c->name.Length() != 0) return {};
    c->name = {line, lineEnd};
    return sizeLine;
}

// The entry that begins with [line, lineEnd) and the end of the last line
// it takes, or nullptr where the line begins none.
const char *ReadEntry(const char *line, const char *lineEnd, const char *end, DlsEntry *e) {
    DlsColumns c;
    if (!ReadColumns(line, lineEnd, &c) || c.name.Length() == 0) {
        e->more = SizeLineAfter(line, lineEnd, end, &c);
        if (e->more.Length() == 0) return nullptr;
    }
    e->raw = {line, lineEnd};
    e->name = c.name;
    if (e->name.Length() > 1 && e->name.end[-1] == '/') {
        --e->name.end;
        e->type = SYS_TYPE_DIR;
    } else if (IsDirMark(c.size)) {
        return nullptr;  // only a directory shows no size
    } else if ((e->target = LinkTarget(c.rest)).Length() != 0) {
        e->type = SYS_TYPE_LINK;
    }
    if (!IsDirMark(c.size)) {
        e->size = SysParseNumber(c.size.begin, c.size.Length()).value;
        e->hasSize = true;
    }
    return e->more.Length() != 0 ? e->more.end : lineEnd;
}

bool IsParent(const DlsEntry &e) { return SysShapeIs(e.name, ".."); }

}  // namespace

const char *SysDlsParseLine(SysList &list, const char *line, const char *lineEnd, const char *end, bool handFacts) {
    DlsEntry e;
    const char *last = ReadEntry(line, lineEnd, end, &e);
    if (!last) return lineEnd;
    // As in an ls -l listing, the parent gives no entry.
    if (IsParent(e)) return last;
    // A link is named "name -> target" as in an ls -l listing, so one rule
    // takes the two apart for every host.
    std::string linkName;
    SysLine name = e.name;
    if (e.type == SYS_TYPE_LINK) {
        linkName.assign(e.name.begin, e.name.end).append(" -> ").append(e.target.begin, e.target.end);
        name = {linkName.data(), linkName.data() + linkName.size()};
    }
    SysLineFacts facts;
    if (e.hasSize) SysFactsSizeToStore(e.size, facts);
    SysNewEntry entry;
    entry.raw = e.raw.begin;
    entry.rawLen = e.raw.Length();
    entry.type = e.type;
    entry.size = e.size;
    entry.name = name.begin;
    entry.nameLen = name.Length();
    entry.more = e.more.begin;
    entry.moreLen = e.more.Length();
    entry.facts = handFacts ? &facts : nullptr;
    SysEntryAdd(list, entry);
    return last;
}

SysShape SysDlsLineShape(const char *line, const char *end) {
    // A name alone waits for its size line, and is no entry by itself; the
    // size line belongs to the entry of the line before it.
    DlsColumns c;
    if (!ReadColumns(line, end, &c)) return SysShape::No;
    if (c.name.Length() == 0) return SysShape::Extra;
    DlsEntry e;
    if (!ReadEntry(line, end, end, &e)) return SysShape::No;
    return IsParent(e) ? SysShape::Extra : SysShape::Entry;
}

}  // namespace zrsys
