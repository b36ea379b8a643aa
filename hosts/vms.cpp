// VMS hosts (also the MultiNet server, 400, and the variant ids 401 and
// 402, all served alike). A listing has one line per file, beginning with
// the name and its version; the blocks used (of 512 bytes; "used/allocated",
// or a size in 1024-based units on MultiNet and newer servers), the date
// with or without the time of day (seconds and hundredths where given), the
// owner's UIC and the protection follow, in whatever order the server
// writes them, on the same line or on a continuation line when the name is
// long. The directory heading and the totals are sent around the entries.
// A directory is listed in its parent as a file of type DIR, WORK.DIR;1.
//
//   Directory USER1:[SMITH]
//   BUILD.COM;4                2  12-JAN-1995 10:11:12  [SMITH]  (RWED,RWED,RE,)
//   MAIL.MAI;1              18/36  2-JUL-2003 10:30:13.64  [MAIL,SMITH]  (RW,RW,,)
//   NOTES.TXT;3      19-NOV-2001 21:41       2KB  [SYSTEM]  (RWED,RWED,RE,)
//   IMAGE.ISO;1                1.5MB  14-JAN-1995 08:30:00  [SMITH]  (RWED,RWED,RE,)
//   OLD.LOG;1                  3  14-JAN-1995  [SMITH]  (RWED,RWED,RE,)
//   A_RATHER_LONG_FILE_NAME_FOR_A_REPORT.TXT;12
//                             40  13-JAN-1995 09:00:00  [SMITH]  (RWED,RWED,RE,)
//   SESSION_RECORDING_OF_THE_CLIENT.LOG;1
//   170774/170775     24-APR-2003 08:16:15  [FTP_CLIENT,SCOT]  (RWED,RWED,RE,)
//   Total of 5 files, 66 blocks.
//   Grand total of 1 directory, 5 files, 66 blocks.
//
// Some servers write every name in full, with device and directory:
//   USER1:[SMITH]NOTES.TXT;3   2  14-JAN-1995 08:30:00  [SMITH]  (RWED,RWED,RE,)
//
// Name list:
//   WORK.DIR;1
//
// Paths: a device and a bracketed directory whose levels are joined by '.';
// letters are compared without regard to case and names are reported as
// not case-sensitive.
//   USER1:[SMITH.WORK.TEST]
#include <string.h>

#include "dates/timestamp.h"
#include "hosts/hosts.h"
#include "hosts/line_readers.h"
#include "hosts/opaque.h"
#include "hosts/pair.h"
#include "hosts/shape_scan.h"
#include "store/store.h"
#include "store/text.h"
#include "zrftpsn.h"

