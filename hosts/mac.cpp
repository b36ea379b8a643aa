// Macintosh hosts. Three server families share the handler: most servers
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

#include "frame/sys.h"
#include "hosts/column.h"
#include "hosts/slash.h"
#include "store/store.h"
#include "store/text.h"

namespace {

// VersaTerm columns: the leader dots reach back to column 32 at the latest,
// and the size begins at column 41.
constexpr size_t kVtDotCol = 32;
constexpr size_t kVtSizeCol = 41;

bool SysMacSlashPaths(SysId id) { return id == SYS_MAC_VERSATERM || id == SYS_MAC_XELQA; }

const char *SysMacSkipWord(const char *p, const char *end) { return SysFindChar(p, end, ' '); }
const char *SysMacSkipSpaces(const char *p, const char *end) { return SysSkipChar(p, end, ' '); }

// The type and size of an entry named [name, nameEnd) with the size field
// [field, fieldEnd); false when the line gives no entry. A name ending with
// '/' is a folder, whose size field is not read.
bool SysMacTypeAndSize(const char *name, const char *nameEnd, const char *field, const char *fieldEnd,
                       SysNewEntry *entry) {
    if (nameEnd > name && nameEnd[-1] == '/') {
        entry->type = SYS_TYPE_DIR;
        entry->size = 0;
        return true;
    }
    SysNumber size = SysParseNumber(field, static_cast<size_t>(fieldEnd - field));
    if (!size.valid) return false;
    entry->type = SYS_TYPE_FILE;
    entry->size = size.value;
    return true;
}

void SysMacAdd(int list, const SysLine &line, const char *name, const char *nameEnd, SysNewEntry *entry) {
    entry->list = list;
    entry->raw = line.begin;
    entry->rawLen = line.Length();
    entry->name = name;
    entry->nameLen = static_cast<size_t>(nameEnd - name);
    SysEntryAdd(*entry);  // a lost entry does not stop the listing
}

// The start of column col of the line, or nullptr when the line ends before
// it.
const char *SysMacColumn(const SysLine &line, int col) {
    if (col < 0 || static_cast<size_t>(col) > line.Length()) return nullptr;
    return line.begin + col;
}

}  // namespace

// VersaTerm listings: the name from column 0 up to its first space, cut at
// the last '.' at or before column 32 (where the leader dots begin at the
// latest); the size at column 41, after any dots that still run there.
static int SysMacVersaTermParse(int list, const char *text, const char *end) {
    SysLine line;
    while (SysTakeLine(&text, end, &line)) {
        if (line.Length() <= kVtDotCol) continue;
        size_t dotCol = kVtDotCol;
        while (dotCol > 0 && line.begin[dotCol] != '.') --dotCol;
        if (dotCol == 0) continue;  // column 0 is part of the name, never a leader dot

        const char *name = line.begin;
        const char *nameEnd = SysMacSkipWord(name, line.begin + dotCol);
        const char *field = line.end;
        if (line.Length() > kVtSizeCol) field = SysSkipChar(line.begin + kVtSizeCol, line.end, '.');
        const char *fieldEnd = SysMacSkipWord(field, line.end);

        SysNewEntry entry;
        if (!SysMacTypeAndSize(name, nameEnd, field, fieldEnd, &entry)) continue;
        SysMacAdd(list, line, name, nameEnd, &entry);
    }
    return 1;
}

// The general form: word 1, then the size as word 2, then the date as words
// 3 and 4, and word 5 too unless four or more spaces stand between words 3
// and 4; the name is the rest of the line, spaces included. The end of word
// 1 is the size column (the field takes in the spaces before the size) and
// the start of the name is the name column; both are stored for the rest of
// the listing. Header and total lines have too few words to leave a name.
static const char *SysMacFirstEntry(int list, const char *text, const char *end, SysColumns *columns) {
    *columns = SysColumns();
    SysLine line;
    while (SysTakeLine(&text, end, &line)) {
        const char *p = SysMacSkipWord(SysMacSkipSpaces(line.begin, line.end), line.end);
        const char *field = p;
        p = SysMacSkipWord(SysMacSkipSpaces(p, line.end), line.end);
        const char *fieldEnd = p;
        p = SysMacSkipWord(SysMacSkipSpaces(p, line.end), line.end);
        const char *word4 = SysMacSkipSpaces(p, line.end);
        bool wideGap = word4 - p >= 4;
        p = SysMacSkipWord(word4, line.end);
        if (!wideGap) p = SysMacSkipWord(SysMacSkipSpaces(p, line.end), line.end);
        const char *name = SysMacSkipSpaces(p, line.end);
        if (name == line.end) continue;

        SysNewEntry entry;
        if (!SysMacTypeAndSize(name, line.end, field, fieldEnd, &entry)) continue;
        SysMacAdd(list, line, name, line.end, &entry);
        columns->sizeCol = static_cast<int>(field - line.begin);
        columns->nameCol = static_cast<int>(name - line.begin);
        return text;
    }
    return end;
}

