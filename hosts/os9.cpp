// OS9 hosts: listings in columns learned from the first entry line, name
// lists, and the slash path rules. A line holds the owner, the date and
// time of the last change, the attributes (a leading 'd' for a directory),
// the sector, the size in bytes and the name. The size is found by
// skipping the spaces after the sector column, so right-aligned sizes of
// any width are read; title and rule lines give nothing because their size
// word is not a number.
//
//   Owner   Last modified    Attributes Sector Bytecount Name
//   -----   --------------   ---------- ------ --------- ----
//     0.0   95/01/12 10:11   d-ewrewr     2A       320 CMDS
//     0.0   95/01/12 10:11   ----r-wr     3B      1234 startup
#include "dates/timestamp.h"
#include "hosts/hosts.h"
#include "hosts/line_readers.h"
#include "hosts/line_shapes.h"
#include "hosts/pair.h"
#include "hosts/slash.h"
#include "store/store.h"
#include "store/text.h"

namespace {

// The date text at p: a word, the spaces after it and the next word.
const char *DateEnd(const char *p, const char *end) {
    return SysSkipWord(SysSkipSpaces(SysSkipWord(p, end), end), end);
}

// Adds the entry unless its name (the word at or after namePos) is empty or
// its size field (spaces and a word) is not a number.
bool AddEntry(SysList &list, const SysLine &line, unsigned char typeChar, const char *date, const char *dateEnd,
              const char *sizePos, const char *namePos) {
    const char *sizeEnd = SysSkipWord(SysSkipSpaces(sizePos, line.end), line.end);
    SysNumber size = SysParseNumber(sizePos, static_cast<size_t>(sizeEnd - sizePos));
    SysLine name = SysWordAt(SysSkipSpaces(namePos, line.end), line.end);
    if (name.Length() == 0 || !size.valid) return false;
    uint16_t type = typeChar == 'd' ? SYS_TYPE_DIR : SYS_TYPE_FILE;
    SysEntryAddLine(list, line, type, name, {date, dateEnd}, size.value);
    return true;
}

// Where the first entry line's date, attributes, size and name stand.
struct Os9Columns {
    int32_t dateCol = 0;
    int32_t attrCol = 0;
    int32_t sizeCol = 0;
    int32_t nameCol = 0;
};

// The first line that gives an entry sets the columns of the date, the
// attributes, the size field and the name.
const char *SysOs9FirstEntry(SysList &list, const char *text, const char *end, Os9Columns *columns) {
    SysLine line;
    while (SysTakeLine(&text, end, &line)) {
        const char *p = SysSkipSpaces(SysSkipWord(SysSkipSpaces(line.begin, line.end), line.end), line.end);
        columns->dateCol = SysLineOffset(line, p);
        const char *date = p;
        const char *dateEnd = DateEnd(p, line.end);
        p = SysSkipSpaces(dateEnd, line.end);
        columns->attrCol = SysLineOffset(line, p);
        unsigned char typeChar = SysCharAt(p, line.end);
        p = SysSkipWord(SysSkipSpaces(SysSkipWord(p, line.end), line.end), line.end);  // attributes, sector
        columns->sizeCol = SysLineOffset(line, p);
        const char *size = p;
        p = SysSkipSpaces(SysSkipWord(SysSkipSpaces(p, line.end), line.end), line.end);
        columns->nameCol = SysLineOffset(line, p);
        if (AddEntry(list, line, typeChar, date, dateEnd, size, p)) return text;
    }
    return nullptr;
}

void SysOs9RestEntries(SysList &list, const char *pos, const char *end, const Os9Columns &columns) {
    SysLine line;
    while (SysTakeLine(&pos, end, &line)) {
        const char *date = SysLineColumn(line, columns.dateCol);
        AddEntry(list, line, SysCharAt(SysLineColumn(line, columns.attrCol), line.end), date, DateEnd(date, line.end),
                 SysLineColumn(line, columns.sizeCol), SysLineColumn(line, columns.nameCol));
    }
}

}  // namespace

void SysOs9Parse(SysList &list, const SysListingText &in) {
    SysParseEntryPair(list, in.text, in.end, SysOs9FirstEntry, SysOs9RestEntries);
}

extern const SysHostOps kSysOs9Host = {
    SysOs9Parse, SysNameListParse, &kSysSlashParentPaths, SysReadOs9Timestamp, SysOs9ReadLine, SysOs9LineShape,
};
