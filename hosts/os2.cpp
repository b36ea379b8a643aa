// OS/2 hosts. A line holds a right-aligned size, an attribute word that may
// be missing ("DIR" for a directory), a date and a time, and the name, which
// runs to the end of the line. The first entry line fixes where the
// attribute field, the date and the name stand.
//
//          0           DIR   01-15-96   10:30  SUBDIR
//       1234      A          01-15-96   10:30  READ ME.TXT
//        987                 01-16-96   09:05  NOTES
#include "frame/sys.h"
#include "hosts/backslash.h"
#include "store/store.h"
#include "store/text.h"

namespace {

// A run of characters within one line.
using Field = SysLine;

const char *SkipSpaces(const char *p, const char *lineEnd) { return SysSkipChar(p, lineEnd, ' '); }

Field WordAt(const char *p, const char *lineEnd) { return {p, SysFindChar(p, lineEnd, ' ')}; }

// The run of spaces at p and the word after it: a size or attribute field.
Field SpacedWordAt(const char *p, const char *lineEnd) {
    return {p, WordAt(SkipSpaces(p, lineEnd), lineEnd).end};
}

// The date text at p: a word, the spaces after it as they stand, a word.
Field DateAt(const char *p, const char *lineEnd) {
    Field day = WordAt(p, lineEnd);
    return {p, WordAt(SkipSpaces(day.end, lineEnd), lineEnd).end};
}

const char *AtColumn(const SysLine &line, int col) {
    if (col < 0) return line.begin;
    return line.Length() > static_cast<size_t>(col) ? line.begin + col : line.end;
}

int32_t Offset(const SysLine &line, const char *p) { return static_cast<int32_t>(p - line.begin); }

// The attribute field marks a directory when, after its spaces, it begins
// with "DIR" in any case.
bool SysOs2IsDirField(Field field) {
    const char *p = SkipSpaces(field.begin, field.end);
    return field.end - p >= 3 && SysStrNICmp(p, "DIR", 3) == 0;
}

enum class Verdict { Rejected, Skipped, Added };

// Type and size of one line. A directory keeps size 0 whatever its size
// field says, and one whose name begins with a dot ("." and "..") is
// accepted but adds nothing. A file's size field must be a number.
Verdict AddEntry(int list, const SysLine &line, Field sizeField, Field attrField, Field date, Field name) {
    SysNewEntry entry;
    if (SysOs2IsDirField(attrField)) {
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

// Finds the first line that is accepted and learns its columns: after the
// size word (the attribute field), where the name and the date begin. An
// attribute word is only looked for where no digit follows the size, so a
// line without one has its date right after the size's spaces.
const char *SysOs2FirstEntry(int list, const char *text, const char *end, SysColumns *columns) {
    SysLine line;
    while (SysTakeLine(&text, end, &line)) {
        *columns = SysColumns{};
        Field sizeField = SpacedWordAt(line.begin, line.end);
        const char *p = SkipSpaces(sizeField.end, line.end);
        if (p < line.end && !SysIsDigit(static_cast<unsigned char>(*p))) {
            p = SkipSpaces(WordAt(p, line.end).end, line.end);
        }
        Field attrField{sizeField.end, p};
        Field date = DateAt(p, line.end);
        Field name{SkipSpaces(date.end, line.end), line.end};
        columns->attrCol = Offset(line, sizeField.end);
        columns->nameCol = Offset(line, name.begin);
        columns->dateCol = Offset(line, date.begin);
        if (name.Length() == 0) continue;
        if (AddEntry(list, line, sizeField, attrField, date, name) != Verdict::Rejected) return text;
    }
    return end;
}

// The lines after the first entry. Size and attribute fields are found by
// skipping spaces from their columns, so sizes of any width are read; the
// date and the name are taken at the first entry's columns.
int SysOs2RestEntries(int list, const char *text, const char *end, int attrCol, int sizeCol, int nameCol,
                      int dateCol) {
    SysLine line;
    while (SysTakeLine(&text, end, &line)) {
        Field sizeField = SpacedWordAt(AtColumn(line, sizeCol), line.end);
        Field attrField = SpacedWordAt(AtColumn(line, attrCol), line.end);
        Field date = DateAt(AtColumn(line, dateCol), line.end);
        Field name{AtColumn(line, nameCol), line.end};
        if (name.Length() != 0) AddEntry(list, line, sizeField, attrField, date, name);
    }
    return 1;
}

int SysOs2Parse(int list, const char *text, const char *end) {
    SysColumns c;
    const char *rest = SysOs2FirstEntry(list, text, end, &c);
    if (rest < end) SysOs2RestEntries(list, rest, end, c.attrCol, c.sizeCol, c.nameCol, c.dateCol);
    return 1;
}

}  // namespace

int SysOs2Handler(SysId, int list, SysOp op, char *text, char *text2, unsigned len) {
    switch (op) {
        case SYSOP_LISTADD:
        case SYSOP_LISTOPEN: return SysOs2Parse(list, text, text + len);
        case SYSOP_NAMELIST: SysNameListParse(list, text, text + len); return 1;
        default: return SysBackslashPathOp(op, text, text2, len);
    }
}
