// The machine-readable listing of MLSD, and the reply of MLST that carries
// one such line. A line is a list of facts, each "name=value;", one space
// and the name, which is the whole rest of the line; a server with no facts
// to give sends the space and the name alone. Fact names and type values
// are compared in any case, as servers write them either way. Beyond the
// entry a line shows the size (none where no size fact is given or its
// value is 2^64-1 or more), the modify time in UTC, the Unix mode, owner
// and group of servers that send them (ProFTPD names them, others give
// numbers), the perm fact's letters where no mode is given, and the unique
// fact as sent (the server's id of the file, which tells two names of one
// file apart).
//
//   type=cdir;modify=20240115103000;perm=flcdmpe; /pub
//   modify=20240115103000;perm=adfrw;size=3;type=file;unique=fe00g; a file.txt
//   Size=4096;Create=20240115103000;Modify=20240115103000;Type=dir; sub
//   type=dir;modify=20161231235960.5;UNIX.mode=0755;UNIX.owner=ann;UNIX.group=staff; sub
//   type=file;size=44;UNIX.uid=1000;UNIX.gid=100;UNIX.mode=644; motd
//   type=file;size=9;UNIX.mode=0644;UNIX.owner=1000;UNIX.ownername=ann;UNIX.group=100;UNIX.groupname=staff; a.txt
//   type=OS.unix=slink:/usr/lib;modify=20240115103000; lib
//   type=file;size=44;UNIX.slink=%2Fetc%2Fmotd;modify=20240115103000; motd
//    filename
//   250-Listing /pub/lnk
//    type=file;size=3;modify=20240115103000; /pub/lnk
//   250 End
#include <string.h>

#include <string>

#include "dates/timestamp.h"
#include "hosts/hosts.h"
#include "hosts/line_readers.h"
#include "hosts/lineform.h"
#include "hosts/shape_scan.h"
#include "store/store.h"
#include "store/text.h"

