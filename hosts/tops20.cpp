// TOPS-20 hosts. A listing line holds a size, a date word, a time word and
// the name, which runs to the end of the line. Sizes may be right-aligned,
// so lines can begin with spaces; the date and name columns are learned
// from the first entry line. The layout marks no directories: every entry
// is a file. The listing opens with the structure and directory it lists.
// Paths are opaque.
//
//   PS:<SMITH>
//      12 12-Jan-95 10:11:12 LOGIN.CMD.3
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

// Where the first entry line's date and name stand; the size is found
// afresh from the start of each line.
struct Tops20Columns {
    int32_t dateCol = 0;
    int32_t nameCol = 0;
};

// The fields of one line: the size digits, the date word and the time
// word after it, and the name, the rest of the line.
struct Tops20Fields {
    SysLine size{nullptr, nullptr};
    SysLine date{nullptr, nullptr};
    SysLine clock{nullptr, nullptr};
    SysLine name{nullptr, nullptr};
    // The date text as stored: the date word, the spaces after it (kept as
    // they stand) and the time word.
    SysLine DateText() const { return {date.begin, clock.end}; }
};

// Reads a line word by word, as its first entry line is read (columns
// null), or at the columns learned from it. Word by word, the size is the
// digits that begin the first word; at columns, the size is the whole first
// word (a number only when it is all digits), since sizes of any width
// stand there, and the date and the name stand at the learned columns.
Tops20Fields ReadFields(const SysLine &line, const Tops20Columns *at) {
    Tops20Fields f;
    SysWords words{line.begin, line.end};
    SysLine first = words.Next();
    if (at) {
        f.size = {line.begin, first.end};
        words.at = SysLineColumn(line, at->dateCol);
        f.date = SysWordAt(words.at, line.end);
    } else {
        f.size = {first.begin, SysSkipDigits(first.begin, first.end)};
        f.date = words.Next();
    }
    words.at = f.date.end;
    f.clock = words.Next();
    f.name = at ? SysLine{SysLineColumn(line, at->nameCol), line.end} : words.Rest();
    return f;
}

// Adds a file entry; a size field that is not a number gives
// SYS_SIZE_NONE.
void AddEntry(SysList &list, const SysLine &line, const Tops20Fields &f) {
    uint64_t bytes = SysParseNumber(f.size.begin, f.size.Length()).value;
    SysEntryAddLine(list, line, SYS_TYPE_FILE, f.name, f.DateText(), bytes);
}

// Reads lines until one gives an entry (one with a name after its date),
// adds it and returns the start of the next line (nullptr when none does).
const char *SysTops20FirstEntry(SysList &list, const char *text, const char *end, Tops20Columns *columns) {
    SysLine line;
    while (SysTakeLine(&text, end, &line)) {
        Tops20Fields f = ReadFields(line, nullptr);
        *columns = Tops20Columns();
        if (f.name.Length() == 0) continue;
        columns->dateCol = SysLineOffset(line, f.date.begin);
        columns->nameCol = SysLineOffset(line, f.name.begin);
        AddEntry(list, line, f);
        return text;
    }
    return nullptr;
}

// Reads every line of [pos, end) at the first entry's columns; a line that
// does not reach the name column gives nothing.
void SysTops20RestEntries(SysList &list, const char *pos, const char *end, const Tops20Columns &columns) {
    SysLine line;
    while (SysTakeLine(&pos, end, &line)) {
        Tops20Fields f = ReadFields(line, &columns);
        if (f.name.Length() != 0) AddEntry(list, line, f);
    }
}

void SysTops20Parse(SysList &list, const SysListingText &in) {
    SysParseEntryPair(list, in, SysTops20FirstEntry, SysTops20RestEntries);
}

// The size and the date and time the parser's reading of the line stored
// (at the columns of the first entry line, which a word-by-word reading of
// a later line alone would not know).
void SysTops20ReadLine(const SysEntry &entry, const SysLineContext &context, SysLineFacts &facts) {
    SysFactsStoredSize(entry, facts);
    SysFactsStoredTime(entry, context, facts);
}

// "PS:<SMITH>": a structure and a directory in angle brackets.
bool IsDirectoryHeading(const char *line, const char *end) {
    SysWords words{line, end};
    SysLine word = words.Next();
    const char *colon = SysFindChar(word.begin, word.end, ':');
    return words.AtEnd() && colon > word.begin && SysCharAt(colon + 1, word.end) == '<' && word.end[-1] == '>';
}

// An entry line: a size that is a whole word of digits, the date
// DD-Mon-YY, the time and a name with its generation after a '.'.
SysShape SysTops20LineShape(const char *line, const char *end) {
    if (IsDirectoryHeading(line, end)) return SysShape::Extra;
    Tops20Fields f = ReadFields({line, end}, nullptr);
    bool sizeWhole = SysCharAt(f.size.end, end) == ' ' || f.size.end == end;
    if (!SysShapeIsDigits(f.size) || !sizeWhole || !SysShapeIsDashedMonthDate(f.date) ||
        !SysShapeIsClock(f.clock, true)) {
        return SysShape::No;
    }
    return SysFindChar(f.name.begin, f.name.end, '.') < f.name.end ? SysShape::Entry : SysShape::No;
}

}  // namespace

extern const SysHostOps kSysTops20Host = {
    SysTops20Parse,    SysNameListParse,   &kSysOpaqueCasePaths, SysReadDashedMonthTimestamp,
    SysTops20ReadLine, SysTops20LineShape,
};

}  // namespace zrsys
