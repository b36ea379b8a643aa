// Macintosh hosts. Three server families, a row each: most servers
// list words separated by spaces, the size second and the name after the
// date; the VersaTerm server lists the name, leader dots and the size at a
// fixed column; Xelqa's server gives a Unix-style long listing in columns,
// its fields read as Unix reads them. VersaTerm and Xelqa paths are written
// with '/'; other Macintosh paths are opaque text, of which only the
// display form looks at the ':' separators.
//
//   Folder listing of Macintosh HD                       (most servers)
//   TEXT       512 12 Jan 95 Read Me
//   fold         0 14 Feb 95 Letters/
//   APPL    524288 Mar  3 10:30 SimpleText
//   Budget ..................................987        (VersaTerm)
//   Letters/ ................................
//   -rw-r--r--   1 owner    group         987 Jan 12 10:00 Budget   (Xelqa)
//   -------r--  0  2166  2166 Mar 22 09:21 default.htm
#include <string.h>

#include "dates/timestamp.h"
#include "hosts/column.h"
#include "hosts/hosts.h"
#include "hosts/line_readers.h"
#include "hosts/opaque.h"
#include "hosts/pair.h"
#include "hosts/shape_scan.h"
#include "hosts/slash.h"
#include "hosts/unix.h"
#include "store/store.h"
#include "store/text.h"

