// Macintosh hosts. Three server families, a row each: most servers
// list words separated by spaces, the size second and the name after the
// date; the VersaTerm server lists the name, leader dots and the size at a
// fixed column; Xelqa's server gives a Unix-style long listing in columns.
// VersaTerm and Xelqa paths are written with '/'; other Macintosh paths are
// opaque text, of which only the display form looks at the ':' separators.
//
//   TEXT       512 12 Jan 95 Read Me                  (most servers)
//   Budget ..................................987      (VersaTerm)
//   -rw-r--r--   1 owner    group         987 Jan 12 10:00 Budget   (Xelqa)
#include <string.h>

#include "dates/timestamp.h"
#include "hosts/column.h"
#include "hosts/hosts.h"
#include "hosts/line_readers.h"
#include "hosts/line_shapes.h"
#include "hosts/opaque.h"
#include "hosts/pair.h"
#include "hosts/slash.h"
#include "store/store.h"
#include "store/text.h"

namespace {

// VersaTerm columns: the leader dots reach back to column 32 at the latest,
// and the size begins at column 41.
constexpr size_t kVtDotCol = 32;
constexpr size_t kVtSizeCol = 41;

// Adds the entry named [name, nameEnd) with the size field [field,
// fieldEnd); false when the line gives no entry. A name ending with '/' is
// a folder, whose size field is not read. A lost entry does not stop the
// listing.
bool SysMacAddEntry(SysList &list, const SysLine &line, const char *name, const char *nameEnd, const char *field,
                    const char *fieldEnd) {
    if (nameEnd > name && nameEnd[-1] == '/') {
        SysEntryAddLine(list, line, SYS_TYPE_DIR, {name, nameEnd});
        return true;
    }
    SysNumber size = SysParseNumber(field, static_cast<size_t>(fieldEnd - field));
    if (!size.valid) return false;
    SysEntryAddLine(list, line, SYS_TYPE_FILE, {name, nameEnd}, SysLine(), size.value);
    return true;
}

}  // namespace

// VersaTerm listings: the name from column 0 up to its first space, cut at
// the last '.' at or before column 32 (where the leader dots begin at the
// latest); the size at column 41, after any dots that still run there.
static int SysMacVersaTermParse(SysList &list, const char *text, const char *end) {
    SysLine line;
    while (SysTakeLine(&text, end, &line)) {
        if (line.Length() <= kVtDotCol) continue;
        size_t dotCol = kVtDotCol;
        while (dotCol > 0 && line.begin[dotCol] != '.') --dotCol;
        if (dotCol == 0) continue;  // column 0 is part of the name, never a leader dot

        const char *name = line.begin;
        const char *nameEnd = SysSkipWord(name, line.begin + dotCol);
        const char *field = line.end;
        if (line.Length() > kVtSizeCol) field = SysSkipChar(line.begin + kVtSizeCol, line.end, '.');
        const char *fieldEnd = SysSkipWord(field, line.end);
        SysMacAddEntry(list, line, name, nameEnd, field, fieldEnd);
    }
    return 1;
}

// Where the first entry line's size field and name stand.
struct MacColumns {
    int32_t sizeCol = 0;
    int32_t nameCol = 0;
};

// The general form: word 1, then the size as word 2, then the date as words
// 3 and 4, and word 5 too unless four or more spaces stand between words 3
// and 4; the name is the rest of the line, spaces included. The end of word
// 1 is the size column (the field takes in the spaces before the size) and
// the start of the name is the name column; both are stored for the rest of
// the listing. Header and total lines have too few words to leave a name.
static const char *SysMacFirstEntry(SysList &list, const char *text, const char *end, MacColumns *columns) {
    *columns = MacColumns();
    SysLine line;
    while (SysTakeLine(&text, end, &line)) {
        const char *p = SysSkipWord(SysSkipSpaces(line.begin, line.end), line.end);
        const char *field = p;
        p = SysSkipWord(SysSkipSpaces(p, line.end), line.end);
        const char *fieldEnd = p;
        p = SysSkipWord(SysSkipSpaces(p, line.end), line.end);
        const char *word4 = SysSkipSpaces(p, line.end);
        bool wideGap = word4 - p >= 4;
        p = SysSkipWord(word4, line.end);
        if (!wideGap) p = SysSkipWord(SysSkipSpaces(p, line.end), line.end);
        const char *name = SysSkipSpaces(p, line.end);
        if (name == line.end) continue;
        if (!SysMacAddEntry(list, line, name, line.end, field, fieldEnd)) continue;
        columns->sizeCol = SysLineOffset(line, field);
        columns->nameCol = SysLineOffset(line, name);
        return text;
    }
    return nullptr;
}

// Later lines of the general form are read at the first entry's columns:
// the size field is the spaces and the word at the size column, and the
// name runs from the name column to its first space.
static void SysMacRestEntries(SysList &list, const char *pos, const char *end, const MacColumns &columns) {
    SysLine line;
    while (SysTakeLine(&pos, end, &line)) {
        // A line that ends before a column has an empty field there.
        const char *field = SysLineColumn(line, columns.sizeCol);
        const char *fieldEnd = SysSkipWord(SysSkipSpaces(field, line.end), line.end);
        const char *name = SysLineColumn(line, columns.nameCol);
        const char *nameEnd = SysSkipWord(name, line.end);
        if (name != nameEnd) SysMacAddEntry(list, line, name, nameEnd, field, fieldEnd);
    }
}

// The display form of a colon path: ".." and the text from its last ':' on
// (Disk:Documents:Letters shows as ..:Letters); a path without ':' as it
// is. out needs room for len + 3 characters.
static int SysMacColonClipName(const char *path, char *out, unsigned len) {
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

// Most servers: the first entry line fixes the size and name columns.
void SysMacParse(SysList &list, const SysListingText &in) {
    SysParseEntryPair(list, in, SysMacFirstEntry, SysMacRestEntries);
}

void SysMacVersaTermParse(SysList &list, const SysListingText &in) { SysMacVersaTermParse(list, in.text, in.end); }

void SysMacXelqaParse(SysList &list, const SysListingText &in) {
    SysParseEntryPair(list, in, SysColumnFirstEntry, SysColumnRestEntries);
}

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
    SysMacVersaTermParse, SysNameListParse, &kSysMacSlashPaths, nullptr, SysMacReadLine, SysVersaTermLineShape,
};
extern const SysHostOps kSysXelqaHost = {
    SysMacXelqaParse, SysNameListParse, &kSysMacSlashPaths, SysReadLsTimestamp, SysUnixReadLine, SysUnixLineShape,
};
