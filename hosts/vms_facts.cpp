// What a VMS line shows after the name: the blocks used (of 512 bytes;
// "used/allocated", or a size in 1024-based units on MultiNet and newer
// servers), the date and time (seconds and hundredths where given), the
// owner's UIC and the protection. Servers differ in the order of the
// columns, so each is known by its form.
//
//   BUILD.COM;4                2  12-JAN-1995 10:11:12  [SMITH]  (RWED,RWED,RE,)
//   MAIL.MAI;1              18/36  2-JUL-2003 10:30:13.64  [MAIL,SMITH]  (RW,RW,,)
//   NOTES.TXT;3      19-NOV-2001 21:41       2KB  [SYSTEM]  (RWED,RWED,RE,)
//   IMAGE.ISO;1                1.5MB  14-JAN-1995 08:30:00  [SMITH]  (RWED,RWED,RE,)
//   USER1:[SMITH]NOTES.TXT;3   2  14-JAN-1995 08:30:00  [SMITH]  (RWED,RWED,RE,)
//   A_RATHER_LONG_FILE_NAME_FOR_A_REPORT.TXT;12
//                             40  13-JAN-1995 09:00:00  [SMITH]  (RWED,RWED,RE,)
#include "hosts/line_readers.h"

#include "zrftpsn.h"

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

// The columns in [p, end), in whatever order the server writes them.
void ReadColumns(const char *p, const char *end, const SysLineContext &context, SysLineFacts &facts) {
    for (SysLine word = SysNthWord(p, end, 0); word.Length() != 0; word = SysNthWord(word.end, end, 0)) {
        unsigned char first = static_cast<unsigned char>(*word.begin);
        if (first == '[' || first == '(') {
            SysLine group = Bracketed(word.begin, end, first == '[' ? ']' : ')');
            if (group.Length() < 2) return;
            if (first == '[')
                ReadUic(group, facts);
            else
                facts.permissions = SysRunOf(group);
            word.end = group.end;
            continue;
        }
        uint64_t bytes = 0;
        if (!facts.hasSize && SizeOf(word, &bytes)) {
            facts.hasSize = true;
            facts.size = bytes;
            continue;
        }
        if (!facts.hasTime && SysFindChar(word.begin, word.end, '-') != word.end) {
            SysLine clock = SysNthWord(word.end, end, 0);
            if (SysFactsTime(word.begin, clock.end, context, facts))
                word.end = clock.end;
            else
                SysFactsTime(word.begin, word.end, context, facts);
        }
    }
}

}  // namespace

void SysVmsReadLine(const SysEntry &entry, const SysLineContext &context, SysLineFacts &facts) {
    SysLine line = SysRawLine(entry);
    const char *name = SysNameInRaw(entry);
    if (!name) return;
    ReadColumns(name + entry.nameLen, line.end, context, facts);
    // A long name's columns stand on the line after it.
    SysLine more = entry.More();
    ReadColumns(more.begin, more.end, context, facts);
}
