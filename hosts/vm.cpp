// VM/CMS and z/VM hosts. A listing has one file per line, the file name and
// the file type as its first two words; an entry is named "NAME.TYPE". A
// file type of DISK names a minidisk, which the client enters like a
// directory, and DIR a directory of the shared file system (SFS), whose
// lines show no file mode. Paths are opaque: the library never takes them
// apart.
//
//   Filename Filetype Fm Format Lrecl Records Blocks Date     Time
//   MAINT191 DISK     A
//   PROFILE  EXEC     A1 V         72         25          1 1995-01-12 10:30:00 MAINT
//   README   TEXT     A1 F         80        112          3 10/04/05 15:28
//   README   ANONYMOU V         71         26          1 1997-04-02 12:33:20 TCP291
//   70-ZVMFILE  TRACE   V   65   107   2 2005-10-04 15:28:42 060191
//   SUBDIR   DIR      -          -          -          - 2012-08-20 14:43:02 -
#include <string>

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

// The fields of one line, as runs of it; a field the line does not show
// is empty.
struct VmFields {
    SysLine fileName;  // from column 0: empty when the line begins with a space
    SysLine fileType;
    SysLine mode;     // A1; none on SFS lines
    SysLine format;   // F, V, or - for a directory
    SysLine lrecl;    // the logical record length
    SysLine records;  // the number of records
    SysLine blocks;
    SysLine date;
    SysLine clock;
};

// F or V, or the "-" of an SFS directory.
bool IsRecordFormat(const SysLine &word) {
    return SysShapeIs(word, "F") || SysShapeIs(word, "V") || SysShapeIs(word, "-");
}

// A count, or the "-" of an SFS directory.
bool IsCount(const SysLine &word) { return SysShapeIsDigits(word) || SysShapeIs(word, "-"); }

// Reads a line by its words. The word after the file type is the file mode
// unless it is a record format followed by a count: SFS lines go straight
// to the format.
VmFields ReadFields(const SysLine &line) {
    VmFields f{};
    SysWords words{line.begin, line.end};
    if (SysCharAt(line.begin, line.end) == ' ') return f;
    f.fileName = words.Next();
    f.fileType = words.Next();
    SysLine third = words.Next();
    SysWords ahead = words;
    if (IsRecordFormat(third) && IsCount(ahead.Next())) {
        f.format = third;
    } else {
        f.mode = third;
        f.format = words.Next();
    }
    f.lrecl = words.Next();
    f.records = words.Next();
    f.blocks = words.Next();
    f.date = words.Next();
    f.clock = words.Next();
    return f;
}

// The column titles some servers send first.
bool IsHeading(const VmFields &f) { return SysShapeIs(f.fileName, "Filename") && SysShapeIs(f.fileType, "Filetype"); }

// 1 when the text of name from its last '.' on is ".DISK" in any case.
int SysVmIsDisk(const char *name, int length) {
    if (!name || length <= 0) return 0;
    int dot = length - 1;
    while (dot >= 0 && name[dot] != '.') --dot;
    if (dot < 0 || length - dot != 5) return 0;
    return SysStrNICmp(name + dot, ".DISK", 5) == 0 ? 1 : 0;
}

// Reads one line; false when the line gives no entry. A minidisk gets
// diskType, an SFS directory SYS_TYPE_DIR, any other file SYS_TYPE_FILE.
bool SysVmParseLine(SysList &list, const SysLine &line, uint16_t diskType) {
    VmFields f = ReadFields(line);
    // The file type must be followed by a space; this keeps out a lone word
    // and a line cut short after its second word.
    if (f.fileName.Length() == 0 || f.fileType.end == line.end || IsHeading(f)) return false;

    std::string name(f.fileName.begin, f.fileName.end);
    name += '.';
    name.append(f.fileType.begin, f.fileType.end);

    uint16_t type = SYS_TYPE_FILE;
    if (SysVmIsDisk(name.data(), static_cast<int>(name.size()))) {
        name.resize(name.size() - 5);  // the ".DISK" goes: the minidisk's name
        type = diskType;
    } else if (SysShapeIs(f.fileType, "DIR")) {
        name.resize(f.fileName.Length());  // the directory's own name
        type = SYS_TYPE_DIR;
    }
    SysEntryAddLine(list, line, type, {name.data(), name.data() + name.size()});  // a lost entry still counts as read
    return true;
}

