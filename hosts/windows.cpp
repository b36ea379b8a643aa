// DOS and Windows hosts, and Windows hosts running the PC/TCP server. A
// line holds the name, the size or <DIR>, and the date and time: numeric,
// or with the month as a word (SuperTCP, Chameleon/NEWT). A listing's first
// entry line fixes where the name and the date stand; the lines after it
// are read at those columns.
//
//   README.TXT      1234  01-15-96  10:30
//   DOS            <DIR>  01-01-96  09:00
//   INSTALL  <DIR>  Nov 16 1994 17:17
//
// PC/TCP indents its lines; its first entry line puts the size word before
// the name and has no date, and its later lines show the date after the
// size, where the first line's date column does not reach:
//
//     <DIR>  PUB
//            INDEX.TXT  2310  02-11-97  10:04
#include <utility>

#include "dates/date_fields.h"
#include "dates/date_scan.h"
#include "dates/ls_dates.h"
#include "dates/timestamp.h"
#include "hosts/backslash.h"
#include "hosts/hosts.h"
#include "hosts/line_readers.h"
#include "hosts/pair.h"
#include "hosts/shape_scan.h"
#include "store/store.h"
#include "store/text.h"
#include "zrftpsn.h"

namespace zrsys {

namespace {

// Every date text of these listings is cut to this many characters.
constexpr size_t kDateWidth = 18;

// A run of characters within one line: a word, a date text, a name.
using Field = SysLine;

// The fields of one line read by its words, name first or (PC/TCP's first
// line) size first, as runs of it.
struct DosFields {
    Field name;
    Field sizeWord;
    Field date;  // from the date's first word to the end of the line
};

DosFields ReadFields(const SysLine &line, bool sizeFirst) {
    DosFields f{};
    SysWords words{line.begin, line.end};
    f.name = words.Next();
    f.sizeWord = words.Next();
    if (sizeFirst) std::swap(f.name, f.sizeWord);
    f.date = words.Rest();
    return f;
}

// Up to kDateWidth characters from p, whatever they are.
Field DateAt(const char *p, const char *lineEnd) {
    size_t n = static_cast<size_t>(lineEnd - p);
    return {p, p + (n < kDateWidth ? n : kDateWidth)};
}

// The size word decides the type: a word beginning with "<DIR>" in any
// case marks a directory; otherwise the whole word must be digits. Any
// other word rejects the line, so sizes with thousands separators do too.
// A word holds no space, so the number helper's skipping of leading spaces
// never applies.
bool DecideType(Field sizeWord, uint16_t *type, uint64_t *size) {
    if (sizeWord.Length() >= 5 && SysStrNICmp(sizeWord.begin, "<DIR>", 5) == 0) {
        *type = SYS_TYPE_DIR;
        *size = 0;
        return true;
    }
    SysNumber n = SysParseNumber(sizeWord.begin, sizeWord.Length());
    if (!n.valid) return false;
    *type = SYS_TYPE_FILE;
    *size = n.value;
    return true;
}

// Hands the line's entry to the store when the size word allows one.
bool AddEntry(SysList &list, const SysLine &line, Field name, Field sizeWord, Field date) {
    uint16_t type = SYS_TYPE_UNKNOWN;
    uint64_t size = 0;
    if (sizeWord.Length() == 0 || !DecideType(sizeWord, &type, &size)) return false;
    SysEntryAddLine(list, line, type, name, date, size);
    return true;
}

// Where the first entry line's name and date stand (a PC/TCP listing has
// no date: its column stays at the start of the line).
struct DosColumns {
    int32_t nameCol = 0;
    int32_t dateCol = 0;
};

// General layout: name, size word, date. The columns of the line that
// gives the first entry are kept: where the name and the date begin.
const char *SysDosFirstEntry(SysList &list, const char *text, const char *end, DosColumns *columns) {
    SysLine line;
    while (SysTakeLine(&text, end, &line)) {
        DosFields f = ReadFields(line, false);
        Field date = DateAt(f.date.begin, line.end);
        columns->nameCol = SysLineOffset(line, f.name.begin);
        columns->dateCol = SysLineOffset(line, date.begin);
        if (AddEntry(list, line, f.name, f.sizeWord, date)) return text;
    }
    return nullptr;
}

// PC/TCP layout: size word, then the name; no date. Only the name column
// is learned; the date column stays at the start of the line.
const char *SysPcTcpFirstEntry(SysList &list, const char *text, const char *end, DosColumns *columns) {
    SysLine line;
    while (SysTakeLine(&text, end, &line)) {
        *columns = DosColumns();
        DosFields f = ReadFields(line, true);
        columns->nameCol = SysLineOffset(line, f.name.begin);
        if (f.name.Length() == 0) continue;
        if (AddEntry(list, line, f.name, f.sizeWord, Field{line.begin, line.begin})) return text;
    }
    return nullptr;
}

// The lines after the first entry: the name is the word that begins right
// at the name column, the size word follows it, the date text stands at
// the date column.
void SysDosRestEntries(SysList &list, const char *text, const char *end, const DosColumns &columns) {
    SysLine line;
    while (SysTakeLine(&text, end, &line)) {
        Field name = SysWordAt(SysLineColumn(line, columns.nameCol), line.end);
        Field sizeWord = SysWordAt(SysSkipSpaces(name.end, line.end), line.end);
        Field date = DateAt(SysLineColumn(line, columns.dateCol), line.end);
        if (name.Length() != 0) AddEntry(list, line, name, sizeWord, date);
    }
}

// A date with the month as a word and its time: "Nov 16 1994 17:17".
// The DOS date reader knows numeric dates only.
bool ReadMonthWordTime(const Field &date, const SysLineContext &context, SysLineFacts &facts) {
    SysDateFields f;
    const char *p = SysScanLsDate(date.begin, date.end, SysEnglishNames::Abbreviated, &f);
    const char *gap = p ? SysScanGap(p, date.end) : nullptr;
    if (!gap || !SysAtTextEnd(SysScanClock(gap, date.end, SysClockForms{}, &f), date.end)) return false;
    SysTimestamp t;
    if (!SysCompleteTimestamp(f, context.now, &t)) return false;
    facts.time = t;
    facts.hasTime = true;
    return true;
}

// What a line shows beyond the entry: the size, none for a <DIR> line, and
// the date and time after the size word. The stored date of the PC/TCP
// server is read at its first line's columns, where its later lines show
// none.
void SysDosReadLine(const SysEntry &entry, const SysLineContext &context, SysLineFacts &facts) {
    if (entry.type != SYS_TYPE_DIR) SysFactsStoredSize(entry, facts);
    if (context.sysId != SYS_WINDOWS_PCTCP && SysFactsStoredTime(entry, context, facts)) return;
    const char *name = SysNameInRaw(entry);
    if (!name) return;
    // The fields from the stored name on: a later line's name may stand
    // after spaces the first line's column keeps.
    SysLine line = SysRawLine(entry);
    DosFields f = ReadFields({name, line.end}, false);
    if (!SysFactsTime(f.date.begin, f.date.end, context, facts)) ReadMonthWordTime(f.date, context, facts);
}

bool IsSizeOrDir(const SysLine &word) { return SysShapeIs(word, "<DIR>") || SysShapeIsSize(word, true); }

// A DOS clock: HH:MM, and the a or p some servers write after it.
bool IsDosClock(const SysLine &word) {
    SysLine clock = word;
    if (word.Length() > 1 && (SysToUpper(static_cast<unsigned char>(word.end[-1])) == 'A' ||
                              SysToUpper(static_cast<unsigned char>(word.end[-1])) == 'P')) {
        --clock.end;
    }
    return SysShapeIsClock(clock, false);
}

// MM-DD-YY HH:MM, or Mon DD YYYY HH:MM, and nothing after.
bool IsDosDate(const Field &date) {
    SysWords words{date.begin, date.end};
    SysLine first = words.Next();
    if (SysShapeIsNumericDate(first, SysDateOrder::MonthDayYear, '-', false)) {
        return IsDosClock(words.Next()) && words.AtEnd();
    }
    SysLine day = words.Next(), year = words.Next();
    return SysShapeIsMonth(first) && SysShapeIsDigits(day) && day.Length() <= 2 && year.Length() == 4 &&
           SysShapeIsDigits(year) && SysShapeIsClock(words.Next(), false) && words.AtEnd();
}

bool IsDosLine(const char *line, const char *end) {
    DosFields f = ReadFields({line, end}, false);
    return f.name.Length() > 0 && IsSizeOrDir(f.sizeWord) && IsDosDate(f.date);
}

SysShape SysWindowsLineShape(const char *line, const char *end) {
    return SysCharAt(line, end) != ' ' && IsDosLine(line, end) ? SysShape::Entry : SysShape::No;
}

SysShape SysPcTcpLineShape(const char *line, const char *end) {
    if (SysCharAt(line, end) != ' ') return SysShape::No;
    if (IsDosLine(line, end)) return SysShape::Entry;
    DosFields f = ReadFields({line, end}, true);
    return IsSizeOrDir(f.sizeWord) && f.name.Length() > 0 && f.date.Length() == 0 ? SysShape::Entry : SysShape::No;
}

}  // namespace

void SysWindowsParse(SysList &list, const SysListingText &in) {
    SysParseEntryPair(list, in, SysDosFirstEntry, SysDosRestEntries);
}

void SysPcTcpParse(SysList &list, const SysListingText &in) {
    SysParseEntryPair(list, in, SysPcTcpFirstEntry, SysDosRestEntries);
}

extern const SysHostOps kSysWindowsHost = {
    SysWindowsParse, SysNameListParse, &kSysBackslashPaths, SysReadDosTimestamp, SysDosReadLine, SysWindowsLineShape,
};
extern const SysHostOps kSysPcTcpHost = {
    SysPcTcpParse, SysNameListParse, &kSysBackslashPaths, SysReadDosTimestamp, SysDosReadLine, SysPcTcpLineShape,
};

}  // namespace zrsys
