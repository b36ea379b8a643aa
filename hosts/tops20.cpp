// TOPS-20 hosts. A listing line holds a size, a date word, a time word and
// the name, which runs to the end of the line. Sizes may be right-aligned,
// so lines can begin with spaces; the date and name columns are learned
// from the first entry line. The layout marks no directories: every entry
// is a file. Paths are opaque.
//
//     12 12-Jan-95 10:11:12 LOGIN.CMD.3
#include "frame/sys.h"
#include "hosts/opaque.h"
#include "hosts/pair.h"
#include "store/store.h"
#include "store/text.h"

namespace {

// The end of the date text at p: the word there, the spaces after it
// (kept as they stand) and the next word.
const char *SysTops20DateEnd(const char *p, const char *lineEnd) {
    const char *second = SysSkipSpaces(SysSkipWord(p, lineEnd), lineEnd);
    return SysSkipWord(second, lineEnd);
}

// Adds a file entry; a size field that is not a number gives
// SYS_SIZE_NONE.
void SysTops20AddEntry(int list, const SysLine &line, const char *size, const char *sizeEnd, const char *date,
                       const char *dateEnd, const char *name) {
    uint64_t bytes = SysParseNumber(size, static_cast<size_t>(sizeEnd - size)).value;
    SysEntryAddLine(list, line, SYS_TYPE_FILE, {name, line.end}, {date, dateEnd}, bytes);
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
        const char *p = SysSkipSpaces(line.begin, line.end);
        const char *sizeEnd = SysSkipDigits(p, line.end);
        p = SysSkipSpaces(SysSkipWord(sizeEnd, line.end), line.end);
        const char *date = p;
        const char *dateEnd = SysTops20DateEnd(date, line.end);
        const char *name = SysSkipSpaces(dateEnd, line.end);
        if (name == line.end) continue;
        columns->dateCol = SysLineOffset(line, date);
        columns->nameCol = SysLineOffset(line, name);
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
        const char *name = SysLineColumn(line, nameCol);
        if (name == line.end) continue;
        const char *size = SysLineColumn(line, sizeCol);
        const char *sizeEnd = SysSkipWord(SysSkipSpaces(size, line.end), line.end);
        const char *date = SysLineColumn(line, dateCol);
        SysTops20AddEntry(list, line, size, sizeEnd, date, SysTops20DateEnd(date, line.end), name);
    }
    return 1;
}

}  // namespace

int SysTops20Handler(SysId, int list, SysOp op, char *text, char *text2, unsigned len) {
    switch (op) {
        case SYSOP_LISTADD:
        case SYSOP_LISTOPEN:
            return SysParseEntryPair(list, text, text + len, SysTops20FirstEntry, SysTops20RestEntries);
        case SYSOP_NAMELIST: SysNameListParse(list, text, text + len); return 1;
        // NOLINTNEXTLINE(bugprone-branch-clone): two answers that agree for reasons of their own
        case SYSOP_ISCASE: return 1;                       // names are reported as case-sensitive
        case SYSOP_ISROOT: return 1;                       // every path counts as the root
        default: return SysOpaquePathOp(op, text, text2);  // else 0: no parent name, no wildcard
    }
}
