// Tandem hosts. A listing has one file per line in fixed columns: the
// name, the file code, the end-of-file size, the time of the last change
// (18 characters), the owner (group,user or GROUP.USER) and the security
// string between double quotes. A line is an entry when a double quote
// stands at or after the column of the first entry line's security string;
// heading lines (the subvolume, the column titles) have none. Only the
// name and the date text are stored; the line reader reads the size, owner
// and security string from the stored line. Every entry is a file. Paths
// are opaque.
//
//   $DATA1.SMITH
//   NAME                  CODE       EOF LAST MODIFIED      OWNER   RWEP
//   File         Code             EOF  Last Modification    Owner  RWEP
//   LOGIN                 101            1234 12-Jan-95 10:11:12 100,255 "NUNU"
//   EDITFILE              101           20480  6-Apr-07 14:21:18 SUPER.SUPER "OOOO"
#include "dates/timestamp.h"
#include "hosts/hosts.h"
#include "hosts/line_readers.h"
#include "hosts/opaque.h"
#include "hosts/pair.h"
#include "hosts/shape_scan.h"
#include "store/store.h"
#include "store/text.h"

namespace zrsys {

namespace {

// The time of the last change is this many characters wide.
constexpr size_t kDateWidth = 18;

// Where the first entry line's name and date stand, and from where a
// double quote makes a line an entry.
struct TandemColumns {
    int32_t nameCol = 0;
    int32_t dateCol = 0;
    int32_t quoteCol = 0;
};

// The fields of one line. Word by word: the name, code, end of file, date
// and time words, the owner before the security string and the security
// string with its quotes. At columns, the name and the date's place are
// the learned ones. stored is the date text as stored: kDateWidth
// characters from the date's place, whatever they are, or fewer where the
// line ends first; quote is the first double quote at or after the first
// entry's security column (word by word: after the stored date), or end.
struct TandemFields {
    SysLine name{nullptr, nullptr};
    SysLine code{nullptr, nullptr};
    SysLine eof{nullptr, nullptr};
    SysLine date{nullptr, nullptr};
    SysLine clock{nullptr, nullptr};
    SysLine owner{nullptr, nullptr};
    SysLine security{nullptr, nullptr};
    SysLine stored{nullptr, nullptr};
    const char *quote = nullptr;
};

SysLine StoredDate(const char *p, const char *end) {
    return {p, static_cast<size_t>(end - p) > kDateWidth ? p + kDateWidth : end};
}

TandemFields ReadFields(const SysLine &line, const TandemColumns *at) {
    TandemFields f;
    SysWords words{line.begin, line.end};
    f.name = words.Next();
    f.code = words.Next();
    f.eof = words.Next();
    f.date = words.Next();
    f.clock = words.Next();
    const char *open = SysFindChar(f.clock.end, line.end, '"');
    const char *close = open < line.end ? SysFindChar(open + 1, line.end, '"') : line.end;
    if (close < line.end) {
        f.security = {open, close + 1};
        SysLine owner = SysWordBefore(f.clock.end, open);
        if (owner.begin > f.clock.end) f.owner = owner;
    }
    if (at) {
        f.name = SysWordAt(SysLineColumn(line, at->nameCol), line.end);
        f.stored = StoredDate(SysLineColumn(line, at->dateCol), line.end);
        f.quote = SysFindChar(SysLineColumn(line, at->quoteCol), line.end, '"');
    } else {
        f.stored = StoredDate(f.date.begin, line.end);
        f.quote = SysFindChar(f.stored.end, line.end, '"');
    }
    return f;
}

// Reads lines until one gives an entry, adds it and returns the start of
// the next line (nullptr when none does). Only a double quote after the date
// text counts, so one inside the name, the file code, the size or the date
// does not make a heading line an entry.
const char *SysTandemFirstEntry(SysList &list, const char *text, const char *end, TandemColumns *columns) {
    SysLine line;
    while (SysTakeLine(&text, end, &line)) {
        TandemFields f = ReadFields(line, nullptr);
        columns->quoteCol = SysLineOffset(line, f.quote);
        columns->nameCol = SysLineOffset(line, f.name.begin);
        columns->dateCol = SysLineOffset(line, f.stored.begin);
        if (f.quote == line.end) continue;
        SysEntryAddLine(list, line, SYS_TYPE_UNKNOWN, f.name, f.stored);
        return text;
    }
    return nullptr;
}

// Reads every line of [pos, end) at the first entry's columns. The name is
// the word at nameCol, empty when a space stands there; a double quote
// anywhere from quoteCol on makes the line an entry.
void SysTandemRestEntries(SysList &list, const char *pos, const char *end, const TandemColumns &columns) {
    SysLine line;
    while (SysTakeLine(&pos, end, &line)) {
        TandemFields f = ReadFields(line, &columns);
        if (f.quote != line.end) SysEntryAddLine(list, line, SYS_TYPE_UNKNOWN, f.name, f.stored);
    }
}

void SysTandemParse(SysList &list, const SysListingText &in) {
    SysParseEntryPair(list, in, SysTandemFirstEntry, SysTandemRestEntries);
}

// The end-of-file size in bytes, the time of the last change, the owner
// and the security string inside its quotes.
void SysTandemReadLine(const SysEntry &entry, const SysLineContext &context, SysLineFacts &facts) {
    facts.type = SYS_TYPE_FILE;
    TandemFields f = ReadFields(SysRawLine(entry), nullptr);
    SysFactsSize(f.eof, facts);
    SysFactsTime(f.date.begin, f.clock.end, context, facts);
    if (f.security.Length() == 0) return;
    facts.permissions = SysRunOf({f.security.begin + 1, f.security.end - 1});
    facts.owner = SysRunOf(f.owner);
}

// group,user in numbers, or GROUP.USER by name.
bool IsOwner(const SysLine &word) {
    const char *comma = SysFindChar(word.begin, word.end, ',');
    if (comma < word.end) return SysShapeIsDigits({word.begin, comma}) && SysShapeIsDigits({comma + 1, word.end});
    const char *dot = SysFindChar(word.begin, word.end, '.');
    return dot > word.begin && dot + 1 < word.end;
}

// The subvolume alone ("$DATA1.SMITH"), or the column titles, whose first
// column is NAME or File.
bool IsHeading(const char *line, const char *end) {
    SysWords words{line, end};
    SysLine first = words.Next();
    if (SysCharAt(first.begin, first.end) == '$') return words.AtEnd();
    return (SysShapeIs(first, "NAME") || SysShapeIs(first, "File")) && SysShapeIs(words.Next(), "CODE") &&
           SysShapeIs(words.Next(), "EOF");
}

SysShape SysTandemLineShape(const char *line, const char *end) {
    if (IsHeading(line, end)) return SysShape::Extra;
    TandemFields f = ReadFields({line, end}, nullptr);
    bool shaped = f.name.Length() != 0 && SysShapeIsDigits(f.code) && SysShapeIsDigits(f.eof) &&
                  SysShapeIsDashedMonthDate(f.date) && SysShapeIsClock(f.clock, true) && IsOwner(f.owner) &&
                  f.security.Length() != 0 && SysSkipSpaces(f.security.end, end) == end;
    return shaped ? SysShape::Entry : SysShape::No;
}

}  // namespace

extern const SysHostOps kSysTandemHost = {
    SysTandemParse,    SysNameListParse,   &kSysOpaqueCasePaths, SysReadDashedMonthTimestamp,
    SysTandemReadLine, SysTandemLineShape,
};

}  // namespace zrsys
