// AS/400 hosts. Each line holds one object: the owner, the size, date and
// time (none on a member's line), the object type beginning with '*', and
// the name, which may hold spaces. Most servers align the object type at
// column 40 and the name at 51 (41 where no type stands); lines whose
// fields stand whole are read by their words wherever they stand. A
// directory of the integrated file system may come as ls lines, read as
// Unix reads them. Every other line gives an entry, a heading or a blank
// line included. Paths are opaque.
//
//   OWNER1        36864 01/12/95 10:30:00   *FILE      PAYROLL
//   OWNER1                                  *MEM       PAYROLL.JAN
//   OWNER2          640 01/13/95 09:15:00    NOTES
//   QSYS          77824 02/23/00 15:09:55   *DIR       QOpenSys/
//   PEP 4019 04/03/18 18:58:16 *STMF einladung zwei.zip
//   drwxrwsrwx   3 QSYS     0           8192 Mar 03 10:25 QOpenSys
#include "dates/timestamp.h"
#include "hosts/hosts.h"
#include "hosts/line_readers.h"
#include "hosts/opaque.h"
#include "hosts/shape_scan.h"
#include "store/store.h"
#include "store/text.h"
#include "zrftpsn.h"

namespace zrsys {

namespace {

constexpr size_t kMarkerCol = 40;
constexpr size_t kNameCol = 41;
constexpr size_t kTypedNameCol = 51;  // after a '*' object type at the marker column

// The fields of one line read by its words, as runs of it; a field the
// line does not show is empty.
struct As400Fields {
    SysLine owner;  // the word at column 0
    SysLine size;
    SysLine date;
    SysLine clock;
    SysLine objectType;  // *FILE, *MEM, *DIR, ...
    SysLine name;        // the rest of the line after the object type
};

As400Fields ReadFields(const SysLine &line) {
    As400Fields f{};
    SysWords words{line.begin, line.end};
    SysLine word = words.Next();
    // A member's line may leave the owner's column empty.
    if (word.begin == line.begin && word.Length() != 0 && *word.begin != '*') {
        f.owner = word;
        word = words.Next();
    }
    if (SysShapeIsDigits(word)) {
        f.size = word;
        word = words.Next();
    }
    if (word.Length() != 0 && *word.begin != '*') {
        f.date = word;
        SysWords ahead = words;
        SysLine clock = ahead.Next();
        if (SysFindChar(clock.begin, clock.end, ':') != clock.end) {
            f.clock = clock;
            words = ahead;
        }
        word = words.Next();
    }
    if (SysCharAt(word.begin, word.end) == '*') {
        f.objectType = word;
        f.name = words.Rest();
    }
    return f;
}

bool IsObjectType(const SysLine &word) {
    if (word.Length() < 2 || *word.begin != '*') return false;
    for (const char *p = word.begin + 1; p < word.end; ++p) {
        if (!SysIsUpper(static_cast<unsigned char>(*p))) return false;
    }
    return true;
}

bool IsAs400Date(const SysLine &word) {
    static const SysDateOrder kOrders[] = {SysDateOrder::MonthDayYear, SysDateOrder::DayMonthYear,
                                           SysDateOrder::YearMonthDay};
    for (SysDateOrder order : kOrders) {
        for (const char *sep = "/.-"; *sep; ++sep) {
            if (SysShapeIsNumericDate(word, order, *sep, false)) return true;
        }
    }
    return false;
}

// An object's line with every field in its form: the owner, size, date
// and time (or a member's line with none of them), the object type and
// a name.
bool IsWhole(const As400Fields &f) {
    if (!IsObjectType(f.objectType) || f.name.Length() == 0) return false;
    if (f.size.Length() == 0 && f.date.Length() == 0) return true;
    return f.owner.Length() != 0 && f.size.Length() != 0 && IsAs400Date(f.date) && SysShapeIsClock(f.clock, true);
}

// An ls line of the integrated file system, as the Unix host reads it.
bool IsUnixLine(const SysLine &line) { return kSysUnixHost.shape(line.begin, line.end) == SysShape::Entry; }

// The name of an object read by its words: a directory's without the '/'
// some servers write after it.
SysLine NameOf(const As400Fields &f) {
    SysLine name = f.name;
    if (SysRunIsNoCase(f.objectType, "*DIR") && name.Length() > 1 && name.end[-1] == '/') --name.end;
    return name;
}

// Past the one terminator at p: a CR LF pair, or a single CR, LF or NUL.
// Stepping over exactly one keeps the next line's columns in place whether
// the server ends its lines with CR LF, LF or CR; a second terminator starts
// a blank line of its own.
const char *SysAs400StepLineEnd(const char *p, const char *end) {
    if (p >= end) return end;
    if (*p == '\r' && p + 1 < end && p[1] == '\n') return p + 2;
    return p + 1;
}

// Adds the entry of the line at begin and returns the start of the next one.
// A line whose fields are not whole is read by its columns; one too short
// to reach its name column gives an entry with an empty name.
const char *SysAs400ParseLine(SysList &list, const char *begin, const char *end, const char *dirPath) {
    SysLine line{begin, SysLineEnd(begin, end)};
    const char *next = SysAs400StepLineEnd(line.end, end);
    if (IsUnixLine(line)) {
        kSysUnixHost.parse(list, {SYS_UNIX, line.begin, line.end, dirPath});
        return next;
    }
    As400Fields f = ReadFields(line);
    if (IsWhole(f)) {
        SysEntryAddLine(list, line, SYS_TYPE_UNKNOWN, NameOf(f));  // a lost entry does not stop the listing
        return next;
    }
    size_t length = line.Length();
    size_t nameCol = length > kMarkerCol && begin[kMarkerCol] == '*' ? kTypedNameCol : kNameCol;
    const char *name = begin + (nameCol < length ? nameCol : length);
    SysEntryAddLine(list, line, SYS_TYPE_UNKNOWN, SysWordAt(name, line.end));
    return next;
}

uint16_t ObjectType(const SysLine &word) {
    static const char *const kDirs[] = {"*DIR", "*LIB", "*FLR"};
    static const char *const kFiles[] = {"*FILE", "*MEM", "*STMF", "*DOC"};
    for (const char *d : kDirs) {
        if (SysRunIsNoCase(word, d)) return SYS_TYPE_DIR;
    }
    for (const char *f : kFiles) {
        if (SysRunIsNoCase(word, f)) return SYS_TYPE_FILE;
    }
    return 0;
}

// What a line shows beyond the entry: the owner, the size (none on a
// member's line), the date and time, and the object type, which tells
// directories (*DIR, *LIB, *FLR) from files (*FILE, *MEM, *STMF, *DOC).
// An ls line shows what it shows under Unix.
void SysAs400ReadLine(const SysEntry &entry, const SysLineContext &context, SysLineFacts &facts) {
    SysLine line = SysRawLine(entry);
    if (IsUnixLine(line)) {
        SysLineContext underUnix = context;
        underUnix.sysId = SYS_UNIX;
        underUnix.readDate = kSysUnixHost.readDate;
        kSysUnixHost.readLine(entry, underUnix, facts);
        return;
    }
    As400Fields f = ReadFields(line);
    facts.owner = SysRunOf(f.owner);
    SysFactsSize(f.size, facts);
    SysFactsTime(f.date.begin, f.clock.Length() != 0 ? f.clock.end : f.date.end, context, facts);
    if (f.objectType.Length() != 0) {
        facts.type = ObjectType(f.objectType);
        // A member is kept inside its file and has no size of its own.
        if (SysRunIsNoCase(f.objectType, "*MEM")) {
            facts.hasSize = false;
            facts.size = 0;
        }
    }
}

SysShape SysAs400LineShape(const char *line, const char *end) {
    return IsWhole(ReadFields({line, end})) ? SysShape::Entry : SysShape::No;
}

}  // namespace

void SysAs400Parse(SysList &list, const SysListingText &in) {
    for (const char *pos = in.text; pos < in.end;) pos = SysAs400ParseLine(list, pos, in.end, in.dirPath);
}

extern const SysHostOps kSysAs400Host = {
    SysAs400Parse, SysNameListParse, &kSysOpaqueRootPaths, SysReadAs400Timestamp, SysAs400ReadLine, SysAs400LineShape,
};

}  // namespace zrsys