// Later lines of the general form are read at the first entry's columns:
// the size field is the spaces and the word at the size column, and the
// name runs from the name column to its first space.
static int SysMacRestEntries(int list, const char *pos, const char *end, int sizeCol, int nameCol) {
    SysLine line;
    while (SysTakeLine(&pos, end, &line)) {
        const char *field = SysMacColumn(line, sizeCol);
        const char *fieldEnd = field;
        if (field) {
            fieldEnd = SysMacSkipWord(SysMacSkipSpaces(field, line.end), line.end);
        } else {
            field = fieldEnd = line.end;  // the line ends before the size column
        }
        const char *name = SysMacColumn(line, nameCol);
        if (!name) continue;
        const char *nameEnd = SysMacSkipWord(name, line.end);
        if (name == nameEnd) continue;

        SysNewEntry entry;
        if (!SysMacTypeAndSize(name, nameEnd, field, fieldEnd, &entry)) continue;
        SysMacAdd(list, line, name, nameEnd, &entry);
    }
    return 1;
}

// The display form of a colon path: ".." and the text from its last ':' on
// (Disk:Documents:Letters shows as ..:Letters); a path without ':' as it
// is. out needs room for len + 3 characters.
static void SysMacColonClipName(const char *path, char *out, unsigned len) {
    for (unsigned k = len + 1; k-- > 0;) {
        if (path[k] == ':') {
            strcpy(out, "..");
            strcpy(out + 2, path + k);
            return;
        }
    }
    strcpy(out, path);
}

static void SysMacParse(SysId id, int list, const char *text, const char *end) {
    SysColumns columns;
    if (id == SYS_MAC_VERSATERM) {
        SysMacVersaTermParse(list, text, end);
    } else if (id == SYS_MAC_XELQA) {
        const char *pos = SysColumnFirstEntry(list, text, end, &columns);
        if (pos < end) {
            SysColumnRestEntries(list, pos, end, columns.attrCol, columns.sizeCol, columns.nameCol,
                                 columns.dateCol);
        }
    } else {
        const char *pos = SysMacFirstEntry(list, text, end, &columns);
        if (pos < end) SysMacRestEntries(list, pos, end, columns.sizeCol, columns.nameCol);
    }
}

int SysMacHandler(SysId id, int list, SysOp op, char *text, char *text2, unsigned len) {
    bool slash = SysMacSlashPaths(id);
    switch (op) {
        case SYSOP_LISTADD:
        case SYSOP_LISTOPEN: SysMacParse(id, list, text, text + len); return 1;
        case SYSOP_NAMELIST: SysNameListParse(list, text, text + len); return 1;
        case SYSOP_CATTAIL:
            if (slash) return SysSlashCatTail(text, text2);
            memmove(text, text2, strlen(text2) + 1);  // the name alone
            return 1;
        case SYSOP_CUTTAIL:
            if (slash) return SysSlashCutTail(text, text2);
            strcpy(text2, text);
            return 1;
        case SYSOP_DIRCLIPNAME:
            if (slash) {
                SysSlashClipName(text, text2, static_cast<int>(len));
            } else {
                SysMacColonClipName(text, text2, len);
            }
            return 1;
        case SYSOP_DIRNAME: strcpy(text2, text); return 1;
        case SYSOP_ISDIRUP: return strcmp(text, "..") == 0 ? 1 : 0;
        case SYSOP_ISROOT:
            if (slash) return strcmp(text, "/") == 0 ? 1 : 0;
            return 1;  // an opaque path: every path counts as the root
        default: return 0;  // not case-sensitive, no wildcard
    }
}
