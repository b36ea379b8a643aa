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
#include "dates/timestamp.h"
#include "hosts/backslash.h"
#include "hosts/hosts.h"
#include "hosts/line_readers.h"
#include "hosts/line_shapes.h"
#include "hosts/pair.h"
#include "store/store.h"
#include "store/text.h"

namespace {

// Every date text of these listings is cut to this many characters.
constexpr size_t kDateWidth = 18;

// A run of characters within one line: a word, a date text, a name.
using Field = SysLine;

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
        Field name = SysWordAt(SysSkipSpaces(line.begin, line.end), line.end);
        Field sizeWord = SysWordAt(SysSkipSpaces(name.end, line.end), line.end);
        Field date = DateAt(SysSkipSpaces(sizeWord.end, line.end), line.end);
        columns->nameCol = SysLineOffset(line, name.begin);
        columns->dateCol = SysLineOffset(line, date.begin);
        if (AddEntry(list, line, name, sizeWord, date)) return text;
    }
    return nullptr;
}

// PC/TCP layout: size word, then the name; no date. Only the name column
// is learned; the date column stays at the start of the line.
const char *SysPcTcpFirstEntry(SysList &list, const char *text, const char *end, DosColumns *columns) {
    SysLine line;
    while (SysTakeLine(&text, end, &line)) {
        *columns = DosColumns();
        Field sizeWord = SysWordAt(SysSkipSpaces(line.begin, line.end), line.end);
        Field name = SysWordAt(SysSkipSpaces(sizeWord.end, line.end), line.end);
        columns->nameCol = SysLineOffset(line, name.begin);
        if (name.Length() == 0) continue;
        if (AddEntry(list, line, name, sizeWord, Field{line.begin, line.begin})) return text;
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
