// The machine-readable listing of MLSD, and the reply of MLST that carries
// one such line. A line is a list of facts, each "name=value;", one space
// and the name, which is the whole rest of the line. Fact names and type
// values are compared in any case, as servers write them either way.
//
//   modify=20240115103000;perm=r;size=3;type=file;unique=fe00g; a file.txt
//   Size=4096;Create=20240115103000;Modify=20240115103000;Type=dir; sub
//   type=OS.unix=slink:/usr/lib;modify=20240115103000; lib
//   type=file;size=44;UNIX.slink=%2Fetc%2Fmotd;modify=20240115103000; motd
//   250-Listing /pub/lnk
//    type=file;size=3;modify=20240115103000; /pub/lnk
//   250 End
#include "hosts/mlsd.h"

#include <string.h>

#include <string>

#include "dates/timestamp.h"
#include "hosts/hosts.h"
#include "hosts/line_readers.h"
#include "hosts/line_shapes.h"
#include "hosts/lineform.h"
#include "store/store.h"
#include "store/text.h"

namespace {

// What the facts of one line say; a run at nullptr where a fact is absent.
struct Facts {
    SysLine type{nullptr, nullptr};
    SysLine size{nullptr, nullptr};
    SysLine sizd{nullptr, nullptr};
    SysLine modify{nullptr, nullptr};
    SysLine slink{nullptr, nullptr};  // UNIX.slink, still percent-encoded
};

// Reads the fact list; false when it is empty or holds a fact without
// '=', which makes the line no entry.
bool ReadFacts(const SysLine &list, Facts *facts) {
    return SysMlsdEachFact(list, [facts](const SysLine &name, const SysLine &value) {
        if (SysRunIsNoCase(name, "type")) facts->type = value;
        if (SysRunIsNoCase(name, "size")) facts->size = value;
        if (SysRunIsNoCase(name, "sizd")) facts->sizd = value;
        if (SysRunIsNoCase(name, "modify")) facts->modify = value;
        if (SysRunIsNoCase(name, "UNIX.slink")) facts->slink = value;
    });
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
    if (SysMlsdIsReplyLine(line)) return;
    SysMlsdParts parts = SysMlsdSplit(line);
    SysLine name = parts.name;
    Facts facts;
    if (name.Length() == 0 || !ReadFacts(parts.facts, &facts)) return;
    uint16_t type = SYS_TYPE_UNKNOWN;
    SysLine target{nullptr, nullptr};
    if (!TypeOf(facts.type, &type, &target)) return;
    if (facts.slink.begin) {
        // The server followed the link and typed it as what it points to.
        type = SYS_TYPE_LINK;
        target = facts.slink;
    }
    // Both forms of a target are percent-encoded; one that would hold a
    // NUL is refused, and the link is kept without it.
    std::string decoded;
    if (!PercentDecoded(target, &decoded)) decoded.clear();
    uint64_t size = SizeOf(facts.size.begin ? facts.size : facts.sizd);
    // A link is named "name -> target" as in a Unix listing, so one rule
    // takes the two apart for every host.
    std::string linkName;
    if (type == SYS_TYPE_LINK && !decoded.empty()) {
        linkName.assign(name.begin, name.end).append(" -> ").append(decoded);
        name = {linkName.data(), linkName.data() + linkName.size()};
    }
    SysEntryAddLine(list, line, type, name, facts.modify, size);
}

}  // namespace

bool SysMlsdIsReplyLine(const SysLine &line) {
    if (line.Length() < 3 || SysSkipDigits(line.begin, line.begin + 3) != line.begin + 3) return false;
    unsigned char after = SysCharAt(line.begin + 3, line.end);
    return after == '-' || after == ' ' || after == 0;
}

void SysMlsdParse(SysList &list, const SysListingText &in) { SysParseLines(list, in, ParseLine); }

extern const SysHostOps kSysMlsdHost = {
    SysMlsdParse, SysNameListParse, &kSysUnixPaths, SysReadMlsdTimestamp, SysMlsdReadLine, SysMlsdLineShape,
};
