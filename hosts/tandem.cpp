// Tandem hosts. A listing has one file per line in fixed columns: the
// name, the file code, the end-of-file size, the time of the last change
// (18 characters), the owner and the security string between double
// quotes. A line is an entry when a double quote stands at or after the
// column of the first entry line's security string; heading lines (the
// subvolume, the column titles) have none. Only the name and the date text
// are read: the layout tells no type, and the size is not taken. Paths are
// opaque.
//
//   LOGIN                 101            1234 12-Jan-95 10:11:12 100,255 "NUNU"
#include <string.h>

#include "frame/sys.h"
#include "store/store.h"
#include "store/text.h"

namespace {

// The time of the last change is this many characters wide.
constexpr size_t kSysTandemDateWidth = 18;

// The end of the word at p: the first space, or the end of the line.
const char *SysTandemWordEnd(const char *p, const char *lineEnd) { return SysFindChar(p, lineEnd, ' '); }

// Past the spaces at p and the word after them.
const char *SysTandemSkipWord(const char *p, const char *lineEnd) {
    return SysTandemWordEnd(SysSkipChar(p, lineEnd, ' '), lineEnd);
}

// The text at col of a line, or the line's end when the line is shorter.
const char *SysTandemAt(const SysLine &line, int col) {
    size_t c = col > 0 ? static_cast<size_t>(col) : 0;
    return c < line.Length() ? line.begin + c : line.end;
}

// The end of the date text at p: 18 characters, whatever they are, or
// fewer where the line ends first.
const char *SysTandemDateEnd(const char *p, const char *lineEnd) {
    return static_cast<size_t>(lineEnd - p) > kSysTandemDateWidth ? p + kSysTandemDateWidth : lineEnd;
}

void SysTandemAddEntry(int list, const SysLine &line, const char *name, const char *nameEnd, const char *date,
                       const char *dateEnd) {
    SysNewEntry entry;
    entry.list = list;
    entry.raw = line.begin;
    entry.rawLen = line.Length();
    entry.type = SYS_TYPE_UNKNOWN;
    entry.date = date;
    entry.dateLen = static_cast<size_t>(dateEnd - date);
    entry.name = name;
    entry.nameLen = static_cast<size_t>(nameEnd - name);
    SysEntryAdd(entry);
}

// Reads lines until one gives an entry, adds it and returns the start of
// the next line (end when none does). Only a double quote after the date
// text counts, so one inside the name, the file code, the size or the date
// does not make a heading line an entry.
const char *SysTandemFirstEntry(int list, const char *text, const char *end, SysColumns *columns) {
    SysLine line;
    while (SysTakeLine(&text, end, &line)) {
        *columns = SysColumns();
        const char *name = SysSkipChar(line.begin, line.end, ' ');
        const char *nameEnd = SysTandemWordEnd(name, line.end);
        const char *afterCode = SysTandemSkipWord(nameEnd, line.end);
        const char *date = SysSkipChar(SysTandemSkipWord(afterCode, line.end), line.end, ' ');
        const char *dateEnd = SysTandemDateEnd(date, line.end);
        const char *quote = SysFindChar(dateEnd, line.end, '"');
        columns->attrCol = static_cast<int32_t>(quote - line.begin);
        columns->sizeCol = static_cast<int32_t>(afterCode - line.begin);
        columns->nameCol = static_cast<int32_t>(name - line.begin);
        columns->dateCol = static_cast<int32_t>(date - line.begin);
        if (quote == line.end) continue;
        SysTandemAddEntry(list, line, name, nameEnd, date, dateEnd);
        return text;
    }
    return end;
}

// Reads every line of [pos, end) at the first entry's columns. The name is
// the word at nameCol, empty when a space stands there; a double quote
// anywhere from quoteCol on makes the line an entry.
int SysTandemRestEntries(int list, const char *pos, const char *end, int quoteCol, int, int nameCol, int dateCol) {
    SysLine line;
    while (SysTakeLine(&pos, end, &line)) {
        if (SysFindChar(SysTandemAt(line, quoteCol), line.end, '"') == line.end) continue;
        const char *name = SysTandemAt(line, nameCol);
        const char *date = SysTandemAt(line, dateCol);
        SysTandemAddEntry(list, line, name, SysTandemWordEnd(name, line.end), date, SysTandemDateEnd(date, line.end));
    }
    return 1;
}

}  // namespace

int SysTandemHandler(SysId, int list, SysOp op, char *text, char *text2, unsigned len) {
    switch (op) {
        case SYSOP_LISTADD:
        case SYSOP_LISTOPEN: {
            const char *end = text + len;
            SysColumns columns;
            const char *pos = SysTandemFirstEntry(list, text, end, &columns);
            if (pos < end) {
                SysTandemRestEntries(list, pos, end, columns.attrCol, columns.sizeCol, columns.nameCol,
                                     columns.dateCol);
            }
            return 1;
        }
        case SYSOP_NAMELIST: SysNameListParse(list, text, text + len); return 1;
        case SYSOP_CATTAIL: memmove(text, text2, strlen(text2) + 1); return 1;  // the name alone
        case SYSOP_CUTTAIL:
        case SYSOP_DIRCLIPNAME:
        case SYSOP_DIRNAME: strcpy(text2, text); return 1;
        case SYSOP_ISCASE: return 1;  // names are reported as case-sensitive
        case SYSOP_ISROOT: return 1;  // every path counts as the root
        default: return 0;            // no parent name, no wildcard
    }
}
