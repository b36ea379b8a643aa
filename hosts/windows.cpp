// DOS and Windows hosts, and Windows hosts running the PC/TCP server. A
// listing's first entry line fixes where the name and the date stand; the
// lines after it are read at those columns.
//
//   README.TXT      1234  01-15-96  10:30
//   DOS            <DIR>  01-01-96  09:00
//
// The PC/TCP first entry line puts the size before the name and has no date:
//
//     1234  README.TXT
#include "frame/sys.h"
#include "hosts/backslash.h"
#include "store/store.h"
#include "store/text.h"

namespace {

// Every date text of these listings is cut to this many characters.
constexpr size_t kDateWidth = 18;

// A run of characters within one line: a word, a date text, a name.
using Field = SysLine;

// The word at p: the characters up to the next space or the line's end.
Field WordAt(const char *p, const char *lineEnd) { return {p, SysFindChar(p, lineEnd, ' ')}; }

// Up to kDateWidth characters from p, whatever they are.
Field DateAt(const char *p, const char *lineEnd) {
    size_t n = static_cast<size_t>(lineEnd - p);
    return {p, p + (n < kDateWidth ? n : kDateWidth)};
}

// The position of column col in a line, or the line's end when the line is
// not longer than that.
const char *AtColumn(const SysLine &line, int col) {
    if (col < 0) return line.begin;
    return line.Length() > static_cast<size_t>(col) ? line.begin + col : line.end;
}

int32_t Offset(const SysLine &line, const char *p) { return static_cast<int32_t>(p - line.begin); }

// The size word decides the type: a word beginning with "<DIR>" in any
// case marks a directory; otherwise the whole word must be digits. Any
// other word rejects the line, so sizes with thousands separators do too.
// A word holds no space, so the number helper's skipping of leading spaces
// never applies.
bool DecideType(Field sizeWord, SysNewEntry *entry) {
    if (sizeWord.Length() >= 5 && SysStrNICmp(sizeWord.begin, "<DIR>", 5) == 0) {
        entry->type = SYS_TYPE_DIR;
        entry->size = 0;
        return true;
    }
    SysNumber n = SysParseNumber(sizeWord.begin, sizeWord.Length());
    if (!n.valid) return false;
    entry->type = SYS_TYPE_FILE;
    entry->size = n.value;
    return true;
}

// Hands the line's entry to the store when the size word allows one.
bool AddEntry(int list, const SysLine &line, Field name, Field sizeWord, Field date) {
    SysNewEntry entry;
    if (sizeWord.Length() == 0 || !DecideType(sizeWord, &entry)) return false;
    entry.list = list;
    entry.raw = line.begin;
    entry.rawLen = line.Length();
    entry.date = date.begin;
    entry.dateLen = date.Length();
    entry.name = name.begin;
    entry.nameLen = name.Length();
    SysEntryAdd(entry);
    return true;
}

// General layout: name, size word, date. The columns of the line that
// gives the first entry are kept: after the date, after the name, where
// the name begins, where the date begins.
const char *SysDosFirstEntry(int list, const char *text, const char *end, SysColumns *columns) {
    SysLine line;
    while (SysTakeLine(&text, end, &line)) {
        Field name = WordAt(SysSkipChar(line.begin, line.end, ' '), line.end);
        Field sizeWord = WordAt(SysSkipChar(name.end, line.end, ' '), line.end);
        Field date = DateAt(SysSkipChar(sizeWord.end, line.end, ' '), line.end);
        columns->attrCol = Offset(line, date.end);
        columns->sizeCol = Offset(line, name.end);
        columns->nameCol = Offset(line, name.begin);
        columns->dateCol = Offset(line, date.begin);
        if (AddEntry(list, line, name, sizeWord, date)) return text;
    }
    return end;
}

// PC/TCP layout: size word, then the name; no date. Only the name column
// is learned; the date column stays at the start of the line.
const char *SysPcTcpFirstEntry(int list, const char *text, const char *end, SysColumns *columns) {
    SysLine line;
    while (SysTakeLine(&text, end, &line)) {
        *columns = SysColumns{};
        Field sizeWord = WordAt(SysSkipChar(line.begin, line.end, ' '), line.end);
        Field name = WordAt(SysSkipChar(sizeWord.end, line.end, ' '), line.end);
        columns->nameCol = Offset(line, name.begin);
        if (name.Length() == 0) continue;
        if (AddEntry(list, line, name, sizeWord, Field{line.begin, line.begin})) return text;
    }
    return end;
}

// The lines after the first entry: the name is the word that begins right
// at the name column, the size word follows it, the date text stands at
// the date column.
int SysDosRestEntries(int list, const char *text, const char *end, int nameCol, int dateCol) {
    SysLine line;
    while (SysTakeLine(&text, end, &line)) {
        Field name = WordAt(AtColumn(line, nameCol), line.end);
        Field sizeWord = WordAt(SysSkipChar(name.end, line.end, ' '), line.end);
        Field date = DateAt(AtColumn(line, dateCol), line.end);
        if (name.Length() != 0) AddEntry(list, line, name, sizeWord, date);
    }
    return 1;
}

int SysDosParse(SysId id, int list, const char *text, const char *end) {
    SysColumns columns;
    const char *rest = id == SYS_WINDOWS_PCTCP ? SysPcTcpFirstEntry(list, text, end, &columns)
                                               : SysDosFirstEntry(list, text, end, &columns);
    if (rest < end) SysDosRestEntries(list, rest, end, columns.nameCol, columns.dateCol);
    return 1;
}

}  // namespace

int SysWindowsHandler(SysId id, int list, SysOp op, char *text, char *text2, unsigned len) {
    switch (op) {
        case SYSOP_LISTADD:
        case SYSOP_LISTOPEN: return SysDosParse(id, list, text, text + len);
        case SYSOP_NAMELIST: SysNameListParse(list, text, text + len); return 1;
        default: return SysBackslashPathOp(op, text, text2, len);
    }
}