namespace zrsys {

namespace {

// Where the first entry line's size field and name stand.
struct MacColumns {
    int32_t sizeCol = 0;
    int32_t nameCol = 0;
};

// The fields of a line of most servers, as runs of the line.
struct MacFields {
    SysLine type;       // the first word: the file type, or "fold"
    SysLine sizeField;  // the spaces after the type and the size word
    SysLine date;       // the words between the size and the name
    SysLine name;
    bool folder = false;  // a name ending with '/'
};

// Reads a line. Without columns (a first entry line): word 1, then the
// size as word 2, then the date as words 3 and 4, and word 5 too unless
// four or more spaces stand between words 3 and 4; the name is the rest of
// the line, spaces included. At the columns of the first entry (a later
// line): the size field is the spaces and the word at the size column,
// the name runs from the name column to its first space, and the date is
// what stands between them.
void ReadMacLine(const SysLine &line, const MacColumns *columns, MacFields *f) {
    *f = MacFields();
    SysWords words{line.begin, line.end};
    f->type = words.Next();
    if (columns) {
        const char *field = SysLineColumn(line, columns->sizeCol);
        f->sizeField = {field, SysSkipWord(SysSkipSpaces(field, line.end), line.end)};
        const char *name = SysLineColumn(line, columns->nameCol);
        f->name = {name, SysSkipWord(name, line.end)};
    } else {
        const char *field = words.at;
        f->sizeField = {field, words.Next().end};
        const char *wordThree = words.Next().end;
        const char *wordFour = SysSkipSpaces(wordThree, line.end);
        words.Next();
        if (wordFour - wordThree < 4) words.Next();
        f->name = {SysSkipSpaces(words.at, line.end), line.end};
    }
    const char *dateBegin = SysSkipSpaces(f->sizeField.end, line.end);
    const char *dateEnd = f->name.begin;
    while (dateEnd > dateBegin && dateEnd[-1] == ' ') --dateEnd;
    f->date = {dateBegin, dateEnd < dateBegin ? dateBegin : dateEnd};
    f->folder = f->name.Length() != 0 && f->name.end[-1] == '/';
}

// Adds the entry named name with the size field; false when the line
// gives no entry. A folder's size field is not read. A lost entry does
// not stop the listing.
bool AddEntry(SysList &list, const SysLine &line, const SysLine &name, bool folder, const SysLine &sizeField) {
    if (folder) {
        SysEntryAddLine(list, line, SYS_TYPE_DIR, name);
        return true;
    }
    SysNumber size = SysParseNumber(sizeField.begin, sizeField.Length());
    if (!size.valid) return false;
    SysEntryAddLine(list, line, SYS_TYPE_FILE, name, SysLine(), size.value);
    return true;
}

// The first line that gives an entry fixes the size and name columns for
// the rest of the listing. Header and total lines have too few words to
// leave a name.
const char *SysMacFirstEntry(SysList &list, const char *text, const char *end, MacColumns *columns) {
    *columns = MacColumns();
    SysLine line;
    while (SysTakeLine(&text, end, &line)) {
        MacFields f;
        ReadMacLine(line, nullptr, &f);
        if (f.name.Length() == 0 || !AddEntry(list, line, f.name, f.folder, f.sizeField)) continue;
        columns->sizeCol = SysLineOffset(line, f.sizeField.begin);
        columns->nameCol = SysLineOffset(line, f.name.begin);
        return text;
    }
    return nullptr;
}

// Later lines are read at the first entry's columns; a line that ends
// before a column has an empty field there.
void SysMacRestEntries(SysList &list, const char *pos, const char *end, const MacColumns &columns) {
    SysLine line;
    while (SysTakeLine(&pos, end, &line)) {
        MacFields f;
        ReadMacLine(line, &columns, &f);
        if (f.name.Length() != 0) AddEntry(list, line, f.name, f.folder, f.sizeField);
    }
}

void SysMacParse(SysList &list, const SysListingText &in) {
    SysParseEntryPair(list, in, SysMacFirstEntry, SysMacRestEntries);
}

// What a line of most servers shows: the size, and the date between it and
// the name, day or month first; a folder shows neither.
void SysMacReadLine(const SysEntry &entry, const SysLineContext &context, SysLineFacts &facts) {
    if (entry.type == SYS_TYPE_DIR) return;
    SysFactsStoredSize(entry, facts);
    SysLine line = SysRawLine(entry);
    const char *name = SysNameInRaw(entry);
    if (!name) return;
    MacFields f;
    ReadMacLine(line, nullptr, &f);
    // A name within the first two words has no date before it; a name
    // stored from a column inside the date cuts it there.
    if (f.sizeField.end > name) return;
    const char *dateEnd = name < f.date.end ? name : f.date.end;
    while (dateEnd > f.date.begin && dateEnd[-1] == ' ') --dateEnd;
    SysFactsTime(f.date.begin, dateEnd, context, facts);
}

// Whether the date words are day, month and a year of two or four digits
// ("12 Jan 95"), or month, day and a time or year ("Mar  3 10:30").
bool IsMacDate(const SysLine &date) {
    SysWords words{date.begin, date.end};
    SysLine first = words.Next();
    SysLine second = words.Next();
    SysLine third = words.Next();
    if (!words.AtEnd()) return false;
    if (SysShapeIsDigits(first)) {
        return SysShapeIsMonth(second) && (third.Length() == 2 || third.Length() == 4) && SysShapeIsDigits(third);
    }
    return SysShapeIsMonth(first) && SysShapeIsDigits(second) &&
           (SysShapeIsClock(third, false) || (third.Length() == 4 && SysShapeIsDigits(third)));
}

// Most servers: the four-letter file type, the size, the date and the
// name, after a heading naming the folder.
SysShape SysMacLineShape(const char *line, const char *end) {
    SysWords heading{line, end};
    if (SysShapeIs(heading.Next(), "Folder") && SysShapeIs(heading.Next(), "listing") &&
        SysShapeIs(heading.Next(), "of")) {
        return SysShape::Extra;
    }
    MacFields f;
    ReadMacLine({line, end}, nullptr, &f);
    if (SysCharAt(line, end) == ' ' || f.type.Length() != 4 ||
        !SysShapeIsDigits({SysSkipSpaces(f.sizeField.begin, f.sizeField.end), f.sizeField.end}) || !IsMacDate(f.date) ||
        f.name.Length() == 0) {
        return SysShape::No;
    }
    return SysShape::Entry;
}

// VersaTerm columns: the leader dots reach back to column 32 at the latest,
// and the size begins at column 41.
constexpr size_t kVtDotCol = 32;
constexpr size_t kVtSizeCol = 41;

// The fields of a VersaTerm line.
struct VersaTermFields {
    SysLine name;    // from column 0 to its first space, cut at the leader dots
    SysLine leader;  // from the end of the name to the size: dots and spaces
    SysLine size;    // the word at column 41, past any dots that still run there
    bool folder = false;
};

// The name from column 0 up to its first space, cut at the last '.' at or
// before column 32 (where the leader dots begin at the latest); the size
// at column 41. False for a line that has no leader dots there.
bool ReadVersaTermLine(const SysLine &line, VersaTermFields *f) {
    *f = VersaTermFields();
    if (line.Length() <= kVtDotCol) return false;
    size_t dotCol = kVtDotCol;
    while (dotCol > 0 && line.begin[dotCol] != '.') --dotCol;
    if (dotCol == 0) return false;  // column 0 is part of the name, never a leader dot
    f->name = {line.begin, SysSkipWord(line.begin, line.begin + dotCol)};
    const char *field = line.end;
    if (line.Length() > kVtSizeCol) field = SysSkipChar(line.begin + kVtSizeCol, line.end, '.');
    f->leader = {f->name.end, field};
    f->size = {field, SysSkipWord(field, line.end)};
    f->folder = f->name.Length() != 0 && f->name.end[-1] == '/';
    return true;
}

void SysMacVersaTermParse(SysList &list, const SysListingText &in) {
    const char *text = in.text;
    SysLine line;
    while (SysTakeLine(&text, in.end, &line)) {
        VersaTermFields f;
        if (ReadVersaTermLine(line, &f)) AddEntry(list, line, f.name, f.folder, f.size);
    }
}

// What a VersaTerm line shows: a size and no date.
void SysVersaTermReadLine(const SysEntry &entry, const SysLineContext &, SysLineFacts &facts) {
    if (entry.type != SYS_TYPE_DIR) SysFactsStoredSize(entry, facts);
}

// The name, leader dots and the size (none for a folder), and nothing
// after them.
SysShape SysVersaTermLineShape(const char *line, const char *end) {
    VersaTermFields f;
    if (SysCharAt(line, end) == ' ' || !ReadVersaTermLine({line, end}, &f) || f.name.Length() == 0) {
        return SysShape::No;
    }
    SysLine leader{SysSkipSpaces(f.leader.begin, f.leader.end), f.leader.end};
    if (leader.begin == f.name.end || SysSkipChar(leader.begin, leader.end, '.') != leader.end || leader.Length() < 3 ||
        SysSkipSpaces(f.size.end, end) != end) {
        return SysShape::No;
    }
    return f.size.Length() == 0 || SysShapeIsDigits(f.size) ? SysShape::Entry : SysShape::No;
}

void SysMacXelqaParse(SysList &list, const SysListingText &in) {
    SysParseEntryPair(list, in, SysColumnFirstEntry, SysColumnRestEntries);
}

// Xelqa's lines: an ls -l line with the sizes of both forks where ls
// writes the owner and group.
void SysXelqaReadLine(const SysEntry &entry, const SysLineContext &context, SysLineFacts &facts) {
    SysLsReadLine(entry, context, SysLsOwners::ForkSizes, facts);
}

// The display form of a colon path: ".." and the text from its last ':' on
// (Disk:Documents:Letters shows as ..:Letters); a path without ':' as it
// is. out needs room for len + 3 characters.
int SysMacColonClipName(const char *path, char *out, unsigned len) {
    for (unsigned k = len + 1; k-- > 0;) {
        if (path[k] == ':') {
            strcpy(out, "..");
            strcpy(out + 2, path + k);
            return 1;
        }
    }
    strcpy(out, path);
    return 1;
}

}  // namespace

// Opaque paths, of which only the display form looks at the ':'
// separators; every path counts as the root. Not case-sensitive, no
// wildcard.
constexpr SysPathRules kSysMacPaths = [] {
    SysPathRules r = kSysOpaqueRootPaths;
    r.clipName = SysMacColonClipName;
    r.isDirUp = SysIsDotDot;
    return r;
}();

// The servers that write paths with '/'.
constexpr SysPathRules kSysMacSlashPaths = [] {
    SysPathRules r = kSysSlashPaths;
    r.isDirUp = SysIsDotDot;
    r.isRoot = SysSlashIsRoot;
    return r;
}();

extern const SysHostOps kSysMacHost = {
    SysMacParse, SysNameListParse, &kSysMacPaths, SysReadMacTimestamp, SysMacReadLine, SysMacLineShape,
};
extern const SysHostOps kSysVersaTermHost = {
    SysMacVersaTermParse, SysNameListParse, &kSysMacSlashPaths, nullptr, SysVersaTermReadLine, SysVersaTermLineShape,
};
extern const SysHostOps kSysXelqaHost = {
    SysMacXelqaParse, SysNameListParse, &kSysMacSlashPaths, SysReadLsTimestamp, SysXelqaReadLine, SysUnixLineShape,
};

}  // namespace zrsys
