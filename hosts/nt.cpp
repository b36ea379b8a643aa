// Windows NT hosts. Servers that list in the MS-DOS style (ids 300 and 301)
// write a date and a time, a size or "<DIR>", and the name; the others list
// in Unix-style columns, read by the column listing parser, whose fields
// read as Unix reads them.
//
//   01-15-96  10:30AM                 1234 README.TXT
//   01-02-96  11:00AM       <DIR>          Program Files
//   02-14-98  04:40PM                9,730 sales.xls
//   2002-09-02  19:06                9,730 sales.xls
//   12/24/2019  03:45 PM    <DIR>          Windows
//   12/24/2019  03:45 PM    <JUNCTION>     Application Data [C:\Users\ann\AppData\Roaming]
//                  6 File(s)     75,978,506,648 bytes
//                  3 Dir(s)           1,234 bytes free
//   -rwxrwxrwx   1 owner    group        1234 Jan 15 10:30 README.TXT
//
// In the MS-DOS style the first entry line fixes where the size field and
// the name stand; every name runs to the end of its line, spaces included.
// IIS groups the digits of a size by its locale; cmd's dir writes a space
// before AM or PM, and closes with its counts of files and folders.
#include <string.h>

#include "dates/timestamp.h"
#include "hosts/backslash.h"
#include "hosts/column.h"
#include "hosts/hosts.h"
#include "hosts/line_readers.h"
#include "hosts/marker.h"
#include "hosts/pair.h"
#include "hosts/shape_scan.h"
#include "hosts/unix.h"
#include "store/store.h"
#include "store/text.h"