namespace zrsys {

namespace {

constexpr uint64_t kBlockBytes = 512;

uint64_t Times(uint64_t a, uint64_t b) { return a != 0 && b > UINT64_MAX / a ? UINT64_MAX : a * b; }

// The bytes of a size word: blocks, "used/allocated" blocks, or a number
// with a unit KB, MB or GB, a decimal fraction allowed; false for any
// other word.
bool SizeOf(const SysLine &word, uint64_t *bytes) {
    const char *digitsEnd = SysSkipDigits(word.begin, word.end);
    if (digitsEnd == word.begin) return false;
    SysNumber whole = SysParseNumber(word.begin, static_cast<size_t>(digitsEnd - word.begin));
    if (digitsEnd != word.end && *digitsEnd == '/') {
        const char *allocated = digitsEnd + 1;
        if (allocated == word.end || SysSkipDigits(allocated, word.end) != word.end) return false;
        digitsEnd = word.end;  // the used blocks are the size
    }
    if (digitsEnd == word.end) {
        *bytes = Times(whole.value, kBlockBytes);
        return true;
    }
    const char *unit = digitsEnd;
    uint64_t fraction = 0, scale = 1;
    if (*unit == '.') {
        const char *fractionEnd = SysSkipDigits(unit + 1, word.end);
        if (fractionEnd == unit + 1) return false;
        // Digits beyond the ninth are finer than any unit's byte.
        for (const char *d = unit + 1; d < fractionEnd && scale < 1000000000; ++d) {
            fraction = fraction * 10 + static_cast<uint64_t>(*d - '0');
            scale *= 10;
        }
        unit = fractionEnd;
    }
    static const char *const kUnits[] = {"KB", "MB", "GB"};
    uint64_t unitBytes = 1;
    for (const char *u : kUnits) {
        unitBytes *= 1024;
        if (!SysRunIsNoCase({unit, word.end}, u)) continue;
        *bytes = Times(whole.value, unitBytes);
        uint64_t part = fraction * unitBytes / scale;
        *bytes = *bytes > UINT64_MAX - part ? UINT64_MAX : *bytes + part;
        return true;
    }
    return false;
}

// The UIC [GROUP,MEMBER] names the owner MEMBER of GROUP; [NAME] the
// owner alone.
void ReadUic(const SysLine &uic, SysLineFacts &facts) {
    const char *inside = uic.begin + 1;
    const char *close = uic.end - 1;
    const char *comma = SysFindChar(inside, close, ',');
    if (comma == close) {
        facts.owner = {inside, static_cast<size_t>(close - inside)};
        return;
    }
    facts.group = {inside, static_cast<size_t>(comma - inside)};
    facts.owner = {comma + 1, static_cast<size_t>(close - comma - 1)};
}

// The bracketed word at p: from its opening character to the closing one,
// which may stand after spaces; empty when it does not close on the line.
SysLine Bracketed(const char *p, const char *end, char close) {
    const char *at = SysFindChar(p, end, close);
    return at == end ? SysLine{p, p} : SysLine{p, at + 1};
}

// HH:MM or HH:MM:SS, and the hundredths some servers add.
bool IsVmsClock(const SysLine &word) {
    const char *dot = SysFindChar(word.begin, word.end, '.');
    return SysShapeIsClock({word.begin, dot}, true) && (dot == word.end || SysShapeIsDigits({dot + 1, word.end}));
}

// What the columns after a name show, each where the line has it: the size
// word, the date and the time of day after it, the UIC and the protection
// with their brackets. whole: every word is one of them.
struct VmsStatistics {
    SysLine size{nullptr, nullptr};
    uint64_t bytes = 0;
    SysLine date{nullptr, nullptr};
    SysLine clock{nullptr, nullptr};
    SysLine uic{nullptr, nullptr};
    SysLine protection{nullptr, nullptr};
    bool whole = true;
    // The date text: the date and, where given, its time of day.
    SysLine DateText() const { return {date.begin, clock.begin ? clock.end : date.end}; }
    // Enough to be a file's columns: a size and a date, nothing else.
    bool Complete() const { return whole && size.begin && date.begin; }
};

// The columns in [p, end), in whatever order the server writes them.
VmsStatistics ReadStatistics(const char *p, const char *end) {
    VmsStatistics s;
    SysWords words{p, end};
    for (SysLine word = words.Next(); word.Length() != 0; word = words.Next()) {
        unsigned char first = static_cast<unsigned char>(*word.begin);
        if (first == '[' || first == '(') {
            SysLine group = Bracketed(word.begin, end, first == '[' ? ']' : ')');
            if (group.Length() < 2) {
                s.whole = false;
                break;
            }
            (first == '[' ? s.uic : s.protection) = group;
            words.at = group.end;
        } else if (!s.size.begin && SizeOf(word, &s.bytes)) {
            s.size = word;
        } else if (!s.date.begin && SysShapeIsDashedMonthDate(word)) {
            s.date = word;
            SysWords after = words;
            SysLine clock = after.Next();
            if (IsVmsClock(clock)) {
                s.clock = clock;
                words = after;
            }
        } else {
            s.whole = false;
        }
    }
    return s;
}

// Where the first entry line's name stands: past a directory part when the
// server writes full file names.
struct VmsColumns {
    int32_t nameCol = 0;
};

// The fields of one listing line: its name word (after a directory part
// in full file names), whether that holds the ';' before a version, and
// the columns after it. Word by word, the first word runs to a space or a
// ']', and ending at a ']' it is a directory part: the name begins just
// after it. At the columns learned, the name is the word at the name
// column (a ']' does not end it).
struct VmsFields {
    SysLine name{nullptr, nullptr};
    bool versioned = false;
    VmsStatistics columns;
};

VmsFields ReadFields(const SysLine &line, const VmsColumns *at) {
    VmsFields f;
    if (at) {
        f.name = SysWordAt(SysLineColumn(line, at->nameCol), line.end);
    } else {
        const char *word = line.begin;
        const char *wordEnd = word;
        while (wordEnd < line.end && *wordEnd != ' ' && *wordEnd != ']') ++wordEnd;
        if (wordEnd < line.end && *wordEnd == ']') word = wordEnd + 1;
        f.name = SysWordAt(word, line.end);
    }
    f.versioned = SysFindChar(f.name.begin, f.name.end, ';') != f.name.end;
    f.columns = ReadStatistics(f.name.end, line.end);
    return f;
}

// A line that holds a long name's columns: after spaces, or from column 0
// where the server writes them so.
bool IsContinuation(const SysLine &line) {
    if (SysSkipSpaces(line.begin, line.end) == line.end) return false;
    if (SysCharAt(line.begin, line.end) == ' ') return true;
    VmsStatistics s = ReadStatistics(line.begin, line.end);
    return s.Complete() && SysWordAt(line.begin, line.end).end == s.size.end;
}

// 1 when the n characters at word name a directory file: the text from the
// last '.' (not in the first position) begins with ".DIR;", all five
// characters within the word. WORK.DIR without a version is a file.
bool IsDirFile(const SysLine &word) {
    size_t n = word.Length();
    for (size_t i = n; i-- > 1;) {
        if (word.begin[i] != '.') continue;
        return n - i >= 5 && SysStrNICmp(word.begin + i, ".DIR;", 5) == 0;
    }
    return false;
}

// Adds the entry of a listing line or name-list line: size 0, no date, the
// type decided from the name alone; the columns are left to the line
// reader.
void AddEntry(SysList &list, const SysLine &line, const SysLine &name) {
    SysEntryAddLine(list, line, IsDirFile(name) ? SYS_TYPE_DIR : SYS_TYPE_FILE, name);
}

// A line that gives no entry but holds a long name's columns, after an
// entry whose line holds its name alone, is kept with that entry for its
// line reader. Found after the entry has been stored, so a reply handed
// over in pieces split between the two lines reads as the whole reply
// does.
void KeepContinuation(SysList &list, const SysLine &line) {
    const SysEntry *last = list.last;
    if (!last || !IsContinuation(line)) return;
    const char *raw = last->Raw(), *rawEnd = raw + last->RawLen();
    if (SysSkipSpaces(SysSkipWord(raw, rawEnd), rawEnd) != rawEnd || last->More().Length() != 0) return;
    SysEntryKeepMore(list, line.begin, line.Length());
}

// Reads lines until one gives an entry, adds it and returns the start of
// the next line (nullptr when none does); the name's place is the name
// column for the rest of the listing.
const char *SysVmsFirstEntry(SysList &list, const char *text, const char *end, VmsColumns *columns) {
    SysLine line;
    while (SysTakeLine(&text, end, &line)) {
        VmsFields f = ReadFields(line, nullptr);
        *columns = VmsColumns();
        columns->nameCol = SysLineOffset(line, f.name.begin);
        if (!f.versioned) {
            KeepContinuation(list, line);
            continue;
        }
        AddEntry(list, line, f.name);
        return text;
    }
    return nullptr;
}

// Reads every line of [pos, end) at the first entry's name column; a line
// that is too short or has a space there has no name.
void SysVmsRestEntries(SysList &list, const char *pos, const char *end, const VmsColumns &columns) {
    SysLine line;
    while (SysTakeLine(&pos, end, &line)) {
        VmsFields f = ReadFields(line, &columns);
        if (f.versioned) {
            AddEntry(list, line, f.name);
        } else {
            KeepContinuation(list, line);
        }
    }
}

void SysVmsParse(SysList &list, const SysListingText &in) {
    SysParseEntryPair(list, in, SysVmsFirstEntry, SysVmsRestEntries);
}

// One entry per non-empty line: the whole line is the name, spaces
// included, and no version is required.
void SysVmsNameListParse(SysList &list, const char *text, const char *end) {
    SysLine line;
    while (SysTakeLine(&text, end, &line)) {
        if (line.Length() > 0) AddEntry(list, line, line);
    }
}

void ReadColumns(const char *p, const char *end, const SysLineContext &context, SysLineFacts &facts) {
    VmsStatistics s = ReadStatistics(p, end);
    if (s.uic.begin && !facts.owner.text) ReadUic(s.uic, facts);
    if (s.protection.begin && !facts.permissions.text) facts.permissions = SysRunOf(s.protection);
    if (s.size.begin && !facts.hasSize) {
        facts.hasSize = true;
        facts.size = s.bytes;
    }
    SysLine date = s.DateText();
    if (s.date.begin && !facts.hasTime) SysFactsTime(date.begin, date.end, context, facts);
}

// The columns after the stored name, and those of a long name's
// continuation line.
void SysVmsReadLine(const SysEntry &entry, const SysLineContext &context, SysLineFacts &facts) {
    SysLine line = SysRawLine(entry);
    const char *name = SysNameInRaw(entry);
    if (!name) return;
    ReadColumns(name + entry.NameLen(), line.end, context, facts);
    SysLine more = entry.More();
    ReadColumns(more.begin, more.end, context, facts);
}

bool IsHeadingOrTotal(const char *line, const char *end) {
    SysWords words{line, end};
    SysLine first = words.Next();
    if (SysShapeIs(first, "Directory")) return words.Next().Length() > 0 && words.AtEnd();
    if (SysShapeIs(first, "Grand")) first = words.Next();
    return SysShapeIs(first, "Total") && SysShapeIs(words.Next(), "of");
}

// An entry line: NAME.TYPE;VERSION (in full with device and directory on
// some servers), alone on its line or followed by columns that each read
// as one (a size and a date at least). A long name's continuation line
// counts with the headings and totals.
SysShape SysVmsLineShape(const char *line, const char *end) {
    if (IsHeadingOrTotal(line, end)) return SysShape::Extra;
    if (IsContinuation({line, end})) {
        return ReadStatistics(line, end).Complete() ? SysShape::Extra : SysShape::No;
    }
    VmsFields f = ReadFields({line, end}, nullptr);
    const char *semicolon = SysFindChar(f.name.begin, f.name.end, ';');
    if (semicolon == f.name.begin || !SysShapeIsDigits({semicolon + 1, f.name.end})) return SysShape::No;
    return SysSkipSpaces(f.name.end, end) == end || f.columns.Complete() ? SysShape::Entry : SysShape::No;
}

// The short display form of a directory path: the bracketed directory
// without its device when it has a single level, otherwise an ellipsis and
// the last level (or the file type of a full file name), kept in
// brackets when the path ends in one. out needs room for len + 4 bytes.
int SysVmsClipName(const char *path, char *out, unsigned len) {
    size_t n = strnlen(path, len);
    if (n == 0) {  // nothing to show
        out[0] = '\0';
        return 1;
    }
    size_t from = n;
    while (from > 0 && path[from - 1] != '[' && path[from - 1] != '.') --from;
    if (from > 0) --from;  // onto the '[' or '.' found; else the whole path
    const char *prefix = path[from] == '[' ? "" : path[n - 1] == ']' ? "[.." : "..";
    size_t p = strlen(prefix);
    memcpy(out, prefix, p);
    memcpy(out + p, path + from, n - from);
    out[p + n - from] = '\0';
    return 1;
}

// The directory name that a directory file's name stands for: WORK.DIR;1
// gives WORK. Only the last '.' (not in the first position) is looked at.
// An empty path leaves out unwritten. The operation answers 1 whether or
// not a ".DIR;" ending was cut off.
void SysVmsCutDirType(const char *path, char *out, unsigned len) {
    size_t n = strnlen(path, len);
    if (n == 0) return;
    memcpy(out, path, n);
    out[n] = '\0';
    for (size_t i = n - 1; i >= 1; --i) {
        if (out[i] != '.') continue;
        if (SysStrNICmp(out + i, ".DIR;", 5) != 0) return;
        out[i] = '\0';
        return;
    }
}

int SysVmsDirName(const char *path, char *out, unsigned len) {
    SysVmsCutDirType(path, out, len);
    return 1;
}

// "-" names the parent.
int SysVmsIsDirUp(const char *name) { return strcmp(name, "-") == 0; }

// A bracketed directory of a single level is a root: USER1:[SMITH],
// [000000] and [] are, USER1:[SMITH.WORK] and [.WORK] are not. A path with
// no bracketed directory (a bare device or logical name) tells nothing
// about its level and is not taken for a root, so the client may still try
// the parent.
int SysVmsIsRoot(const char *path) {
    const char *open = strchr(path, '[');
    if (!open) return 0;
    size_t level = strcspn(open + 1, ".]");
    return open[1 + level] == '.' ? 0 : 1;
}

// '=' is the wildcard of this host; the result is the character itself.
int SysVmsIsWild(const char *name) { return strchr(name, '=') ? '=' : 0; }

}  // namespace

// Appending and cutting leave the path's structure alone; names are not
// case-sensitive.
constexpr SysPathRules kSysVmsPaths = [] {
    SysPathRules r = kSysOpaquePaths;
    r.clipName = SysVmsClipName;
    r.dirName = SysVmsDirName;
    r.isDirUp = SysVmsIsDirUp;
    r.isRoot = SysVmsIsRoot;
    r.isWild = SysVmsIsWild;
    return r;
}();

extern const SysHostOps kSysVmsHost = {
    SysVmsParse, SysVmsNameListParse, &kSysVmsPaths, SysReadDashedMonthTimestamp, SysVmsReadLine, SysVmsLineShape,
};

}  // namespace zrsys
