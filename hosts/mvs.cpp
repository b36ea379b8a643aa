// MVS hosts, IBM and Interlink servers. What the client lists as a directory
// is a data-set name prefix (ending with '.') or a partitioned data set, and
// a path is a data-set name whose qualifiers are separated by '.'. The
// listing parsers of the three forms are in mvs_list.cpp. A z/OS UNIX
// directory is listed as ls lines, which Unix reads.
//
//   Volume Unit    Referred Ext Used Recfm Lrecl BlkSz Dsorg Dsname   (IBM, data sets of USER.)
//   WORK01 3390   2003/05/21  1   15  FB      80 27920  PO  USER.SOURCE
//   WORK02 3390   **NONE**    1    2  VB     255 27998  PS  USER.NOTES
//   WORK02 3390   2003/07/23  1    9  U        0  6447  PO-E USER.LOADE
//   SAVE00 3390   2004/06/23  1    1  FB     128  6144  PS    INCOMING.RPTBM023
//   Migrated                                                USER.OLD
//   VSM007 3390                                        VSAM USER.KSDS.D
//   ARCIVE Not Direct Access Device                         USER.VLOG.G0001V00
//    Name     VV.MM   Created       Changed      Size  Init   Mod   Id         (IBM, members)
//   PROG1     01.02 2004/06/20 2004/06/22 16:32    40    38     0 USER1
//   USER.SOURCE  WORK01  PO                                                    (Interlink)
//   drwxr-xr-x   2 USER1    SYS1        8192 Mar  3 10:25 bin                  (z/OS UNIX)
#include <string.h>

#include <initializer_list>

#include "dates/timestamp.h"
#include "hosts/hosts.h"
#include "hosts/line_readers.h"
#include "hosts/mvs_list.h"
#include "hosts/pair.h"
#include "hosts/shape_scan.h"
#include "store/store.h"
#include "zrftpsn.h"

