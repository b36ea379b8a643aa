// The MVS listing parsers: data sets and members on IBM servers, data sets
// on Interlink servers.
//
//   WORK01  PO  USER.SOURCE            (data sets of the prefix USER.)
//   MIGRATED    USER.OLD
//   PROG1     01.02 95/01/12 95/02/03 10:30   40   38    0 USER1   (members)
//   USER.SOURCE  WORK01  PO            (Interlink)
#include "hosts/mvs_list.h"

#include "store/text.h"

namespace {

// The type that the organisation code at codeCol gives, or SYS_TYPE_UNKNOWN
// when no code stands there (a column outside the line included). Only one
// or two characters are looked at, so PO-E reads as PO.
uint16_t SysMvsCodeType(const SysLine &line, int codeCol, bool interlink) {
    if (codeCol < 0 || static_cast<size_t>(codeCol) >= line.Length()) return SYS_TYPE_UNKNOWN;
    const char *code = line.begin + codeCol;
    char next = code + 1 < line.end ? code[1] : '\0';
    if (*code == 'B') return SYS_TYPE_DIR;
    if (*code == 'P' && next == 'O') return SYS_TYPE_DIR;
    if (*code == '*' && interlink) return SYS_TYPE_FILE;
    if (*code == 'A') return SYS_TYPE_FILE;
    if (*code == 'P' && next == 'S') return SYS_TYPE_FILE;
    return SYS_TYPE_UNKNOWN;
}

// A migrated data set's line begins with MIGRAT in any case (Migrated).
bool SysMvsIsMigrated(const SysLine &line) {
    return line.Length() >= 6 && SysStrNICmp(line.begin, "MIGRAT", 6) == 0;
}

// The start of the text at column col of the line, or its end when the line
// is shorter.
const char *SysMvsAt(const SysLine &line, int col) {
    if (col <= 0) return line.begin;
    return static_cast<size_t>(col) < line.Length() ? line.begin + col : line.end;
}

void SysMvsAdd(int list, const SysLine &line, const char *name, const char *nameEnd, uint16_t type) {
    SysNewEntry entry;
    entry.list = list;
    entry.raw = line.begin;
    entry.rawLen = line.Length();
    entry.type = type;
    entry.name = name;
    entry.nameLen = static_cast<size_t>(nameEnd - name);
    SysEntryAdd(entry);  // a lost entry still counts as read
}

// The type of a data-set line whose name is [name, nameEnd) and whose code
// stands at codeCol, or SYS_TYPE_UNKNOWN when the line gives no entry. A
// migrated data set is a file whatever its name, an empty one included.
uint16_t SysMvsDataSetType(const SysLine &line, const char *name, const char *nameEnd, int codeCol) {
    if (SysMvsIsMigrated(line)) return SYS_TYPE_FILE;
    if (name == nameEnd) return SYS_TYPE_UNKNOWN;
    return SysMvsCodeType(line, codeCol, false);
}

}  // namespace

// The data-set name is the line's last word; its organisation code stands
// four columns before it. A heading line has some other letter there.
const char *SysMvsDataSetFirstEntry(int list, const char *text, const char *end, SysColumns *columns) {
    *columns = SysColumns();
    SysLine line;
    while (SysTakeLine(&text, end, &line)) {
        const char *name = line.end;
        while (name > line.begin && name[-1] != ' ') --name;  // a trailing space leaves it empty
        int nameCol = static_cast<int>(name - line.begin);
        int codeCol = nameCol - 4;
        uint16_t type = SysMvsDataSetType(line, name, line.end, codeCol);
        if (type == SYS_TYPE_UNKNOWN) continue;
        SysMvsAdd(list, line, name, line.end, type);
        columns->attrCol = codeCol;
        columns->nameCol = nameCol;
        return text;
    }
    return end;
}

