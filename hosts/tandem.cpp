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
#include "frame/sys.h"
#include "hosts/opaque.h"
#include "hosts/pair.h"
#include "store/store.h"
#include "store/text.h"

namespace {

// The time of the last change is this many characters wide.
constexpr size_t kSysTandemDateWidth = 18;

// Past the spaces at p and the word after them.
const char *SysTandemSkipWord(const char *p, const char *lineEnd) {
    return SysSkipWord(SysSkipSpaces(p, lineEnd), lineEnd);
}

// The end of the date text at p: 18 characters, whatever they are, or
// fewer where the line ends first.
const char *SysTandemDateEnd(const char *p, const char *lineEnd) {
    return static_cast<size_t>(lineEnd - p) > kSysTandemDateWidth ? p + kSysTandemDateWidth : lineEnd;
}

// Reads lines until one gives an entry, adds it and returns the start of
// the next line (end when none does). Only a double quote after the date
// text counts, so one inside the name, the file code, the size or the date
// does not make a heading line an entry.
const char *SysTandemFirstEntry(int list, const char *text, const char *end, SysColumns *columns) {
    SysLine line;
    while (SysTakeLine(&text, end, &line)) {
        *columns = SysColumns();
        const char *name = SysSkipSpaces(line.begin, line.end);
        const char *nameEnd = SysSkipWord(name, line.end);
        const char *afterCode = SysTandemSkipWord(nameEnd, line.end);
        const char *date = SysSkipSpaces(SysTandemSkipWord(afterCode, line.end), line.end);
        const char *dateEnd = SysTandemDateEnd(date, line.end);
        const char *quote = SysFindChar(dateEnd, line.end, '"');
        columns->attrCol = SysLineOffset(line, quote);
        columns->sizeCol = SysLineOffset(line, afterCode);
        columns->nameCol = SysLineOffset(line, name);
        columns->dateCol = SysLineOffset(line, date);
        if (quote == line.end) continue;
        SysEntryAddLine(list, line, SYS_TYPE_UNKNOWN, {name, nameEnd}, {date, dateEnd});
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
        if (SysFindChar(SysLineColumn(line, quoteCol), line.end, '"') == line.end) continue;
        SysLine name = SysWordAt(SysLineColumn(line, nameCol), line.end);
        const char *date = SysLineColumn(line, dateCol);
        SysEntryAddLine(list, line, SYS_TYPE_UNKNOWN, name, {date, SysTandemDateEnd(date, line.end)});
    }
    return 1;
}

}  // namespace

int SysTandemHandler(SysId, int list, SysOp op, char *text, char *text2, unsigned len) {
    switch (op) {
        case SYSOP_LISTADD:
        case SYSOP_LISTOPEN:
            return SysParseEntryPair(list, text, text + len, SysTandemFirstEntry, SysTandemRestEntries);
        case SYSOP_NAMELIST: SysNameListParse(list, text, text + len); return 1;
        // NOLINTNEXTLINE(bugprone-branch-clone): two answers that agree for reasons of their own
        case SYSOP_ISCASE: return 1;                       // names are reported as case-sensitive
        case SYSOP_ISROOT: return 1;                       // every path counts as the root
        default: return SysOpaquePathOp(op, text, text2);  // else 0: no parent name, no wildcard
    }
}
