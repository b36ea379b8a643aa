// OS9 hosts: listings in columns learned from the first entry line, name
// lists, and the slash path rules. A line holds the owner, the date and
// time of the last change, the attributes (a leading 'd' for a directory),
// the sector, the size in bytes and the name. The size is found by
// skipping the spaces after the sector column, so right-aligned sizes of
// any width are read; title and rule lines give nothing because their size
// word is not a number. The line reader reads the owner (group.user) and
// the attributes beside the size and time the parser stored. The directory
// heading, the column titles and their rule are sent before the entries.
//
//                               Directory of /h0  95/01/13 09:12
//   Owner   Last modified    Attributes Sector Bytecount Name
//   -----   --------------   ---------- ------ --------- ----
//     0.0   95/01/12 10:11   d-ewrewr     2A       320 CMDS
//     0.0   95/01/12 10:11   ----r-wr     3B      1234 startup
//     1.12  07/03/29 1026    ----r-wr     3B      1234 startup
#include "dates/timestamp.h"
#include "hosts/hosts.h"
#include "hosts/line_readers.h"
#include "hosts/pair.h"
#include "hosts/shape_scan.h"
#include "hosts/slash.h"
#include "store/store.h"
#include "store/text.h"

namespace zrsys {

namespace {

// The fields of one line read word by word: the owner, the date and time,
// the attributes, the sector, the size and the name.
struct Os9Fields {
    SysLine owner{nullptr, nullptr};
    SysLine date{nullptr, nullptr};
    SysLine clock{nullptr, nullptr};
    SysLine attributes{nullptr, nullptr};
    SysLine sector{nullptr, nullptr};
    SysLine size{nullptr, nullptr};
    SysLine name{nullptr, nullptr};
};

Os9Fields ReadFields(const SysLine &line) {
    Os9Fields f;
    SysWords words{line.begin, line.end};
    f.owner = words.Next();
    f.date = words.Next();
    f.clock = words.Next();
    f.attributes = words.Next();
    f.sector = words.Next();
    f.size = words.Next();
    f.name = words.Rest();
    return f;
}

// The date text at p: a word, the spaces after it and the next word.
const char *DateEnd(const char *p, const char *end) {
    return SysSkipWord(SysSkipSpaces(SysSkipWord(p, end), end), end);
}

// Adds the entry unless its name (the word at or after namePos) is empty or
// its size field (spaces and a word) is not a number.
bool AddEntry(SysList &list, const SysLine &line, unsigned char typeChar, const char *date, const char *dateEnd,
              const char *sizePos, const char *namePos) {
    const char *sizeEnd = SysSkipWord(SysSkipSpaces(sizePos, line.end), line.end);
    SysNumber size = SysParseNumber(sizePos, static_cast<size_t>(sizeEnd - sizePos));
    SysLine name = SysWordAt(SysSkipSpaces(namePos, line.end), line.end);
    if (name.Length() == 0 || !size.valid) return false;
    uint16_t type = typeChar == 'd' ? SYS_TYPE_DIR : SYS_TYPE_FILE;
    SysEntryAddLine(list, line, type, name, {date, dateEnd}, size.value);
    return true;
}

// Where the first entry line's date, attributes, size and name stand.
struct Os9Columns {
    int32_t dateCol = 0;
    int32_t attrCol = 0;
    int32_t sizeCol = 0;
    int32_t nameCol = 0;
};

// The first line that gives an entry sets the columns of the date, the
// attributes, the size field and the name.
const char *SysOs9FirstEntry(SysList &list, const char *text, const char *end, Os9Columns *columns) {
    SysLine line;
    while (SysTakeLine(&text, end, &line)) {
        Os9Fields f = ReadFields(line);
        columns->dateCol = SysLineOffset(line, f.date.begin);
        columns->attrCol = SysLineOffset(line, f.attributes.begin);
        // The size field begins where the sector ends, so a right-aligned
        // size of any width stands in it.
        columns->sizeCol = SysLineOffset(line, f.sector.end);
        columns->nameCol = SysLineOffset(line, f.name.begin);
        unsigned char typeChar = SysCharAt(f.attributes.begin, line.end);
        if (AddEntry(list, line, typeChar, f.date.begin, f.clock.end, f.sector.end, f.name.begin)) return text;
    }
    return nullptr;
}

void SysOs9RestEntries(SysList &list, const char *pos, const char *end, const Os9Columns &columns) {
    SysLine line;
    while (SysTakeLine(&pos, end, &line)) {
        const char *date = SysLineColumn(line, columns.dateCol);
        AddEntry(list, line, SysCharAt(SysLineColumn(line, columns.attrCol), line.end), date, DateEnd(date, line.end),
                 SysLineColumn(line, columns.sizeCol), SysLineColumn(line, columns.nameCol));
    }
}

void SysOs9Parse(SysList &list, const SysListingText &in) {
    SysParseEntryPair(list, in, SysOs9FirstEntry, SysOs9RestEntries);
}

void SysOs9ReadLine(const SysEntry &entry, const SysLineContext &context, SysLineFacts &facts) {
    SysFactsStoredSize(entry, facts);
    SysFactsStoredTime(entry, context, facts);
    Os9Fields f = ReadFields(SysRawLine(entry));
    facts.owner = SysRunOf(f.owner);
    facts.permissions = SysRunOf(f.attributes);
}

bool IsOwner(const SysLine &word) {
    const char *dot = SysFindChar(word.begin, word.end, '.');
    return dot < word.end && SysShapeIsDigits({word.begin, dot}) && SysShapeIsDigits({dot + 1, word.end});
}

bool AllOf(const SysLine &word, bool (*test)(unsigned char)) {
    for (const char *p = word.begin; p < word.end; ++p) {
        if (!test(static_cast<unsigned char>(*p))) return false;
    }
    return word.Length() > 0;
}

bool IsAttributeLetter(unsigned char c) { return c == 'd' || c == 's' || c == 'e' || c == 'w' || c == 'r' || c == '-'; }
bool IsHexDigit(unsigned char c) { return SysIsDigit(c) || (SysToUpper(c) >= 'A' && SysToUpper(c) <= 'F'); }
bool IsRule(unsigned char c) { return c == '-' || c == ' '; }

bool IsHeading(const char *line, const char *end) {
    SysWords words{line, end};
    SysLine first = words.Next();
    if (SysShapeIs(first, "Directory")) return SysShapeIs(words.Next(), "of");
    if (SysShapeIs(first, "Owner")) return SysShapeIs(words.Next(), "Last");
    return AllOf({SysSkipSpaces(line, end), end}, IsRule);
}

// A clock HH:MM, or the compact HHMM some servers write.
bool IsOs9Clock(const SysLine &word) {
    return SysShapeIsClock(word, false) || (word.Length() == 4 && SysShapeIsDigits(word));
}

// An entry line: the owner (group.user), the date YY/MM/DD and the time,
// the attribute letters, the sector in hex, the size and the name.
SysShape SysOs9LineShape(const char *line, const char *end) {
    if (IsHeading(line, end)) return SysShape::Extra;
    Os9Fields f = ReadFields({line, end});
    bool shaped = IsOwner(f.owner) && SysShapeIsNumericDate(f.date, SysDateOrder::YearMonthDay, '/', false) &&
                  IsOs9Clock(f.clock) && AllOf(f.attributes, IsAttributeLetter) && AllOf(f.sector, IsHexDigit) &&
                  SysShapeIsDigits(f.size) && f.name.Length() != 0;
    return shaped ? SysShape::Entry : SysShape::No;
}

}  // namespace

extern const SysHostOps kSysOs9Host = {
    SysOs9Parse, SysNameListParse, &kSysSlashParentPaths, SysReadOs9Timestamp, SysOs9ReadLine, SysOs9LineShape,
};

}  // namespace zrsys
