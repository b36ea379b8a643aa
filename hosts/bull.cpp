// Bull hosts: listings in columns learned from the first entry line, name
// lists, and the slash path rules. A line holds the type and permission
// letters, three words that are not read, the date, one more word, and the
// name; a plain file's date takes two words, any other entry's one word
// with the spaces after it. Sizes are not stored (the line reader,
// bull_facts.cpp, reads them).
//
//   total 2
//   drwxr-x---  2 SMITH  512 12.01.95 10:11 DOCS
//   -rw-r-----  1 SMITH 1234 12.01.95 10:11 REPORT
#include "dates/timestamp.h"
#include "hosts/hosts.h"
#include "hosts/line_readers.h"
#include "hosts/line_shapes.h"
#include "hosts/pair.h"
#include "hosts/slash.h"
#include "store/store.h"
#include "store/text.h"

namespace {

// The end of the date text at p: its word and the spaces after it, and for
// a plain file ('-') the word after those spaces too.
const char *DateEnd(const char *p, const char *end, unsigned char typeChar) {
    p = SysSkipSpaces(SysSkipWord(p, end), end);
    return typeChar == '-' ? SysSkipWord(p, end) : p;
}

// Adds the entry unless its name (the word at or after p) is empty.
bool AddEntry(SysList &list, const SysLine &line, unsigned char typeChar, const char *date, const char *dateEnd,
              const char *namePos) {
    SysLine name = SysWordAt(SysSkipSpaces(namePos, line.end), line.end);
    if (name.Length() == 0) return false;
    uint16_t type = typeChar == 'd' ? SYS_TYPE_DIR : SYS_TYPE_FILE;
    SysEntryAddLine(list, line, type, name, {date, dateEnd});  // sizes are not read
    return true;
}

// Where the first entry line's type character, date and name word stand.
struct BullColumns {
    int32_t typeCol = 0;
    int32_t dateCol = 0;
    int32_t nameCol = 0;
};

// The first line that gives an entry sets the columns: where its type
// character, its date and the word before its name stand.
const char *SysBullFirstEntry(SysList &list, const char *text, const char *end, BullColumns *columns) {
    SysLine line;
    while (SysTakeLine(&text, end, &line)) {
        *columns = BullColumns();
        const char *p = SysSkipSpaces(line.begin, line.end);
        columns->typeCol = SysLineOffset(line, p);
        unsigned char typeChar = SysCharAt(p, line.end);
        for (int word = 0; word < 4; ++word) p = SysSkipSpaces(SysSkipWord(p, line.end), line.end);
        columns->dateCol = SysLineOffset(line, p);
        const char *date = p;
        const char *dateEnd = DateEnd(p, line.end, typeChar);
        // The word after the date is not read; the name follows it.
        p = SysSkipWord(SysSkipSpaces(dateEnd, line.end), line.end);
        columns->nameCol = SysLineOffset(line, p);
        if (AddEntry(list, line, typeChar, date, dateEnd, p)) return text;
    }
    return nullptr;
}

// Later lines are read at the first entry line's columns, whatever their
// word count.
void SysBullRestEntries(SysList &list, const char *pos, const char *end, const BullColumns &columns) {
    SysLine line;
    while (SysTakeLine(&pos, end, &line)) {
        unsigned char typeChar = SysCharAt(SysLineColumn(line, columns.typeCol), line.end);
        const char *date = SysLineColumn(line, columns.dateCol);
        const char *dateEnd = DateEnd(date, line.end, typeChar);
        AddEntry(list, line, typeChar, date, dateEnd, SysLineColumn(line, columns.nameCol));
    }
}

}  // namespace

void SysBullParse(SysList &list, const SysListingText &in) {
    SysParseEntryPair(list, in.text, in.end, SysBullFirstEntry, SysBullRestEntries);
}

extern const SysHostOps kSysBullHost = {
    SysBullParse, SysNameListParse, &kSysSlashParentPaths, SysReadBullTimestamp, SysBullReadLine, SysBullLineShape,
};