namespace zrsys {

namespace {

// Where the first entry line's size field and name stand; the date always
// stands first.
struct NtDosColumns {
    int32_t sizeCol = 0;
    int32_t nameCol = 0;
};

// The fields of one MS-DOS style line, as runs of the line.
struct DosFields {
    SysLine day;        // the date word
    SysLine clock;      // the time word, without an AM or PM written apart
    SysLine date;       // from the date word to the end of the time (and its AM or PM)
    SysLine sizeField;  // the spaces after the date and the size or marker after them
    SysLine size;       // the size or marker word
    bool dir = false;   // "<DIR>" or "<JUNCTION>" in place of a size
    SysLine name;
};

// The length first: the word after nearly every clock is a size or marker.
bool IsMeridiem(const SysLine &word) {
    return word.Length() == 2 && (SysShapeIs(word, "AM") || SysShapeIs(word, "PM"));
}

// The end of an AM or PM word at p, which stands after the spaces that
// follow a clock, or nullptr. Nearly every line has a size or marker there,
// told apart by its first character without reading the word.
const char *MeridiemEnd(const char *p, const char *end) {
    const int first = end - p < 2 ? 0 : SysToUpper(static_cast<unsigned char>(*p));
    if (first != 'A' && first != 'P') return nullptr;
    const char *wordEnd = p + 2;
    if (wordEnd < end && *wordEnd != ' ') return nullptr;
    return IsMeridiem({p, wordEnd}) ? wordEnd : nullptr;
}

// Both markers begin with '<', which no size does, so most lines are
// through after one character, and most directories show "<DIR>" as it
// is written here.
bool IsDirMarker(const SysLine &size) {
    if (SysCharAt(size.begin, size.end) != '<') return false;
    if (size.Length() == 5 && memcmp(size.begin, "<DIR>", 5) == 0) return true;
    return SysHasDirMarker(size, "<DIR>", 5) || SysHasDirMarker(size, "<JUNCTION>", 10);
}

// Reads a line: the date by its words from the line's start, the size
// field and the name right after it or, on a later line, at the first
// entry's columns. A later line whose date is wider than the first one's
// has its size and name that much further on. The spaces after the clock
// are passed once: the size stands after them on nearly every line.
// Every field is written, so the record is not cleared first. bits are
// the line's spaces (SysSpaceBitsAt).
void ReadDosLine(const SysLine &line, const SysSpaceBits &bits, const NtDosColumns *columns, DosFields *f) {
    auto wordAt = [&](const char *p) { return SysLine{p, bits.SkipWord(p, line.end)}; };
    const char *afterClock;
    if (!bits.FirstWords(&f->day, &f->clock, &afterClock)) {
        f->day = wordAt(bits.SkipSpaces(line.begin, line.end));
        f->clock = wordAt(bits.SkipSpaces(f->day.end, line.end));
        afterClock = bits.SkipSpaces(f->clock.end, line.end);
    }
    f->date = {f->day.begin, f->clock.end};
    if (const char *meridiemEnd = MeridiemEnd(afterClock, line.end)) f->date.end = meridiemEnd;
    const char *sizeAt = f->date.end;
    const char *nameAt = nullptr;
    if (columns) {
        sizeAt = SysLineColumn(line, columns->sizeCol);
        nameAt = SysLineColumn(line, columns->nameCol);
        if (f->date.end > sizeAt) {
            nameAt = SysLineColumn(line, columns->nameCol + SysLineOffset(line, f->date.end) - columns->sizeCol);
            sizeAt = f->date.end;
        }
    }
    f->size = wordAt(sizeAt == f->clock.end ? afterClock : bits.SkipSpaces(sizeAt, line.end));
    f->sizeField = {sizeAt, f->size.end};
    f->dir = IsDirMarker(f->size);
    f->name = {nameAt ? nameAt : bits.SkipSpaces(f->sizeField.end, line.end), line.end};
}

void ReadDosLine(const SysLine &line, const NtDosColumns *columns, DosFields *f) {
    ReadDosLine(line, SysSpaceBitsAt(line.begin, line.end), columns, f);
}

// cmd's dir closes with "N File(s) ... bytes" and "N Dir(s) ... bytes
// free", which would otherwise read as entries named "bytes".
// Each of those words begins with F or D, which no clock does.
bool IsDirSummary(const DosFields &f) {
    const int first = SysToUpper(SysCharAt(f.clock.begin, f.clock.end));
    if (first != 'F' && first != 'D') return false;
    return SysShapeIsDigits(f.day) && (SysShapeIs(f.clock, "File(s)") || SysShapeIs(f.clock, "Dir(s)") ||
                                       SysShapeIs(f.clock, "files") || SysShapeIs(f.clock, "dirs"));
}

void SysNtDosReadLine(const SysEntry &entry, const SysLineContext &context, SysLineFacts &facts);

// The size word of a line as SysParseGroupedNumber reads it; nearly every
// one is plain digits, read at once.
SysNumber DosSize(const SysLine &line, const SysLine &size) {
    const char *digits;
    uint64_t value;
    if (SysDigitsBefore(line.begin, size.end, &digits, &value) && digits == size.begin) return {value, true};
    return SysParseGroupedNumber(size.begin, size.Length());
}

// The facts of a line read with its entry: the time of its date. Made at
// once and returned in place, as a record made empty and written after
// (or built aside and copied) is cleared whole first, once a line.
SysLineFacts TimeFacts(const SysLine &date, const SysLineContext &context) {
    SysTimestamp time{};
    const bool hasTime = SysReadTime(date.begin, date.end, context, &time);
    return SysLineFacts{false, 0, hasTime, time, {}, false, 0, {}, {}, {}, {}, 0};
}

// A listing that keeps facts by the line reader of this style gets them
// with the entry: the time of the date read here, as that reader reads it
// (the date stands first whatever the columns), and the size the entry
// stores.
SysMarkedVerdict AddEntry(SysList &list, const SysLine &line, const DosFields &f) {
    if (f.name.Length() == 0 || IsDirSummary(f)) return SysMarkedVerdict::Rejected;
    const SysNumber size = f.dir ? SysNumber{0, true} : DosSize(line, f.size);
    if (!SysListReadsBy(list, SysNtDosReadLine)) {
        return SysAddMarkedEntryOfSize(list, line, f.dir, size, f.date, f.name);
    }
    SysLineFacts facts = TimeFacts(f.date, list.factsContext);
    return SysAddMarkedEntryOfSize(list, line, f.dir, size, f.date, f.name, &facts);
}

// Finds the first accepted line and learns from it where the size field
// (right after the date) and the name begin; the date is always read from
// the start of a line.
const char *SysNtDosFirstEntry(SysList &list, const char *text, const char *end, NtDosColumns *columns) {
    SysLine line;
    while (SysTakeLine(&text, end, &line)) {
        DosFields f;
        ReadDosLine(line, nullptr, &f);
        columns->sizeCol = SysLineOffset(line, f.date.end);
        columns->nameCol = SysLineOffset(line, f.name.begin);
        if (AddEntry(list, line, f) != SysMarkedVerdict::Rejected) return text;
    }
    *columns = NtDosColumns();
    return nullptr;
}

// The lines after the first entry, read at its columns.
void SysNtDosRestEntries(SysList &list, const char *text, const char *end, const NtDosColumns &columns) {
    SysLine line;
    SysSpaceBits bits;
    while (SysTakeLineAndSpaces(&text, end, &line, &bits)) {
        list.lineRead = line;
        DosFields f;
        ReadDosLine(line, bits, &columns, &f);
        AddEntry(list, line, f);
    }
}

void SysNtParse(SysList &list, const SysListingText &in) {
    SysParseEntryPair(list, in, SysColumnFirstEntry, SysColumnRestEntries);
}

void SysNtDosParse(SysList &list, const SysListingText &in) {
    SysParseEntryPair(list, in, SysNtDosFirstEntry, SysNtDosRestEntries);
}

// What an MS-DOS style line shows: the time of its date (two- or four-digit
// years, 12- or 24-hour clocks) and the size, none for a directory.
void SysNtDosReadLine(const SysEntry &entry, const SysLineContext &context, SysLineFacts &facts) {
    DosFields f;
    ReadDosLine(SysRawLine(entry), nullptr, &f);
    if (entry.type != SYS_TYPE_DIR) SysFactsStoredSize(entry, facts);
    if (!SysFactsTime(f.date.begin, f.date.end, context, facts)) SysFactsStoredTime(entry, context, facts);
}

// HH:MM followed by AM or PM, as IIS writes it; or a 24-hour HH:MM.
bool IsIisClock(const SysLine &word) {
    SysLine clock = word;
    if (word.Length() > 2 && IsMeridiem({word.end - 2, word.end})) clock.end -= 2;
    return SysShapeIsClock(clock, false);
}

bool IsDosDate(const SysLine &word) {
    return SysShapeIsNumericDate(word, SysDateOrder::MonthDayYear, '-', false) ||
           SysShapeIsNumericDate(word, SysDateOrder::MonthDayYear, '/', false) ||
           SysShapeIsNumericDate(word, SysDateOrder::YearMonthDay, '-', true);
}

// The MS-DOS style: the date, the time, "<DIR>" or the size (its digits
// grouped by the server's locale) and the name; cmd's closing counts are
// lines the host sends.
SysShape SysNtDosLineShape(const char *line, const char *end) {
    DosFields f;
    ReadDosLine({line, end}, nullptr, &f);
    if (IsDirSummary(f)) return SysShape::Extra;
    if (!IsDosDate(f.day) || !IsIisClock(f.clock) || !(f.dir || SysShapeIsSize(f.size, true)) || f.name.Length() == 0) {
        return SysShape::No;
    }
    return SysShapeIsDotName(f.name) ? SysShape::Extra : SysShape::Entry;
}

// A line this parser made an entry of is no closing count (the parser
// reads the first two words as the shape test does, and refuses those
// counts), so it is one the host sends beside its entries only where its
// name is "." or "..": the whole test runs on lines that end with a dot.
SysShape SysNtDosEntryLineShape(const char *line, const char *end) {
    return line < end && end[-1] == '.' ? SysNtDosLineShape(line, end) : SysShape::Entry;
}

// Lines in Unix columns read their fields, and their date, as Unix does.
void SysNtUnixReadLine(const SysEntry &entry, const SysLineContext &context, SysLineFacts &facts) {
    SysLsReadLine(entry, context, SysLsOwners::OwnerThenGroup, facts);
}

bool IsIisMode(const SysLine &word) {
    return SysShapeIs(word, "-rwxrwxrwx") || SysShapeIs(word, "drwxrwxrwx") || SysShapeIs(word, "-r-xr-xr-x") ||
           SysShapeIs(word, "dr-xr-xr-x");
}

// The Unix style: a long listing whose mode, link count, owner and group
// are always the same few words.
SysShape SysNtUnixLineShape(const char *line, const char *end) {
    SysWords words{line, end};
    if (!IsIisMode(words.Next()) || !SysShapeIs(words.Next(), "1") || !SysShapeIs(words.Next(), "owner") ||
        !SysShapeIs(words.Next(), "group") || !SysShapeIsDigits(words.Next()) || !SysShapeIsMonth(words.Next()) ||
        !SysShapeIsDigits(words.Next())) {
        return SysShape::No;
    }
    SysLine timeOrYear = words.Next();
    if (!SysShapeIsClock(timeOrYear, false) && !(timeOrYear.Length() == 4 && SysShapeIsDigits(timeOrYear))) {
        return SysShape::No;
    }
    return words.Rest().Length() > 0 ? SysShape::Entry : SysShape::No;
}

}  // namespace

extern const SysHostOps kSysNtHost = {
    SysNtParse, SysNameListParse, &kSysBackslashPaths, SysReadLsTimestamp, SysNtUnixReadLine, SysNtUnixLineShape,
};
extern const SysHostOps kSysNtDosHost = {
    SysNtDosParse,    SysNameListParse,  &kSysBackslashPaths,    SysReadDosTimestamp,
    SysNtDosReadLine, SysNtDosLineShape, SysNtDosEntryLineShape,
};

}  // namespace zrsys