namespace zrsys {

namespace {

// The words of a member's line: NAME VV.MM CREATED CHANGED TIME SIZE INIT
// MOD ID, as runs of it.
struct MemberFields {
    SysLine name, version, created, changed, clock, size, init, mod, id;
    bool rest;  // more words after the id
};

MemberFields ReadMemberFields(const SysLine &line) {
    MemberFields f{};
    SysWords words{line.begin, line.end};
    for (SysLine *word : {&f.name, &f.version, &f.created, &f.changed, &f.clock, &f.size, &f.init, &f.mod, &f.id}) {
        *word = words.Next();
    }
    f.rest = !words.AtEnd();
    return f;
}

// A member's version and modification level: NN.NN.
bool IsVersion(const SysLine &word) {
    const char *dot = SysSkipDigits(word.begin, word.end);
    return dot > word.begin && SysCharAt(dot, word.end) == '.' && dot + 1 < word.end &&
           SysSkipDigits(dot + 1, word.end) == word.end;
}

// An ls line of a z/OS UNIX directory, as the Unix host reads it.
bool IsUnixLine(const SysLine &line) { return kSysUnixHost.shape(line.begin, line.end) == SysShape::Entry; }

// What a line shows beyond the entry: a data set's last referred date (to
// the day; **NONE** where it was never referred to), a member's date and
// time of its last change. Neither shows a size in bytes, and Interlink's
// lines show no date. A z/OS UNIX line shows what it shows under Unix.
void SysMvsReadLine(const SysEntry &entry, const SysLineContext &context, SysLineFacts &facts) {
    SysLine line = SysRawLine(entry);
    // An ls line the member form read names its entry by its first word;
    // one that Unix read, by its last.
    if (IsUnixLine(line) && SysNameInRaw(entry) != line.begin) {
        SysLineContext underUnix = context;
        underUnix.sysId = SYS_UNIX;
        underUnix.readDate = kSysUnixHost.readDate;
        kSysUnixHost.readLine(entry, underUnix, facts);
        return;
    }
    MemberFields member = ReadMemberFields(line);
    if (IsVersion(member.version)) {
        SysFactsTime(member.changed.begin, member.clock.end, context, facts);
        return;
    }
    SysMvsDataSetFields dataSet = SysMvsReadDataSetFields(line);
    if (dataSet.count > 2) SysFactsTime(dataSet.words[2].begin, dataSet.words[2].end, context, facts);
}

// A qualifier or member name: letters, digits and the national signs.
bool IsNameWord(const SysLine &word, size_t longest) {
    if (word.Length() == 0 || word.Length() > longest) return false;
    for (const char *p = word.begin; p < word.end; ++p) {
        unsigned char c = static_cast<unsigned char>(*p);
        if (!SysIsAlnum(c) && c != '$' && c != '#' && c != '@' && c != '-') return false;
    }
    return true;
}

// A data-set name: qualifiers of one to eight characters joined by '.'.
bool IsDataSetName(SysLine word) {
    if (word.Length() == 0 || word.Length() > 44) return false;
    while (word.begin < word.end) {
        const char *dot = SysFindChar(word.begin, word.end, '.');
        if (!IsNameWord({word.begin, dot}, 8)) return false;
        word.begin = dot < word.end ? dot + 1 : dot;
        if (dot < word.end && word.begin == word.end) return false;
    }
    return true;
}

bool IsOrganisation(const SysLine &word) {
    static const char *const kCodes[] = {"PO", "PO-E", "PS", "DA", "IS", "VS", "VSAM"};
    for (const char *code : kCodes) {
        if (SysShapeIs(word, code)) return true;
    }
    return false;
}

bool IsIbmDate(const SysLine &word) { return SysShapeIsNumericDate(word, SysDateOrder::YearMonthDay, '/', false); }

bool IsHeading(const char *line, const char *end) {
    SysWords words{line, end};
    SysLine first = words.Next();
    if (SysShapeIs(first, "Volume")) return SysShapeIs(words.Next(), "Unit");
    return SysShapeIs(first, "Name") && SysShapeIs(words.Next(), "VV.MM");
}

// A data set's line: its ten attribute words (an entry where its
// organisation gives a type), a migrated data set's, or the lines of data
// sets the listing names without an entry: a VSAM cluster or generation
// data group (organisation and name, perhaps after volume and unit) and a
// data set on a device that is no disk.
SysShape DataSetShape(const SysLine &line) {
    SysMvsDataSetFields f = SysMvsReadDataSetFields(line);
    if (!IsDataSetName(f.Name())) return SysShape::No;
    if (SysMvsIsAttributeLine(f)) {
        return SysMvsOrganisationType(f.Organisation()) != SYS_TYPE_UNKNOWN ? SysShape::Entry : SysShape::Extra;
    }
    if (f.count == 2 && f.words[0].Length() >= 6 && SysRunStartsWithNoCase(f.words[0], "MIGRAT"))
        return SysShape::Entry;
    SysLine organisation = f.Organisation();
    if ((f.count == 2 || f.count == 4) && (SysShapeIs(organisation, "VSAM") || SysShapeIs(organisation, "GDG"))) {
        return SysShape::Extra;
    }
    SysLine device{f.count > 2 ? f.words[1].begin : nullptr, f.count > 2 ? organisation.end : nullptr};
    return device.begin && (SysShapeIs(device, "Not Direct Access Device") || SysShapeIs(device, "Tape"))
               ? SysShape::Extra
               : SysShape::No;
}

bool IsMemberLine(const SysLine &line) {
    MemberFields f = ReadMemberFields(line);
    return IsNameWord(f.name, 8) && IsVersion(f.version) && IsIbmDate(f.created) && IsIbmDate(f.changed) &&
           SysShapeIsClock(f.clock, true) && SysShapeIsDigits(f.size) && SysShapeIsDigits(f.init) &&
           SysShapeIsDigits(f.mod) && IsNameWord(f.id, 8) && !f.rest;
}

// The shapes of IBM listings: data sets and members and their column
// titles. A z/OS UNIX directory's ls lines are Unix's, and are known as
// Unix where the listing alone decides; its "total" line is the host's.
SysShape SysMvsLineShape(const char *begin, const char *end) {
    if (IsHeading(begin, end) || SysShapeIsTotal(begin, end)) return SysShape::Extra;
    SysLine line{begin, end};
    return IsMemberLine(line) ? SysShape::Entry : DataSetShape(line);
}

// Interlink: the data-set name, the volume and the organisation code.
SysShape SysMvsInterlinkLineShape(const char *line, const char *end) {
    SysWords words{line, end};
    if (SysCharAt(line, end) == ' ' || !IsDataSetName(words.Next()) || !IsNameWord(words.Next(), 6)) {
        return SysShape::No;
    }
    return IsOrganisation(words.Next()) && words.AtEnd() ? SysShape::Entry : SysShape::No;
}

}  // namespace

// Appends '.' and name to path in place, the '.' even after an empty path or
// one that ends with '.'; returns the new length. The caller's buffer must
// hold the result.
static int SysMvsCatTail(char *path, const char *name) {
    size_t len = strlen(path);
    path[len] = '.';
    strcpy(path + len + 1, name);
    return static_cast<int>(strlen(path));
}

// The text after the last '.' of path (all of it when there is none) into
// out; returns its length.
static int SysMvsCutTail(const char *path, char *out) {
    const char *dot = strrchr(path, '.');
    const char *tail = dot ? dot + 1 : path;
    strcpy(out, tail);
    return static_cast<int>(strlen(out));
}

// '*' (42) when name holds one: the only wildcard of data-set names.
static int SysMvsIsWild(const char *name) { return strchr(name, '*') ? '*' : 0; }

static bool SysMvsEndsWithDot(const char *path) {
    size_t len = strlen(path);
    return len > 0 && path[len - 1] == '.';
}

// What the text's first line, past "total" lines, says the listing is: the
// ls lines of a z/OS UNIX directory, data sets or members, or nothing yet
// (no such line). A NUL ends the text there, as Unix reads it.
enum class MvsForm { Undecided, Unix, Mvs };
static MvsForm SysMvsFormOf(const SysListingText &in) {
    for (const char *pos = in.text; pos < in.end && *pos != '\0';) {
        SysLine line{pos, SysLineEnd(pos, in.end)};
        pos = line.end;
        while (pos < in.end && (*pos == '\r' || *pos == '\n')) ++pos;
        if (SysSkipSpaces(line.begin, line.end) == line.end || SysShapeIsTotal(line.begin, line.end)) continue;
        return IsUnixLine(line) ? MvsForm::Unix : MvsForm::Mvs;
    }
    return MvsForm::Undecided;
}

// No line past blank and "total" lines yet: the later lines choose
// whether those read as Unix or as data sets or members.
static bool SysMvsFormOpen(const char *text, const char *end) {
    return SysMvsFormOf(SysListingText{SYS_MVS_IBM, text, end, ""}) == MvsForm::Undecided;
}

// The tag of a kept record that says the first text chose the data sets or
// members, before their parser learned its columns.
static void SysMvsChoseMvs() {}

// Whether the listing reads as Unix: what its first line chose, kept for
// the later pieces of a reply (tagged with the Unix parser, which keeps no
// columns of its own), so that every piece reads as the whole reply does.
static bool SysMvsReadsAsUnix(const SysListingText &in) {
    const auto asUnix = SysMvsUnixTag();
    if (in.kept && in.kept->by) return in.kept->by == asUnix;
    const MvsForm form = SysMvsFormOf(in);
    if (in.kept && form != MvsForm::Undecided) in.kept->by = form == MvsForm::Unix ? asUnix : SysMvsChoseMvs;
    return form == MvsForm::Unix;
}

// The listing form follows from the server and from what was listed: an
// Interlink server has one form for everything; an IBM server lists the
// data sets of a prefix differently from the members of a data set, and a
// z/OS UNIX directory as Unix does.
void SysMvsParse(SysList &list, const SysListingText &in) {
    if (SysMvsReadsAsUnix(in)) {
        SysListingText underUnix = in;
        underUnix.id = SYS_UNIX;
        underUnix.kept = nullptr;
        kSysUnixHost.parse(list, underUnix);
    } else if (SysMvsEndsWithDot(in.dirPath)) {
        SysParseEntryPair(list, in, SysMvsDataSetFirstEntry, SysMvsDataSetRestEntries);
    } else {
        SysParseEntryPair(list, in, SysMvsMemberFirstEntry, SysMvsMemberRestEntries);
    }
}

void SysMvsInterlinkParse(SysList &list, const SysListingText &in) {
    SysParseEntryPair(list, in, SysMvsInterlinkFirstEntry, SysMvsInterlinkRestEntries,
                      SysMvsInterlinkPrefix(in.dirPath));
}

// A data-set name is its own display form; not case-sensitive; no data-set
// name is a root.
constexpr SysPathRules kSysMvsPaths = {
    SysMvsCatTail, SysMvsCutTail, SysPathAsIs, SysPathAsIs, SysIsDotDot, nullptr, SysMvsIsWild, 0,
};

extern const SysHostOps kSysMvsHost = {
    SysMvsParse,    SysNameListParse, &kSysMvsPaths, SysReadMvsTimestamp,
    SysMvsReadLine, SysMvsLineShape,  nullptr,       SysMvsFormOpen,
};
extern const SysHostOps kSysMvsInterlinkHost = {
    SysMvsInterlinkParse, SysNameListParse, &kSysMvsPaths,
    SysReadMvsTimestamp,  SysMvsReadLine,   SysMvsInterlinkLineShape,
};

}  // namespace zrsys
