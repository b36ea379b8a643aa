// OS/2 hosts. A line holds a right-aligned size, an attribute word that may
// be missing ("DIR" for a directory), a date and a time, and the name, which
// runs to the end of the line. The first entry line fixes where the
// attribute field, the date and the name stand.
//
//          0           DIR   01-15-96   10:30  SUBDIR
//       1234      A          01-15-96   10:30  READ ME.TXT
//        987                 01-16-96   09:05  NOTES
#include "dates/timestamp.h"
#include "hosts/backslash.h"
#include "hosts/hosts.h"
#include "hosts/line_readers.h"
#include "hosts/line_shapes.h"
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
SysMarkedVerdict AddEntry(SysList &list, const SysLine &line, Field sizeField, Field attrField, Field date,
                          Field name) {
    return SysAddMarkedEntry(list, line, SysHasDirMarker(attrField, "DIR", 3), sizeField, date, name);
}

// Where the first entry line's attribute field, date and name stand; the
// size always stands first.
struct Os2Columns {
    int32_t attrCol = 0;
    int32_t dateCol = 0;
    int32_t nameCol = 0;
};

// Finds the first line that is accepted and learns its columns: after the
// size word (the attribute field), where the name and the date begin. An
// attribute word is only looked for where no digit follows the size, so a
// line without one has its date right after the size's spaces.
const char *SysOs2FirstEntry(SysList &list, const char *text, const char *end, Os2Columns *columns) {
    SysLine line;
    while (SysTakeLine(&text, end, &line)) {
        *columns = Os2Columns();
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
    return nullptr;
}

// The lines after the first entry. Size and attribute fields are found by
// skipping spaces from their columns, so sizes of any width are read; the
// date and the name are taken at the first entry's columns.
void SysOs2RestEntries(SysList &list, const char *text, const char *end, const Os2Columns &columns) {
    SysLine line;
    while (SysTakeLine(&text, end, &line)) {
        Field sizeField = SysSpacedWordAt(line.begin, line.end);
        Field attrField = SysSpacedWordAt(SysLineColumn(line, columns.attrCol), line.end);
        Field date = DateAt(SysLineColumn(line, columns.dateCol), line.end);
        Field name{SysLineColumn(line, columns.nameCol), line.end};
        if (name.Length() != 0) AddEntry(list, line, sizeField, attrField, date, name);
    }
}

}  // namespace

void SysOs2Parse(SysList &list, const SysListingText &in) {
    SysParseEntryPair(list, in, SysOs2FirstEntry, SysOs2RestEntries);
}

extern const SysHostOps kSysOs2Host = {
    SysOs2Parse, SysNameListParse, &kSysBackslashPaths, SysReadOs2Timestamp, SysOs2ReadLine, SysOs2LineShape,
};
