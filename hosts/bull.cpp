// Bull hosts: listings in columns learned from the first entry line, name
// lists, and the slash path rules. A line holds the type and permission
// letters, three words that are not read, the date, one more word, and the
// name; a plain file's date takes two words, any other entry's one word
// with the spaces after it. Sizes are not stored; the line reader reads
// the permission word and its mode bits, the owner, the size before the
// date, and the date (with its time for a plain file, which the parser
// stores).
//
//   total 2
//   drwxr-x---  2 SMITH  512 12.01.95 10:11 DOCS
//   -rw-r-----  1 SMITH 1234 12.01.95 10:11 REPORT
#include "dates/timestamp.h"
#include "hosts/hosts.h"
#include "hosts/line_readers.h"
#include "hosts/pair.h"
#include "hosts/shape_scan.h"
#include "hosts/slash.h"
#include "hosts/unix_mode.h"
#include "store/store.h"
#include "store/text.h"

namespace zrsys {

namespace {

// The fields of one line read word by word: the permission word, the link
// count, the owner, the size, the date, the time where one follows it,
// and the name, the rest of the line.
struct BullFields {
    SysLine mode{nullptr, nullptr};
    SysLine links{nullptr, nullptr};
    SysLine owner{nullptr, nullptr};
    SysLine size{nullptr, nullptr};
    SysLine date{nullptr, nullptr};
    SysLine clock{nullptr, nullptr};
    SysLine name{nullptr, nullptr};
};

BullFields ReadFields(const SysLine &line) {
    BullFields f;
    SysWords words{line.begin, line.end};
    f.mode = words.Next();
    f.links = words.Next();
    f.owner = words.Next();
    f.size = words.Next();
    f.date = words.Next();
    SysWords afterDate = words;
    SysLine clock = afterDate.Next();
    if (SysShapeIsClock(clock, false)) {
        f.clock = clock;
        words = afterDate;
    }
    f.name = words.Rest();
    return f;
}

// The end of the date text at p: its word and the spaces after it, and for
// a plain file ('-') the word after those spaces too.
const char *DateEnd(const char *p, const char *end, unsigned char typeChar) {
    p = SysSkipSpaces(SysSkipWord(p, end), end);
    return typeChar == '-' ? SysSkipWord(p, end) : p;
}

// Adds the entry unless its name (the word at or after p) is empty.
bool AddEntry(SysList &list, const SysLine &line, unsigned char typeChar, const char *date, const char *dateEnd,
              const char *namePos) {
    SysLine name = SysWordAt(SysSkipSpaces(namePos, line.end), line.end);
    if (name.Length() == 0) return false;
    uint16_t type = typeChar == 'd' ? SYS_TYPE_DIR : SYS_TYPE_FILE;
    SysEntryAddLine(list, line, type, name, {date, dateEnd});  // sizes are not read
    return true;
}

// Where the first entry line's type character, date and name word stand.
struct BullColumns {
    int32_t typeCol = 0;
    int32_t dateCol = 0;
    int32_t nameCol = 0;
};

// The first line that gives an entry sets the columns: where its type
// character, its date and the word before its name stand.
const char *SysBullFirstEntry(SysList &list, const char *text, const char *end, BullColumns *columns) {
    SysLine line;
    while (SysTakeLine(&text, end, &line)) {
        *columns = BullColumns();
        BullFields f = ReadFields(line);
        columns->typeCol = SysLineOffset(line, f.mode.begin);
        unsigned char typeChar = SysCharAt(f.mode.begin, line.end);
        columns->dateCol = SysLineOffset(line, f.date.begin);
        const char *date = f.date.begin;
        const char *dateEnd = DateEnd(date, line.end, typeChar);
        // The word after the date is not read; the name follows it.
        const char *p = SysSkipWord(SysSkipSpaces(dateEnd, line.end), line.end);
        columns->nameCol = SysLineOffset(line, p);
        if (AddEntry(list, line, typeChar, date, dateEnd, p)) return text;
    }
    return nullptr;
}

// Later lines are read at the first entry line's columns, whatever their
// word count.
void SysBullRestEntries(SysList &list, const char *pos, const char *end, const BullColumns &columns) {
    SysLine line;
    while (SysTakeLine(&pos, end, &line)) {
        unsigned char typeChar = SysCharAt(SysLineColumn(line, columns.typeCol), line.end);
        const char *date = SysLineColumn(line, columns.dateCol);
        const char *dateEnd = DateEnd(date, line.end, typeChar);
        AddEntry(list, line, typeChar, date, dateEnd, SysLineColumn(line, columns.nameCol));
    }
}

void SysBullParse(SysList &list, const SysListingText &in) {
    SysParseEntryPair(list, in, SysBullFirstEntry, SysBullRestEntries);
}

void SysBullReadLine(const SysEntry &entry, const SysLineContext &context, SysLineFacts &facts) {
    SysLine line = SysRawLine(entry);
    SysFactsStoredTime(entry, context, facts);
    BullFields f = ReadFields(line);
    if (SysFactsSize(f.size, facts)) SysFactsLsFields(line, f.size.begin, facts);
}

// An entry line: a Unix mode field, the link count, the owner, the size,
// the date DD.MM.YY with or without its time, and the name.
SysShape SysBullLineShape(const char *line, const char *end) {
    if (SysShapeIsTotal(line, end)) return SysShape::Extra;
    BullFields f = ReadFields({line, end});
    bool shaped = SysIsUnixMode(f.mode) && SysShapeIsDigits(f.links) && f.owner.Length() != 0 &&
                  SysShapeIsDigits(f.size) && SysShapeIsNumericDate(f.date, SysDateOrder::DayMonthYear, '.', false) &&
                  f.name.Length() != 0;
    return shaped ? SysShape::Entry : SysShape::No;
}

}  // namespace

extern const SysHostOps kSysBullHost = {
    SysBullParse, SysNameListParse, &kSysSlashParentPaths, SysReadBullTimestamp, SysBullReadLine, SysBullLineShape,
};

}  // namespace zrsys
