// OS/2 hosts. A line holds a right-aligned size, an attribute word that may
// be missing ("DIR" for a directory), a date and a time, and the name, which
// runs to the end of the line. The first entry line fixes where the
// attribute field, the date and the name stand.
//
//          0           DIR   01-15-96   10:30  SUBDIR
//       1234      A          01-15-96   10:30  READ ME.TXT
//        987                 01-16-96   09:05  NOTES
#include "frame/sys.h"
#include "hosts/backslash.h"
#include "hosts/marker.h"
#include "hosts/pair.h"
#include "store/store.h"
#include "store/text.h"

namespace {

// A run of characters within one line.
using Field = SysLine;

// The date text at p: a word, the spaces after it as they stand, a word.
Field DateAt(const char *p, const char *lineEnd) {
    Field day = SysWordAt(p, lineEnd);
    return {p, SysWordAt(SysSkipSpaces(day.end, lineEnd), lineEnd).end};
}

// The attribute field marks a directory when, after its spaces, it begins
// with "DIR" in any case.
SysMarkedVerdict AddEntry(int list, const SysLine &line, Field sizeField, Field attrField, Field date, Field name) {
    return SysAddMarkedEntry(list, line, SysHasDirMarker(attrField, "DIR", 3), sizeField, date, name);
}

// Finds the first line that is accepted and learns its columns: after the
// size word (the attribute field), where the name and the date begin. An
// attribute word is only looked for where no digit follows the size, so a
// line without one has its date right after the size's spaces.
const char *SysOs2FirstEntry(int list, const char *text, const char *end, SysColumns *columns) {
    SysLine line;
    while (SysTakeLine(&text, end, &line)) {
        *columns = SysColumns{};
        Field sizeField = SysSpacedWordAt(line.begin, line.end);
        const char *p = SysSkipSpaces(sizeField.end, line.end);
        if (p < line.end && !SysIsDigit(static_cast<unsigned char>(*p))) {
            p = SysSkipSpaces(SysSkipWord(p, line.end), line.end);
        }
        Field attrField{sizeField.end, p};
        Field date = DateAt(p, line.end);
        Field name{SysSkipSpaces(date.end, line.end), line.end};
        columns->attrCol = SysLineOffset(line, sizeField.end);
        columns->nameCol = SysLineOffset(line, name.begin);
        columns->dateCol = SysLineOffset(line, date.begin);
        if (name.Length() == 0) continue;
        if (AddEntry(list, line, sizeField, attrField, date, name) != SysMarkedVerdict::Rejected) return text;
    }
    return end;
}

// The lines after the first entry. Size and attribute fields are found by
// skipping spaces from their columns, so sizes of any width are read; the
// date and the name are taken at the first entry's columns.
int SysOs2RestEntries(int list, const char *text, const char *end, int attrCol, int sizeCol, int nameCol, int dateCol) {
    SysLine line;
    while (SysTakeLine(&text, end, &line)) {
        Field sizeField = SysSpacedWordAt(SysLineColumn(line, sizeCol), line.end);
        Field attrField = SysSpacedWordAt(SysLineColumn(line, attrCol), line.end);
        Field date = DateAt(SysLineColumn(line, dateCol), line.end);
        Field name{SysLineColumn(line, nameCol), line.end};
        if (name.Length() != 0) AddEntry(list, line, sizeField, attrField, date, name);
    }
    return 1;
}

}  // namespace

int SysOs2Handler(SysId, int list, SysOp op, char *text, char *text2, unsigned len) {
    switch (op) {
        case SYSOP_LISTADD:
        case SYSOP_LISTOPEN: return SysParseEntryPair(list, text, text + len, SysOs2FirstEntry, SysOs2RestEntries);
        case SYSOP_NAMELIST: SysNameListParse(list, text, text + len); return 1;
        default: return SysBackslashPathOp(op, text, text2, len);
    }
}
