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

// The date text at p: a word, the spaces after it and the next word.
const char *DateEnd(const char *p, const char *end) { return SkipWord(SkipSpaces(SkipWord(p, end), end), end); }

// Adds the entry unless its name (the word at or after namePos) is empty or
// its size field (spaces and a word) is not a number.
bool AddEntry(int list, const SysLine &line, unsigned char typeChar, const char *date, const char *dateEnd,
              const char *sizePos, const char *namePos) {
    const char *sizeEnd = SkipWord(SkipSpaces(sizePos, line.end), line.end);
    SysNumber size = SysParseNumber(sizePos, static_cast<size_t>(sizeEnd - sizePos));
    const char *name = SkipSpaces(namePos, line.end);
    const char *nameEnd = SkipWord(name, line.end);
    if (name == nameEnd || !size.valid) return false;
    SysNewEntry entry;
    entry.list = list;
    entry.raw = line.begin;
    entry.rawLen = line.Length();
    entry.type = typeChar == 'd' ? SYS_TYPE_DIR : SYS_TYPE_FILE;
    entry.date = date;
    entry.dateLen = static_cast<size_t>(dateEnd - date);
    entry.size = size.value;
    entry.name = name;
    entry.nameLen = static_cast<size_t>(nameEnd - name);
    SysEntryAdd(entry);
    return true;
}

// The first line that gives an entry sets the columns of the date, the
// attributes, the size field and the name.
const char *SysOs9FirstEntry(int list, const char *text, const char *end, SysColumns *columns) {
    SysLine line;
    while (SysTakeLine(&text, end, &line)) {
        const char *p = SkipSpaces(SkipWord(SkipSpaces(line.begin, line.end), line.end), line.end);
        columns->dateCol = Offset(p, line);
        const char *date = p;
        const char *dateEnd = DateEnd(p, line.end);
        p = SkipSpaces(dateEnd, line.end);
        columns->attrCol = Offset(p, line);
        unsigned char typeChar = At(p, line.end);
        p = SkipWord(SkipSpaces(SkipWord(p, line.end), line.end), line.end);  // attributes, sector
        columns->sizeCol = Offset(p, line);
        const char *size = p;
        p = SkipSpaces(SkipWord(SkipSpaces(p, line.end), line.end), line.end);
        columns->nameCol = Offset(p, line);
        if (AddEntry(list, line, typeChar, date, dateEnd, size, p)) return text;
    }
    return end;
}

int SysOs9RestEntries(int list, const char *pos, const char *end, int attrCol, int sizeCol, int nameCol,
                      int dateCol) {
    SysLine line;
    while (SysTakeLine(&pos, end, &line)) {
        const char *date = Column(line, dateCol);
        AddEntry(list, line, At(Column(line, attrCol), line.end), date, DateEnd(date, line.end),
                 Column(line, sizeCol), Column(line, nameCol));
    }
    return 1;
}

}  // namespace

int SysOs9Handler(SysId, int list, SysOp op, char *text, char *text2, unsigned len) {
    switch (op) {
        case SYSOP_LISTADD:
        case SYSOP_LISTOPEN: {
            const char *end = text + len;
            SysColumns columns;
            const char *rest = SysOs9FirstEntry(list, text, end, &columns);
            if (rest < end) {
                SysOs9RestEntries(list, rest, end, columns.attrCol, columns.sizeCol, columns.nameCol,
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