// Later lines are read at the first entry's columns: the name runs from the
// name column to its first space.
int SysMvsDataSetRestEntries(int list, const char *pos, const char *end, int codeCol, int nameCol) {
    SysLine line;
    while (SysTakeLine(&pos, end, &line)) {
        const char *name = SysMvsAt(line, nameCol);
        const char *nameEnd = SysFindChar(name, line.end, ' ');
        uint16_t type = SysMvsDataSetType(line, name, nameEnd, codeCol);
        if (type != SYS_TYPE_UNKNOWN) SysMvsAdd(list, line, name, nameEnd, type);
    }
    return 1;
}

// A member is named by the line's first word from column 0; a line that
// begins with a space (a heading) gives nothing.
static bool SysMvsMemberLine(int list, const SysLine &line, int nameCol) {
    const char *name = SysMvsAt(line, nameCol);
    const char *nameEnd = SysFindChar(name, line.end, ' ');
    if (name == nameEnd) return false;
    SysMvsAdd(list, line, name, nameEnd, SYS_TYPE_FILE);
    return true;
}

const char *SysMvsMemberFirstEntry(int list, const char *text, const char *end, SysColumns *columns) {
    *columns = SysColumns();  // the name column is 0
    SysLine line;
    while (SysTakeLine(&text, end, &line)) {
        if (SysMvsMemberLine(list, line, 0)) return text;
    }
    return end;
}

int SysMvsMemberRestEntries(int list, const char *pos, const char *end, int nameCol) {
    SysLine line;
    while (SysTakeLine(&pos, end, &line)) SysMvsMemberLine(list, line, nameCol);
    return 1;
}

// The name of an Interlink line: its first word without the first offset
// characters (the directory prefix). A first word no longer than the prefix
// gives an empty name rather than one taken from the volume column.
static void SysMvsInterlinkName(const SysLine &line, size_t offset, const char **name, const char **nameEnd) {
    *nameEnd = SysFindChar(line.begin, line.end, ' ');
    size_t wordLen = static_cast<size_t>(*nameEnd - line.begin);
    *name = line.begin + (offset < wordLen ? offset : wordLen);
}

// The code column follows the first word; a six-character word there is a
// volume serial (or MIGRAT), and the code is the word after it.
const char *SysMvsInterlinkFirstEntry(int list, const char *dirPath, const char *text, const char *end,
                                      SysColumns *columns) {
    *columns = SysColumns();
    size_t pathLen = 0;
    while (dirPath[pathLen] != '\0') ++pathLen;
    size_t offset = pathLen > 0 && dirPath[pathLen - 1] == '.' ? pathLen : 0;
    SysLine line;
    while (SysTakeLine(&text, end, &line)) {
        const char *word1End = SysFindChar(line.begin, line.end, ' ');
        const char *code = SysSkipChar(word1End, line.end, ' ');
        const char *codeEnd = SysFindChar(code, line.end, ' ');
        if (codeEnd - code == 6) {
            code = SysSkipChar(codeEnd, line.end, ' ');
            codeEnd = SysFindChar(code, line.end, ' ');
        }
        if (code == codeEnd) continue;
        int codeCol = static_cast<int>(code - line.begin);
        uint16_t type = SysMvsCodeType(line, codeCol, true);
        if (type == SYS_TYPE_UNKNOWN) continue;
        const char *name;
        const char *nameEnd;
        SysMvsInterlinkName(line, offset, &name, &nameEnd);
        SysMvsAdd(list, line, name, nameEnd, type);
        columns->attrCol = codeCol;
        columns->nameCol = static_cast<int>(offset);
        return text;
    }
    return end;
}

// Later lines take their code from the first entry's code column; a space or
// the end of the line there is no code.
int SysMvsInterlinkRestEntries(int list, const char *pos, const char *end, int codeCol, int nameCol) {
    size_t offset = nameCol > 0 ? static_cast<size_t>(nameCol) : 0;
    SysLine line;
    while (SysTakeLine(&pos, end, &line)) {
        uint16_t type = SysMvsCodeType(line, codeCol, true);
        if (type == SYS_TYPE_UNKNOWN) continue;
        const char *name;
        const char *nameEnd;
        SysMvsInterlinkName(line, offset, &name, &nameEnd);
        SysMvsAdd(list, line, name, nameEnd, type);
    }
    return 1;
}
