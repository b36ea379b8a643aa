// OS/2 hosts. A line holds a right-aligned size, up to two attribute words
// ("DIR" for a directory, A, R, H, S), a date and a time, and the name,
// which runs to the end of the line. The first entry line fixes where the
// attribute field, the date and the name stand. Years after 1999 are
// counted from 1900 (103 is 2003).
//
//          0           DIR   01-15-96   10:30  SUBDIR
//       1234      A          01-15-96   10:30  READ ME.TXT
//        987                 01-16-96   09:05  NOTES
//      36611      A    04-23-103  10:57  file
//       1123 DIR  A    10-05-100  23:38  dir name
#include "dates/timestamp.h"
#include "hosts/backslash.h"
#include "hosts/hosts.h"
#include "hosts/line_readers.h"
#include "hosts/marker.h"
#include "hosts/pair.h"
#include "hosts/shape_scan.h"
#include "store/store.h"
#include "store/text.h"

namespace zrsys {

namespace {

// A run of characters within one line.
using Field = SysLine;

// The most attribute words a line shows: a directory may be marked both
// DIR and A.
constexpr int kMostAttributeWords = 2;

// The fields of one OS/2 line, as runs of it.
struct Os2Fields {
    Field size;        // the size word with the spaces before it
    Field attributes;  // from the size's end to the date: the attribute words and their spaces
    Field date;        // the date word, the spaces after it as they stand, the time
    Field day;         // the date word alone
    Field clock;       // the time alone
    Field name;        // to the end of the line
};

// An attribute word: DIR, or letters of A, R, H and S.
bool IsAttributes(const SysLine &word) {
    if (SysShapeIs(word, "DIR")) return true;
    for (const char *p = word.begin; p < word.end; ++p) {
        char c = static_cast<char>(SysToUpper(static_cast<unsigned char>(*p)));
        if (c != 'A' && c != 'R' && c != 'H' && c != 'S') return false;
    }
    return word.Length() > 0;
}

// Reads a line by its words: the size, then the attribute words, the date
// and time, and the name. Any word that does not begin with a digit stands
// in the attribute field; a second one only where it is an attribute word
// too, so a line of other text keeps the reading it always had.
Os2Fields ReadFields(const SysLine &line) {
    Os2Fields f{};
    f.size = SysSpacedWordAt(line.begin, line.end);
    SysWords words{f.size.end, line.end};
    for (int n = 0; n < kMostAttributeWords; ++n) {
        SysWords ahead = words;
        SysLine word = ahead.Next();
        if (word.Length() == 0 || SysIsDigit(static_cast<unsigned char>(*word.begin))) break;
        if (n > 0 && !IsAttributes(word)) break;
        words = ahead;
    }
    f.attributes = {f.size.end, SysSkipSpaces(words.at, line.end)};
    f.day = words.Next();
    f.clock = words.Next();
    f.date = {f.day.begin, f.clock.end};
    f.name = words.Rest();
    return f;
}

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

// Finds the first line that is accepted and learns its columns from its
// fields: where the attribute field, the date and the name begin.
const char *SysOs2FirstEntry(SysList &list, const char *text, const char *end, Os2Columns *columns) {
    SysLine line;
    while (SysTakeLine(&text, end, &line)) {
        Os2Fields f = ReadFields(line);
        columns->attrCol = SysLineOffset(line, f.attributes.begin);
        columns->dateCol = SysLineOffset(line, f.day.begin);
        columns->nameCol = SysLineOffset(line, f.name.begin);
        if (f.name.Length() == 0) continue;
        if (AddEntry(list, line, f.size, f.attributes, f.date, f.name) != SysMarkedVerdict::Rejected) return text;
    }
    return nullptr;
}

// The lines after the first entry. Size and attribute fields are found by
// skipping spaces from their columns, so sizes of any width are read; the
// date and the name are taken at the first entry's columns, so names keep
// their leading spaces.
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

// What a line shows beyond the entry: the size that begins it (a
// directory's too), and the date and time.
void SysOs2ReadLine(const SysEntry &entry, const SysLineContext &context, SysLineFacts &facts) {
    Os2Fields f = ReadFields(SysRawLine(entry));
    SysFactsSize(f.size, facts);
    if (!SysFactsStoredTime(entry, context, facts)) SysFactsTime(f.date.begin, f.date.end, context, facts);
}

// A size, or a size in kilobytes or megabytes ("12K").
bool IsOs2Size(const SysLine &word) {
    if (SysShapeIsDigits(word)) return true;
    if (word.Length() < 2) return false;
    int unit = SysToUpper(static_cast<unsigned char>(word.end[-1]));
    return (unit == 'K' || unit == 'M') && SysShapeIsDigits({word.begin, word.end - 1});
}

// MM-DD-YY, or MM-DD-1YY for the years after 1999: judged as the
// two-digit form of the same date.
bool IsOs2Date(const SysLine &word) {
    if (SysShapeIsNumericDate(word, SysDateOrder::MonthDayYear, '-', false)) return true;
    if (word.Length() != 9 || word.begin[6] != '1') return false;
    const char twoDigitYear[8] = {word.begin[0], word.begin[1], word.begin[2], word.begin[3],
                                  word.begin[4], word.begin[5], word.begin[7], word.begin[8]};
    return SysShapeIsNumericDate({twoDigitYear, twoDigitYear + 8}, SysDateOrder::MonthDayYear, '-', false);
}

SysShape SysOs2LineShape(const char *begin, const char *end) {
    Os2Fields f = ReadFields({begin, end});
    if (!IsOs2Size({SysSkipSpaces(f.size.begin, f.size.end), f.size.end})) return SysShape::No;
    SysWords attributes{f.attributes.begin, f.attributes.end};
    while (!attributes.AtEnd()) {
        if (!IsAttributes(attributes.Next())) return SysShape::No;
    }
    if (!IsOs2Date(f.day) || !SysShapeIsClock(f.clock, false) || f.name.Length() == 0) return SysShape::No;
    return SysShapeIsDotName(f.name) ? SysShape::Extra : SysShape::Entry;
}

}  // namespace

void SysOs2Parse(SysList &list, const SysListingText &in) {
    SysParseEntryPair(list, in, SysOs2FirstEntry, SysOs2RestEntries);
}

extern const SysHostOps kSysOs2Host = {
    SysOs2Parse, SysNameListParse, &kSysBackslashPaths, SysReadOs2Timestamp, SysOs2ReadLine, SysOs2LineShape,
};

}  // namespace zrsys
