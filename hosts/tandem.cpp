// Tandem hosts. A listing has one file per line in fixed columns: the
// name, the file code, the end-of-file size, the time of the last change
// (18 characters), the owner and the security string between double
// quotes. A line is an entry when a double quote stands at or after the
// column of the first entry line's security string; heading lines (the
// subvolume, the column titles) have none. Only the name and the date text
// are stored: the size, owner and security string are left to the line
// reader (tandem_facts.cpp). Paths are opaque.
//
//   LOGIN                 101            1234 12-Jan-95 10:11:12 100,255 "NUNU"
#include "dates/timestamp.h"
#include "hosts/hosts.h"
#include "hosts/line_readers.h"
#include "hosts/line_shapes.h"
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

// Where the first entry line's name and date stand, and from where a
// double quote makes a line an entry.
struct TandemColumns {
    int32_t nameCol = 0;
    int32_t dateCol = 0;
    int32_t quoteCol = 0;
};

// Reads lines until one gives an entry, adds it and returns the start of
// the next line (nullptr when none does). Only a double quote after the date
// text counts, so one inside the name, the file code, the size or the date
// does not make a heading line an entry.
const char *SysTandemFirstEntry(SysList &list, const char *text, const char *end, TandemColumns *columns) {
    SysLine line;
    while (SysTakeLine(&text, end, &line)) {
        *columns = TandemColumns();
        const char *name = SysSkipSpaces(line.begin, line.end);
        const char *nameEnd = SysSkipWord(name, line.end);
        const char *afterCode = SysTandemSkipWord(nameEnd, line.end);
        const char *date = SysSkipSpaces(SysTandemSkipWord(afterCode, line.end), line.end);
        const char *dateEnd = SysTandemDateEnd(date, line.end);
        const char *quote = SysFindChar(dateEnd, line.end, '"');
        columns->quoteCol = SysLineOffset(line, quote);
        columns->nameCol = SysLineOffset(line, name);
        columns->dateCol = SysLineOffset(line, date);
        if (quote == line.end) continue;
        SysEntryAddLine(list, line, SYS_TYPE_UNKNOWN, {name, nameEnd}, {date, dateEnd});
        return text;
    }
    return nullptr;
}

// Reads every line of [pos, end) at the first entry's columns. The name is
// the word at nameCol, empty when a space stands there; a double quote
// anywhere from quoteCol on makes the line an entry.
void SysTandemRestEntries(SysList &list, const char *pos, const char *end, const TandemColumns &columns) {
    SysLine line;
    while (SysTakeLine(&pos, end, &line)) {
        if (SysFindChar(SysLineColumn(line, columns.quoteCol), line.end, '"') == line.end) continue;
        SysLine name = SysWordAt(SysLineColumn(line, columns.nameCol), line.end);
        const char *date = SysLineColumn(line, columns.dateCol);
        SysEntryAddLine(list, line, SYS_TYPE_UNKNOWN, name, {date, SysTandemDateEnd(date, line.end)});
    }
}

}  // namespace

void SysTandemParse(SysList &list, const SysListingText &in) {
    SysParseEntryPair(list, in.text, in.end, SysTandemFirstEntry, SysTandemRestEntries);
}

extern const SysHostOps kSysTandemHost = {
    SysTandemParse,    SysNameListParse,   &kSysOpaqueCasePaths, SysReadDashedMonthTimestamp,
    SysTandemReadLine, SysTandemLineShape,
};
