// Windows NT hosts. Servers that list in the MS-DOS style (ids 300 and 301)
// write a date and a time, a size or "<DIR>", and the name; the others list
// in Unix-style columns, read by the column listing parser.
//
//   01-15-96  10:30AM                 1234 README.TXT
//   01-02-96  11:00AM       <DIR>          Program Files
//   -rwxrwxrwx   1 owner    group        1234 Jan 15 10:30 README.TXT
//
// In the MS-DOS style the first entry line fixes where the size field and
// the name stand. Its own name ends at its first space; later lines' names
// run to the end of the line, spaces included.
#include "frame/sys.h"
#include "hosts/backslash.h"
#include "hosts/column.h"
#include "store/store.h"
#include "store/text.h"

namespace {

// A run of characters within one line.
using Field = SysLine;

const char *SkipSpaces(const char *p, const char *lineEnd) { return SysSkipChar(p, lineEnd, ' '); }

Field WordAt(const char *p, const char *lineEnd) { return {p, SysFindChar(p, lineEnd, ' ')}; }

// The run of spaces at p and the word after it: the size field.
Field SpacedWordAt(const char *p, const char *lineEnd) {
    return {p, WordAt(SkipSpaces(p, lineEnd), lineEnd).end};
}

// The date text after the spaces at p: a word, the spaces after it as
// they stand, and the next word.
Field DateAt(const char *p, const char *lineEnd) {
    Field day = WordAt(SkipSpaces(p, lineEnd), lineEnd);
    return {day.begin, WordAt(SkipSpaces(day.end, lineEnd), lineEnd).end};
}

const char *AtColumn(const SysLine &line, int col) {
    if (col < 0) return line.begin;
    return line.Length() > static_cast<size_t>(col) ? line.begin + col : line.end;
}

int32_t Offset(const SysLine &line, const char *p) { return static_cast<int32_t>(p - line.begin); }

// The size field marks a directory when, after its spaces, it begins with
// "<DIR>" in any case.
bool SysNtIsDirField(Field field) {
    const char *p = SkipSpaces(field.begin, field.end);
    return field.end - p >= 5 && SysStrNICmp(p, "<DIR>", 5) == 0;
}

enum class Verdict { Rejected, Skipped, Added };

// Type and size of one line. A directory has size 0, and one whose name
// begins with a dot ("." and "..") is accepted but adds nothing. Otherwise
// the size field must be a number, so 1,234 rejects the line.
Verdict AddEntry(int list, const SysLine &line, Field date, Field sizeField, Field name) {
    SysNewEntry entry;
    if (SysNtIsDirField(sizeField)) {
        if (*name.begin == '.') return Verdict::Skipped;
        entry.type = SYS_TYPE_DIR;
    } else {
        SysNumber n = SysParseNumber(sizeField.begin, sizeField.Length());
        if (!n.valid) return Verdict::Rejected;
        entry.type = SYS_TYPE_FILE;
        entry.size = n.value;
    }
    entry.list = list;
    entry.raw = line.begin;
    entry.rawLen = line.Length();
    entry.date = date.begin;
    entry.dateLen = date.Length();
    entry.name = name.begin;
    entry.nameLen = name.Length();
    SysEntryAdd(entry);
    return Verdict::Added;
}

// Finds the first accepted line and learns from it where the size field
// (right after the date) and the name begin; the date is always read from
// the start of a line.
const char *SysNtDosFirstEntry(int list, const char *text, const char *end, SysColumns *columns) {
    SysLine line;
    while (SysTakeLine(&text, end, &line)) {
        *columns = SysColumns{};
        Field date = DateAt(line.begin, line.end);
        Field sizeField = SpacedWordAt(date.end, line.end);
        Field name = WordAt(SkipSpaces(sizeField.end, line.end), line.end);
        columns->sizeCol = Offset(line, date.end);
        columns->nameCol = Offset(line, name.begin);
        if (name.Length() == 0) continue;
        if (AddEntry(list, line, date, sizeField, name) != Verdict::Rejected) return text;
    }
    return end;
}

// The lines after the first entry, read at its columns; the first column
// value carries nothing for this layout.
int SysNtDosRestEntries(int list, const char *text, const char *end, int, int sizeCol, int nameCol, int dateCol) {
    SysLine line;
    while (SysTakeLine(&text, end, &line)) {
        Field date = DateAt(AtColumn(line, dateCol), line.end);
        Field sizeField = SpacedWordAt(AtColumn(line, sizeCol), line.end);
        Field name{AtColumn(line, nameCol), line.end};
        if (name.Length() != 0) AddEntry(list, line, date, sizeField, name);
    }
    return 1;
}

int SysNtParse(SysId id, int list, const char *text, const char *end) {
    SysColumns c;
    if (id == SYS_NT_DOSSTYLE || id == SYS_NT_TARVOLLEN32) {
        const char *rest = SysNtDosFirstEntry(list, text, end, &c);
        if (rest < end) SysNtDosRestEntries(list, rest, end, c.attrCol, c.sizeCol, c.nameCol, c.dateCol);
    } else {
        const char *rest = SysColumnFirstEntry(list, text, end, &c);
        if (rest < end) SysColumnRestEntries(list, rest, end, c.attrCol, c.sizeCol, c.nameCol, c.dateCol);
    }
    return 1;
}

}  // namespace

int SysNtHandler(SysId id, int list, SysOp op, char *text, char *text2, unsigned len) {
    switch (op) {
        case SYSOP_LISTADD:
        case SYSOP_LISTOPEN: return SysNtParse(id, list, text, text + len);
        case SYSOP_NAMELIST: SysNameListParse(list, text, text + len); return 1;
        default: return SysBackslashPathOp(op, text, text2, len);
    }
}
