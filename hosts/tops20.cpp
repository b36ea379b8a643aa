// TOPS-20 hosts. A listing line holds a size, a date word, a time word and
// the name, which runs to the end of the line. Sizes may be right-aligned,
// so lines can begin with spaces; the date and name columns are learned
// from the first entry line. The layout marks no directories: every entry
// is a file. Paths are opaque.
//
//     12 12-Jan-95 10:11:12 LOGIN.CMD.3
#include <string.h>

#include "frame/sys.h"
#include "store/store.h"
#include "store/text.h"

namespace {

// The end of the word at p: the first space, or the end of the line.
const char *SysTops20WordEnd(const char *p, const char *lineEnd) { return SysFindChar(p, lineEnd, ' '); }

// The end of the date text at p: the word there, the spaces after it
// (kept as they stand) and the next word.
const char *SysTops20DateEnd(const char *p, const char *lineEnd) {
    const char *second = SysSkipChar(SysTops20WordEnd(p, lineEnd), lineEnd, ' ');
    return SysTops20WordEnd(second, lineEnd);
}

// The text at col of a line, or the line's end when the line is shorter.
const char *SysTops20At(const SysLine &line, int col) {
    size_t c = col > 0 ? static_cast<size_t>(col) : 0;
    return c < line.Length() ? line.begin + c : line.end;
}

// Adds a file entry; a size field that is not a number gives
// SYS_SIZE_NONE.
void SysTops20AddEntry(int list, const SysLine &line, const char *size, const char *sizeEnd, const char *date,
                       const char *dateEnd, const char *name) {
    SysNewEntry entry;
    entry.list = list;
    entry.raw = line.begin;
    entry.rawLen = line.Length();
    entry.type = SYS_TYPE_FILE;
    entry.size = SysParseNumber(size, static_cast<size_t>(sizeEnd - size)).value;
    entry.date = date;
    entry.dateLen = static_cast<size_t>(dateEnd - date);
    entry.name = name;
    entry.nameLen = static_cast<size_t>(line.end - name);
    SysEntryAdd(entry);
}

// Reads lines until one gives an entry, adds it and returns the start of
// the next line (end when none does). The size of the first entry is the
// leading spaces and the digits that begin word 1; the date is word 2, the
// spaces after it and word 3; the name is the rest of the line after the
// spaces that follow.
const char *SysTops20FirstEntry(int list, const char *text, const char *end, SysColumns *columns) {
    SysLine line;
    while (SysTakeLine(&text, end, &line)) {
        *columns = SysColumns();
        const char *p = SysSkipChar(line.begin, line.end, ' ');
        const char *sizeEnd = SysSkipDigits(p, line.end);
        p = SysSkipChar(SysTops20WordEnd(sizeEnd, line.end), line.end, ' ');
        const char *date = p;
        const char *dateEnd = SysTops20DateEnd(date, line.end);
        const char *name = SysSkipChar(dateEnd, line.end, ' ');
        if (name == line.end) continue;
        columns->dateCol = static_cast<int32_t>(date - line.begin);
        columns->nameCol = static_cast<int32_t>(name - line.begin);
        SysTops20AddEntry(list, line, line.begin, sizeEnd, date, dateEnd, name);
        return text;
    }
    return end;
}

// Reads every line of [pos, end) at the first entry's columns. The size is
// found afresh on each line (the spaces from the start and the whole word
// after them, which must be all digits), so sizes of any width are read;
// the date and the name stand at the learned columns.
int SysTops20RestEntries(int list, const char *pos, const char *end, int, int sizeCol, int nameCol, int dateCol) {
    SysLine line;
    while (SysTakeLine(&pos, end, &line)) {
        const char *name = SysTops20At(line, nameCol);
        if (name == line.end) continue;
        const char *size = SysTops20At(line, sizeCol);
        const char *sizeEnd = SysTops20WordEnd(SysSkipChar(size, line.end, ' '), line.end);
        const char *date = SysTops20At(line, dateCol);
        SysTops20AddEntry(list, line, size, sizeEnd, date, SysTops20DateEnd(date, line.end), name);
    }
    return 1;
}

}  // namespace

int SysTops20Handler(SysId, int list, SysOp op, char *text, char *text2, unsigned len) {
    switch (op) {
        case SYSOP_LISTADD:
        case SYSOP_LISTOPEN: {
            const char *end = text + len;
            SysColumns columns;
            const char *pos = SysTops20FirstEntry(list, text, end, &columns);
            if (pos < end) {
                SysTops20RestEntries(list, pos, end, columns.attrCol, columns.sizeCol, columns.nameCol,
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