// The name stands first on every line, so no column is learned: what the
// first entry fixes is only that it has been read, after which a minidisk
// is a disk.
struct VmColumns {};

// A minidisk met as the first entry shows as a directory.
const char *SysVmFirstEntry(SysList &list, const char *text, const char *end, VmColumns *) {
    SysLine line;
    while (SysTakeLine(&text, end, &line)) {
        if (SysVmParseLine(list, line, SYS_TYPE_DIR)) return text;
    }
    return nullptr;
}

void SysVmRestEntries(SysList &list, const char *pos, const char *end, const VmColumns &) {
    SysLine line;
    while (SysTakeLine(&pos, end, &line)) SysVmParseLine(list, line, SYS_TYPE_DISK);
}

uint64_t Product(uint64_t a, uint64_t b) {
    if (a != 0 && b > UINT64_MAX / a) return SYS_SIZE_NONE;
    return a * b;
}

// What a line shows beyond the entry: the record length times the number
// of records, the size in bytes, and the date and time of the last change,
// ISO or month first in older CMS. A minidisk's line shows neither, an SFS
// directory's only its date.
void SysVmReadLine(const SysEntry &entry, const SysLineContext &context, SysLineFacts &facts) {
    VmFields f = ReadFields(SysRawLine(entry));
    if (!IsRecordFormat(f.format)) return;
    SysNumber length = SysParseNumber(f.lrecl.begin, f.lrecl.Length());
    SysNumber count = SysParseNumber(f.records.begin, f.records.Length());
    if (length.valid && count.valid) {
        uint64_t size = Product(length.value, count.value);
        if (size != SYS_SIZE_NONE) {
            facts.hasSize = true;
            facts.size = size;
        }
    }
    if (!SysFactsTime(f.date.begin, f.clock.end, context, facts))
        SysFactsTime(f.date.begin, f.date.end, context, facts);
}

// A CMS name or type: letters, digits and the signs CMS allows; eight at
// most on minidisks, longer names in the shared file system.
bool IsCmsWord(const SysLine &word) {
    if (word.Length() == 0 || word.Length() > 16) return false;
    for (const char *p = word.begin; p < word.end; ++p) {
        unsigned char c = static_cast<unsigned char>(*p);
        if (!SysIsAlnum(c) && c != '$' && c != '#' && c != '@' && c != '+' && c != '-' && c != '_' && c != ':') {
            return false;
        }
    }
    return true;
}

// A file mode: the disk letter and the mode number.
bool IsFileMode(const SysLine &word) {
    return (word.Length() == 1 || (word.Length() == 2 && SysIsDigit(static_cast<unsigned char>(word.begin[1])))) &&
           SysIsAlpha(static_cast<unsigned char>(*word.begin));
}

bool IsCmsDate(const SysLine &word) {
    return SysShapeIsNumericDate(word, SysDateOrder::YearMonthDay, '-', true) ||
           SysShapeIsNumericDate(word, SysDateOrder::MonthDayYear, '/', false) ||
           SysShapeIsNumericDate(word, SysDateOrder::YearMonthDay, '/', false);
}

SysShape SysVmLineShape(const char *line, const char *end) {
    VmFields f = ReadFields({line, end});
    if (IsHeading(f)) return SysShape::Extra;
    if (!IsCmsWord(f.fileName) || !IsCmsWord(f.fileType)) return SysShape::No;
    if (f.mode.Length() != 0 && !IsFileMode(f.mode)) return SysShape::No;
    if (f.format.Length() == 0)
        return SysShapeIs(f.fileType, "DISK") && f.mode.Length() != 0 ? SysShape::Entry : SysShape::No;
    if (!IsRecordFormat(f.format) || !IsCount(f.lrecl) || !IsCount(f.records) || !IsCount(f.blocks))
        return SysShape::No;
    // Only a directory shows no record format.
    if (SysShapeIs(f.format, "-") != SysShapeIs(f.fileType, "DIR")) return SysShape::No;
    return IsCmsDate(f.date) && SysShapeIsClock(f.clock, true) ? SysShape::Entry : SysShape::No;
}

}  // namespace

void SysVmParse(SysList &list, const SysListingText &in) {
    SysParseEntryPair(list, in, SysVmFirstEntry, SysVmRestEntries);
}

extern const SysHostOps kSysVmHost = {
    SysVmParse, SysNameListParse, &kSysOpaquePaths, SysReadVmTimestamp, SysVmReadLine, SysVmLineShape,
};

}  // namespace zrsys
