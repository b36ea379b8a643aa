// The form of a listing judged by the shape of its lines: each host's shape
// test (its record's shape, hosts/host.h) is run over the first non-blank
// lines, and the form whose test passes on the largest share of them names
// the text.
// Internal: the DLL's export table stays as it is.
#pragma once

#include <stddef.h>

#include "hosts/line_shape.h"
#include "zrftpsn.h"

namespace zrsys {

// Non-blank lines read: enough to tell the forms apart, few enough that a
// long listing costs no more than a short one.
constexpr int kSysShapeLinesRead = 400;
// Room for the forms that identification tries: at least the host table's
// rows with an identification place (a test holds the table to it).
constexpr int kSysMostForms = 32;

struct SysListingForm {
    SysId id = SYS_OTHER;  // SYS_OTHER with passed 0 when no form was recognised
    int lines = 0;         // the non-blank lines read
    int passed = 0;        // of them, the lines of id's shape, headings and totals included
};

// The form of [text, text + len): the id whose shape test passes on the
// largest share of the non-blank lines read, where that share is more than
// half of them and one line at least is an entry line. Where forms tie,
// the one whose parser gives the most entries of those lines, then the
// first in the host table's identification order. A null or blank text, or one that no form
// has, gives SYS_OTHER with passed 0.
SysListingForm SysIdentifyListingForm(const char *text, size_t len);

// The entries that id's parser makes of [text, end), in a listing of its
// own that no handle names.
size_t SysParsedEntries(SysId id, const char *text, const char *end);

// Whether id's parser reads [text, text + len): of the non-blank lines
// identification reads, the entries it makes and the headings and totals
// its shape test knows make up at least half (half, so that a host whose
// entry takes two lines, a VMS name on a line of its own, still counts). A
// null text or one without a non-blank line gives true: there is nothing
// to read. An id without a parser gives false for any other text.
bool SysParserReads(SysId id, const char *text, size_t len);

// The non-blank lines of [text, text + len), and of them those that id's
// shape test takes for a heading, total or trailer its host sends.
struct SysLineCounts {
    size_t lines = 0;
    size_t extras = 0;
};
SysLineCounts SysCountListingLines(SysId id, const char *text, size_t len);

// The same counts taken while a parse goes through the text: told of each
// entry stored from it (SysCountEntryLine), the count passes over the lines
// before that entry's line, testing each, and tests the entry's own line
// by the host's cheaper entry-line shape. Where the host has none, or an
// entry's raw text does not lie within one line of the text, the lines
// are left for SysFinishLineCount to test as SysCountListingLines does, so
// the counts come out the same.
struct SysLineCount {
    SysLineShape shape = nullptr;
    SysLineShape entryShape = nullptr;
    const char *pos = nullptr;  // the first line not counted yet
    const char *end = nullptr;
    SysLineCounts counts;
    // Whether the lines counted so far hold a NUL: a parser that ends the
    // reply there needs no search of its own through the whole text.
    bool sawNul = false;
};
SysLineCount SysStartLineCount(SysId id, const char *text, size_t len);
// An entry was stored from [raw, raw + rawLen), whose line ends at lineEnd
// where its parser knows it (else nullptr); the store's entryStored.
void SysCountEntryLine(void *count, const char *raw, size_t rawLen, const char *lineEnd);
// The counts of the whole text, the lines after the last entry counted.
SysLineCounts SysFinishLineCount(SysLineCount &count);

}  // namespace zrsys
