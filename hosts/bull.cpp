// Bull hosts: listings in columns learned from the first entry line, name
// lists, and the slash path rules. A line holds the type and permission
// letters, three words that are not read, the date, one more word, and the
// name; a plain file's date takes two words, any other entry's one word
// with the spaces after it. Sizes are not read.
//
//   total 2
//   drwxr-x---  2 SMITH  512 12.01.95 10:11 DOCS
//   -rw-r-----  1 SMITH 1234 12.01.95 10:11 REPORT
#include <string.h>

#include "frame/sys.h"
#include "hosts/slash.h"
#include "store/store.h"
#include "store/text.h"

namespace {

const char *SkipSpaces(const char *p, const char *end) { return SysSkipChar(p, end, ' '); }
const char *SkipWord(const char *p, const char *end) { return SysFindChar(p, end, ' '); }

unsigned char At(const char *p, const char *end) { return p < end ? static_cast<unsigned char>(*p) : 0; }

// A position `col` characters into the line, not beyond its end.
const char *Column(const SysLine &line, int col) {
    if (col <= 0) return line.begin;
    return static_cast<size_t>(col) < line.Length() ? line.begin + col : line.end;
}

int Offset(const char *p, const SysLine &line) { return static_cast<int>(p - line.begin); }

// The end of the date text at p: its word and the spaces after it, and for
// a plain file ('-') the word after those spaces too.
const char *DateEnd(const char *p, const char *end, unsigned char typeChar) {
    p = SkipSpaces(SkipWord(p, end), end);
    return typeChar == '-' ? SkipWord(p, end) : p;
}

// Adds the entry unless its name (the word at or after p) is empty.
bool AddEntry(int list, const SysLine &line, unsigned char typeChar, const char *date, const char *dateEnd,
              const char *namePos) {
    const char *name = SkipSpaces(namePos, line.end);
    const char *nameEnd = SkipWord(name, line.end);
    if (name == nameEnd) return false;
    SysNewEntry entry;
    entry.list = list;
    entry.raw = line.begin;
    entry.rawLen = line.Length();
    entry.type = typeChar == 'd' ? SYS_TYPE_DIR : SYS_TYPE_FILE;
    entry.date = date;
    entry.dateLen = static_cast<size_t>(dateEnd - date);
    entry.size = 0;
    entry.name = name;
    entry.nameLen = static_cast<size_t>(nameEnd - name);
    SysEntryAdd(entry);
    return true;
}

// The first line that gives an entry sets the columns: where its type
// character, its date and the word before its name stand.
const char *SysBullFirstEntry(int list, const char *text, const char *end, SysColumns *columns) {
    SysLine line;
    while (SysTakeLine(&text, end, &line)) {
        *columns = SysColumns();
        const char *p = SkipSpaces(line.begin, line.end);
        columns->attrCol = Offset(p, line);
        unsigned char typeChar = At(p, line.end);
        for (int word = 0; word < 4; ++word) p = SkipSpaces(SkipWord(p, line.end), line.end);
        columns->dateCol = Offset(p, line);
        const char *date = p;
        const char *dateEnd = DateEnd(p, line.end, typeChar);
        // The word after the date is not read; the name follows it.
        p = SkipWord(SkipSpaces(dateEnd, line.end), line.end);
        columns->nameCol = Offset(p, line);
        if (AddEntry(list, line, typeChar, date, dateEnd, p)) return text;
    }
    return end;
}

// Later lines are read at the first entry line's columns, whatever their
// word count.
int SysBullRestEntries(int list, const char *pos, const char *end, int attrCol, int, int nameCol, int dateCol) {
    SysLine line;
    while (SysTakeLine(&pos, end, &line)) {
        unsigned char typeChar = At(Column(line, attrCol), line.end);
        const char *date = Column(line, dateCol);
        const char *dateEnd = DateEnd(date, line.end, typeChar);
        AddEntry(list, line, typeChar, date, dateEnd, Column(line, nameCol));
    }
    return 1;
}

}  // namespace

int SysBullHandler(SysId, int list, SysOp op, char *text, char *text2, unsigned len) {
    switch (op) {
        case SYSOP_LISTADD:
        case SYSOP_LISTOPEN: {
            const char *end = text + len;
            SysColumns columns;
            const char *rest = SysBullFirstEntry(list, text, end, &columns);
            if (rest < end) {
                SysBullRestEntries(list, rest, end, columns.attrCol, columns.sizeCol, columns.nameCol,
                                   columns.dateCol);
            }
            return 1;
        }
        case SYSOP_NAMELIST: SysNameListParse(list, text, text + len); return 1;
        case SYSOP_CATTAIL: return SysSlashCatTail(text, text2);
        case SYSOP_CUTTAIL: return SysSlashCutTail(text, text2);
        case SYSOP_DIRCLIPNAME: SysSlashClipName(text, text2, static_cast<int>(len)); return 1;
        case SYSOP_DIRNAME: strcpy(text2, text); return 1;
        case SYSOP_ISDIRUP: return strcmp(text, "..") == 0;
        default: return 0;  // not case-sensitive, no root, no wildcard
    }
}
