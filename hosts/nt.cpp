// Windows NT hosts. Servers that list in the MS-DOS style (ids 300 and 301)
// write a date and a time, a size or "<DIR>", and the name; the others list
// in Unix-style columns, read by the column listing parser.
//
//   01-15-96  10:30AM                 1234 README.TXT
//   01-02-96  11:00AM       <DIR>          Program Files
//   -rwxrwxrwx   1 owner    group        1234 Jan 15 10:30 README.TXT
//
// In the MS-DOS style the first entry line fixes where the size field and
// the name stand; every name runs to the end of its line, spaces included.
// IIS groups the digits of a size by its locale:
//
//   02-14-98  04:40PM                9,730 sales.xls
#include "dates/timestamp.h"
#include "hosts/backslash.h"
#include "hosts/column.h"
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

// The date text after the spaces at p: a word, the spaces after it as
// they stand, and the next word.
Field DateAt(const char *p, const char *lineEnd) {
    Field day = SysWordAt(SysSkipSpaces(p, lineEnd), lineEnd);
    return {day.begin, SysWordAt(SysSkipSpaces(day.end, lineEnd), lineEnd).end};
}

// The size field holds "<DIR>" (in any case) in place of a directory's
// size, or the size, its digits grouped or not. Both readings of the field
// pass its leading spaces, so they are passed once here.
SysMarkedVerdict AddEntry(SysList &list, const SysLine &line, Field date, Field sizeField, Field name) {
    Field size{SysSkipSpaces(sizeField.begin, sizeField.end), sizeField.end};
    return SysAddMarkedEntry(list, line, SysHasDirMarker(size, "<DIR>", 5), size, date, name, SysParseGroupedNumber);
}

// Where the first entry line's size field and name stand; the date always
// stands first.
struct NtDosColumns {
    int32_t sizeCol = 0;
    int32_t nameCol = 0;
};

// Finds the first accepted line and learns from it where the size field
// (right after the date) and the name begin; the date is always read from
// the start of a line.
const char *SysNtDosFirstEntry(SysList &list, const char *text, const char *end, NtDosColumns *columns) {
    SysLine line;
    while (SysTakeLine(&text, end, &line)) {
        *columns = NtDosColumns();
        Field date = DateAt(line.begin, line.end);
        Field sizeField = SysSpacedWordAt(date.end, line.end);
        Field name{SysSkipSpaces(sizeField.end, line.end), line.end};
        columns->sizeCol = SysLineOffset(line, date.end);
        columns->nameCol = SysLineOffset(line, name.begin);
        if (name.Length() == 0) continue;
        if (AddEntry(list, line, date, sizeField, name) != SysMarkedVerdict::Rejected) return text;
    }
    return nullptr;
}

// The lines after the first entry, read at its columns.
void SysNtDosRestEntries(SysList &list, const char *text, const char *end, const NtDosColumns &columns) {
    SysLine line;
    while (SysTakeLine(&text, end, &line)) {
        Field date = DateAt(line.begin, line.end);
        Field sizeField = SysSpacedWordAt(SysLineColumn(line, columns.sizeCol), line.end);
        Field name{SysLineColumn(line, columns.nameCol), line.end};
        if (name.Length() != 0) AddEntry(list, line, date, sizeField, name);
    }
}

}  // namespace

void SysNtParse(SysList &list, const SysListingText &in) {
    SysParseEntryPair(list, in, SysColumnFirstEntry, SysColumnRestEntries);
}

void SysNtDosParse(SysList &list, const SysListingText &in) {
    SysParseEntryPair(list, in, SysNtDosFirstEntry, SysNtDosRestEntries);
}

extern const SysHostOps kSysNtHost = {
    SysNtParse, SysNameListParse, &kSysBackslashPaths, SysReadLsTimestamp, SysUnixReadLine, SysNtUnixLineShape,
};
extern const SysHostOps kSysNtDosHost = {
    SysNtDosParse, SysNameListParse, &kSysBackslashPaths, SysReadDosTimestamp, SysNtReadLine, SysNtDosLineShape,
};