namespace zrsys {

namespace {

// A reply line of MLST around its entry line ("250-Listing /pub/a",
// "250 End"): three digits and a '-', a space or the line's end.
bool IsReplyLine(const SysLine &line) {
    if (line.Length() < 3 || SysSkipDigits(line.begin, line.begin + 3) != line.begin + 3) return false;
    unsigned char after = SysCharAt(line.begin + 3, line.end);
    return after == '-' || after == ' ' || after == 0;
}

// Calls each(name, value) for every "name=value" fact of the list; false
// when the list is empty or holds a fact without '='. ";;" holds an empty
// fact, which is passed over.
template <class Each>
bool EachFact(const SysLine &facts, Each each) {
    if (facts.begin == facts.end) return false;
    for (const char *p = facts.begin; p < facts.end;) {
        const char *factEnd = SysFindChar(p, facts.end, ';');
        const char *equals = SysFindChar(p, factEnd, '=');
        if (factEnd != p) {
            if (equals == factEnd) return false;
            each(SysLine{p, equals}, SysLine{equals + 1, factEnd});
        }
        p = factEnd < facts.end ? factEnd + 1 : facts.end;
    }
    return true;
}

// The fields of one line: the fact list and the name after its one space,
// and the value of each fact read (a run at nullptr where it is absent).
// An entry line of the MLST reply is set off by one more space, which is
// not part of its facts. entry: the line gives an entry, with facts, or as
// the space and a name alone.
struct MlsdFields {
    SysLine facts{nullptr, nullptr};
    SysLine name{nullptr, nullptr};
    bool entry = false;
    SysLine type{nullptr, nullptr};
    SysLine size{nullptr, nullptr};
    SysLine sizd{nullptr, nullptr};
    SysLine modify{nullptr, nullptr};
    SysLine slink{nullptr, nullptr};  // UNIX.slink, still percent-encoded
    SysLine perm{nullptr, nullptr};
    SysLine mode{nullptr, nullptr};
    SysLine owner{nullptr, nullptr};  // UNIX.ownername, else UNIX.owner, else UNIX.uid
    SysLine group{nullptr, nullptr};  // UNIX.groupname, else UNIX.group, else UNIX.gid
    SysLine unique{nullptr, nullptr};
    // The size fact, else the sizd fact (a directory's).
    const SysLine &Bytes() const { return size.begin ? size : sizd; }
};

MlsdFields ReadFields(const SysLine &line) {
    MlsdFields f;
    if (IsReplyLine(line)) return f;
    const char *factsBegin = SysCharAt(line.begin, line.end) == ' ' ? line.begin + 1 : line.begin;
    const char *factsEnd = SysSkipWord(factsBegin, line.end);
    f.facts = {factsBegin, factsEnd};
    f.name = {factsEnd < line.end ? factsEnd + 1 : line.end, line.end};
    SysLine owner{nullptr, nullptr}, group{nullptr, nullptr}, uid{nullptr, nullptr}, gid{nullptr, nullptr};
    f.entry = EachFact(f.facts, [&](const SysLine &name, const SysLine &value) {
        if (SysRunIsNoCase(name, "type")) f.type = value;
        if (SysRunIsNoCase(name, "size")) f.size = value;
        if (SysRunIsNoCase(name, "sizd")) f.sizd = value;
        if (SysRunIsNoCase(name, "modify")) f.modify = value;
        if (SysRunIsNoCase(name, "UNIX.slink")) f.slink = value;
        if (SysRunIsNoCase(name, "perm")) f.perm = value;
        if (SysRunIsNoCase(name, "UNIX.mode")) f.mode = value;
        if (SysRunIsNoCase(name, "UNIX.ownername")) f.owner = value;
        if (SysRunIsNoCase(name, "UNIX.groupname")) f.group = value;
        if (SysRunIsNoCase(name, "UNIX.owner")) owner = value;
        if (SysRunIsNoCase(name, "UNIX.group")) group = value;
        if (SysRunIsNoCase(name, "UNIX.uid")) uid = value;
        if (SysRunIsNoCase(name, "UNIX.gid")) gid = value;
        if (SysRunIsNoCase(name, "unique")) f.unique = value;
    });
    if (!f.owner.begin) f.owner = owner.begin ? owner : uid;
    if (!f.group.begin) f.group = group.begin ? group : gid;
    if (!f.entry && factsBegin > line.begin && SysCharAt(factsBegin, line.end) != ' ') {
        // No facts: the one space and the name, which is the rest of the line.
        f = MlsdFields();
        f.facts = {factsBegin, factsBegin};
        f.name = {factsBegin, line.end};
        f.entry = true;
    }
    f.entry = f.entry && f.name.Length() != 0;
    return f;
}

// The symlink types of Unix servers, with or without ":TARGET".
const char *const kLinkTypes[] = {"OS.unix=slink", "OS.unix=symlink"};

// The type a type fact names; sets *target to the link target it carries.
// cdir and pdir (the listed directory and its parent) are no entries:
// reported as false.
bool TypeOf(const SysLine &type, uint16_t *out, SysLine *target) {
    if (SysRunIsNoCase(type, "cdir") || SysRunIsNoCase(type, "pdir")) return false;
    *out = SYS_TYPE_UNKNOWN;
    if (SysRunIsNoCase(type, "file")) *out = SYS_TYPE_FILE;
    if (SysRunIsNoCase(type, "dir")) *out = SYS_TYPE_DIR;
    for (const char *link : kLinkTypes) {
        if (!SysRunStartsWithNoCase(type, link)) continue;
        const char *rest = type.begin + strlen(link);
        if (rest == type.end) {
            *out = SYS_TYPE_LINK;
        } else if (*rest == ':') {
            *out = SYS_TYPE_LINK;
            *target = {rest + 1, type.end};
        }
    }
    return true;
}

int HexValue(unsigned char c) {
    if (SysIsDigit(c)) return c - '0';
    int upper = SysToUpper(c);
    return upper >= 'A' && upper <= 'F' ? upper - 'A' + 10 : -1;
}

// The text with every "%XX" of two hex digits decoded; any other '%' is
// kept as it stands. False for a text that decodes to a NUL, which no
// stored name may hold.
bool PercentDecoded(const SysLine &text, std::string *out) {
    out->clear();
    for (const char *p = text.begin; p < text.end; ++p) {
        int high = *p == '%' ? HexValue(SysCharAt(p + 1, text.end)) : -1;
        int low = high >= 0 ? HexValue(SysCharAt(p + 2, text.end)) : -1;
        if (low < 0) {
            *out += *p;
            continue;
        }
        if (high == 0 && low == 0) return false;
        *out += static_cast<char>(high * 16 + low);
        p += 2;
    }
    return true;
}

// The size a fact gives: 0 where it is absent, SYS_SIZE_NONE where its
// value is no number (an empty one included).
uint64_t SizeOf(const SysLine &fact) { return fact.begin ? SysParseNumber(fact.begin, fact.Length()).value : 0; }

void ParseLine(SysList &list, const SysLine &line) {
    MlsdFields f = ReadFields(line);
    if (!f.entry) return;
    SysLine name = f.name;
    uint16_t type = SYS_TYPE_UNKNOWN;
    SysLine target{nullptr, nullptr};
    if (!TypeOf(f.type, &type, &target)) return;
    if (f.slink.begin) {
        // The server followed the link and typed it as what it points to.
        type = SYS_TYPE_LINK;
        target = f.slink;
    }
    // Both forms of a target are percent-encoded; one that would hold a
    // NUL is refused, and the link is kept without it.
    std::string decoded;
    if (!PercentDecoded(target, &decoded)) decoded.clear();
    // A link is named "name -> target" as in a Unix listing, so one rule
    // takes the two apart for every host.
    std::string linkName;
    if (type == SYS_TYPE_LINK && !decoded.empty()) {
        linkName.assign(name.begin, name.end).append(" -> ").append(decoded);
        name = {linkName.data(), linkName.data() + linkName.size()};
    }
    SysEntryAddLine(list, line, type, name, f.modify, SizeOf(f.Bytes()));
}

void SysMlsdParse(SysList &list, const SysListingText &in) { SysParseLines(list, in, ParseLine); }

void SysMlsdReadLine(const SysEntry &entry, const SysLineContext &context, SysLineFacts &facts) {
    SysFactsStoredTime(entry, context, facts);
    MlsdFields f = ReadFields(SysRawLine(entry));
    if (f.Bytes().begin) SysFactsSize(f.Bytes(), facts);
    facts.hasMode = f.mode.begin && SysOctalModeOf(f.mode, &facts.mode);
    facts.permissions = SysRunOf(facts.hasMode ? f.mode : f.perm);
    facts.owner = SysRunOf(f.owner);
    facts.group = SysRunOf(f.group);
    facts.unique = SysRunOf(f.unique);
}

// An entry line: facts that end in ';' and name at least one value, or the
// space and a name alone. The MLST reply's lines, and the listed directory
// and its parent (which give no entry), are the form's own extra lines.
SysShape SysMlsdLineShape(const char *line, const char *end) {
    if (IsReplyLine({line, end})) return SysShape::Extra;
    MlsdFields f = ReadFields({line, end});
    if (!f.entry) return SysShape::No;
    if (f.facts.Length() == 0) return SysShape::Entry;
    if (f.facts.end[-1] != ';' || f.name.begin == end) return SysShape::No;
    return SysShapeIs(f.type, "cdir") || SysShapeIs(f.type, "pdir") ? SysShape::Extra : SysShape::Entry;
}

}  // namespace

extern const SysHostOps kSysMlsdHost = {
    SysMlsdParse, SysNameListParse, &kSysUnixPaths, SysReadMlsdTimestamp, SysMlsdReadLine, SysMlsdLineShape,
};

}  // namespace zrsys
