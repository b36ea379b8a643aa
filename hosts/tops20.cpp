// TOPS-20 hosts. A listing line holds a size, a date word, a time word and
// the name, which runs to the end of the line. Sizes may be right-aligned,
// so lines can begin with spaces; the date and name columns are learned
// from the first entry line. The layout marks no directories: every entry
// is a file. Paths are opaque.
//
//     12 12-Jan-95 10:11:12 LOGIN.CMD.3
#include "dates/timestamp.h"
#include "hosts/hosts.h"
#include "hosts/line_readers.h"
#include "hosts/line_shapes.h"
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
void SysTops20AddEntry(SysList &list, const SysLine &line, const char *size, const char *sizeEnd, const char *date,
                       const char *dateEnd, const char *name) {
    uint64_t bytes = SysParseNumber(size, static_cast<size_t>(sizeEnd - size)).value;
    SysEntryAddLine(list, line, SYS_TYPE_FILE, {name, line.end}, {date, dateEnd}, bytes);
}

// Where the first entry line's date and name stand; the size is found
// afresh from the start of each line.
struct Tops20Columns {
    int32_t dateCol = 0;
    int32_t nameCol = 0;
};

// Reads lines until one gives an entry, adds it and returns the start of
// the next line (nullptr when none does). The size of the first entry is the
// leading spaces and the digits that begin word 1; the date is word 2, the
// spaces after it and word 3; the name is the rest of the line after the
// spaces that follow.
const char *SysTops20FirstEntry(SysList &list, const char *text, const char *end, Tops20Columns *columns) {
    SysLine line;
    while (SysTakeLine(&text, end, &line)) {
        *columns = Tops20Columns();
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
    return nullptr;
}

// Reads every line of [pos, end) at the first entry's columns. The size is
// found afresh on each line (the spaces from the start and the whole word
// after them, which must be all digits), so sizes of any width are read;
// the date and the name stand at the learned columns.
void SysTops20RestEntries(SysList &list, const char *pos, const char *end, const Tops20Columns &columns) {
    SysLine line;
    while (SysTakeLine(&pos, end, &line)) {
        const char *name = SysLineColumn(line, columns.nameCol);
        if (name == line.end) continue;
        const char *size = line.begin;
        const char *sizeEnd = SysSkipWord(SysSkipSpaces(size, line.end), line.end);
        const char *date = SysLineColumn(line, columns.dateCol);
        SysTops20AddEntry(list, line, size, sizeEnd, date, SysTops20DateEnd(date, line.end), name);
    }
}

}  // namespace

void SysTops20Parse(SysList &list, const SysListingText &in) {
    SysParseEntryPair(list, in.text, in.end, SysTops20FirstEntry, SysTops20RestEntries);
}

extern const SysHostOps kSysTops20Host = {
    SysTops20Parse,    SysNameListParse,   &kSysOpaqueCasePaths, SysReadDashedMonthTimestamp,
    SysTops20ReadLine, SysTops20LineShape,
};
