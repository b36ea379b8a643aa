// The pieces the hosts' line readers share.
#include "hosts/line_readers.h"

#include "dates/ls_dates.h"
#include "dates/timestamp.h"

namespace zrsys {

const char *SysNameInRaw(const SysEntry &entry) {
    const char *raw = entry.Raw();
    const char *name = entry.Name();
    // A name that ends the raw line is read there (store/store.h); one
    // kept apart is looked for in the line, where its parser found it.
    if (name >= raw && name + entry.NameLen() <= raw + entry.RawLen()) return name;
    if (entry.NameLen() == 0) return nullptr;
    return SysFindText(raw, raw + entry.RawLen(), name, entry.NameLen());
}

const char *SysDateInRaw(const SysEntry &entry, const char *from) {
    if (entry.DateLen() == 0) return nullptr;
    return SysFindText(from, entry.Raw() + entry.RawLen(), entry.Date(), entry.DateLen());
}

void SysFactsStoredSize(const SysEntry &entry, SysLineFacts &facts) { SysFactsSizeToStore(entry.size, facts); }

void SysFactsSizeToStore(uint64_t size, SysLineFacts &facts) {
    if (size == SYS_SIZE_NONE) return;
    facts.hasSize = true;
    facts.size = size;
}

bool SysFactsSize(const SysLine &field, SysLineFacts &facts) {
    SysNumber n = SysParseNumber(field.begin, field.Length());
    if (!n.valid || n.value == SYS_SIZE_NONE) return false;
    facts.hasSize = true;
    facts.size = n.value;
    return true;
}

bool SysFactsTime(const char *p, const char *end, const SysLineContext &context, SysLineFacts &facts) {
    SysTimestamp t;
    if (!SysReadTime(p, end, context, &t)) return false;
    facts.time = t;
    facts.hasTime = true;
    return true;
}

bool SysReadTime(const char *p, const char *end, const SysLineContext &context, SysTimestamp *out) {
    if (!p || p >= end || !context.readDate) return false;
    if (context.readDate == SysReadLsTimestamp && SysReadLsColumnsTime(p, end, context, out)) return true;
    if (context.readDate == SysReadDosTimestamp && SysReadDosColumnsTime(p, end, out)) return true;
    return context.readDate(p, end, context.now, out);
}

bool SysFactsStoredTime(const SysEntry &entry, const SysLineContext &context, SysLineFacts &facts) {
    return SysFactsTime(entry.Date(), entry.Date() + entry.DateLen(), context, facts);
}

namespace {

// The type letters of a mode string, tested on every ls line read whole.
bool IsModeType(char c) {
    switch (c) {
        case '-':
        case 'd':
        case 'l':
        case 'b':
        case 'c':
        case 'p':
        case 's':
        case 'D':
        case 'n':
        case 'w':
        case '?': return true;
        default: return false;
    }
}

}  // namespace

bool SysUnixModeOf(const SysLine &text, uint32_t *mode) {
    size_t n = text.Length();
    if (n != 10 && !(n == 11 && SysCharIn(text.begin[10], "+.@"))) return false;
    if (!IsModeType(text.begin[0])) return false;
    uint32_t bits = 0;
    // Per class: read, write, and the execute letter, which also carries
    // set-user-id, set-group-id or the sticky bit (lower case: with
    // execute; upper case: without).
    static const uint32_t kSpecial[3] = {04000, 02000, 01000};
    static const char kSpecialLetter[3] = {'s', 's', 't'};
    for (int who = 0; who < 3; ++who) {
        const char *p = text.begin + 1 + ptrdiff_t{3} * who;
        uint32_t shift = static_cast<uint32_t>(6 - who * 3);
        if (p[0] == 'r')
            bits |= 4u << shift;
        else if (p[0] != '-')
            return false;
        if (p[1] == 'w')
            bits |= 2u << shift;
        else if (p[1] != '-')
            return false;
        char x = p[2];
        if (x == 'x') {
            bits |= 1u << shift;
        } else if (x == kSpecialLetter[who]) {
            bits |= (1u << shift) | kSpecial[who];
        } else if (x == SysToUpper(static_cast<unsigned char>(kSpecialLetter[who]))) {
            bits |= kSpecial[who];
        } else if (who == 1 && (x == 'l' || x == 'L')) {
            bits |= kSpecial[1];  // mandatory locking: set-group-id without execute
        } else if (x != '-') {
            return false;
        }
    }
    *mode = bits;
    return true;
}

bool SysOctalModeOf(const SysLine &whole, uint32_t *mode) {
    // Servers written in Python send the mode as Python writes octal.
    SysLine text = whole;
    if (text.Length() > 2 && text.begin[0] == '0' && (text.begin[1] == 'o' || text.begin[1] == 'O')) text.begin += 2;
    size_t n = text.Length();
    if (n == 0 || n > 5) return false;
    uint32_t bits = 0;
    for (const char *p = text.begin; p < text.end; ++p) {
        if (*p < '0' || *p > '7') return false;
        bits = bits * 8 + static_cast<uint32_t>(*p - '0');
    }
    if (bits > 07777) return false;
    *mode = bits;
    return true;
}

void SysFactsLsFields(const SysLine &line, const char *sizeBegin, SysLineFacts &facts) {
    const char *p = SysSkipSpaces(SysSkipDigits(SysSkipSpaces(line.begin, line.end), line.end), line.end);
    SysLine perm = SysWordAt(p, line.end);
    if (perm.Length() == 0 || perm.end > sizeBegin) return;
    facts.permissions = SysRunOf(perm);
    facts.hasMode = SysUnixModeOf(perm, &facts.mode);
    // The words between the link count and the size: the owner, then the
    // group where the server lists one.
    SysLine links = SysWordAt(SysSkipSpaces(perm.end, sizeBegin), sizeBegin);
    if (links.Length() == 0 || SysSkipDigits(links.begin, links.end) != links.end) return;
    SysLine last = SysWordBefore(links.end, sizeBegin);
    if (last.Length() == 0 || last.begin < links.end) return;
    SysLine before = SysWordBefore(links.end, last.begin);
    if (before.Length() != 0 && before.begin >= links.end + 1) {
        facts.owner = SysRunOf(before);
        facts.group = SysRunOf(last);
    } else {
        facts.owner = SysRunOf(last);
    }
}

}  // namespace zrsys
