#include "hosts/unix_mode.h"

namespace zrsys {

namespace {

// The access-list or security-context mark ls writes after the permissions.
bool IsModeMark(char c) { return SysCharIn(c, "+.@"); }

}  // namespace

bool SysIsUnixMode(const SysLine &word) {
    const char *p = word.begin;
    if (word.Length() < 10 || word.Length() > 11 || !SysCharIn(p[0], "-dlcbpsDn")) return false;
    for (ptrdiff_t triad = 0; triad < 3; ++triad) {
        const char *t = p + 1 + 3 * triad;
        if (!SysCharIn(t[0], "r-") || !SysCharIn(t[1], "w-") || !SysCharIn(t[2], triad == 2 ? "xtT-" : "xsS-"))
            return false;
    }
    return word.Length() == 10 || IsModeMark(p[10]);
}

bool SysLooksLikeLsMode(const SysLine &word) {
    if (SysIsUnixMode(word)) return true;
    SysLine letters = word;
    if (letters.Length() > 1 && IsModeMark(letters.end[-1])) --letters.end;
    // The type, then at least a whole triad and at most three.
    size_t n = letters.Length();
    if (n < 4 || n > 10) return false;
    unsigned char type = static_cast<unsigned char>(*letters.begin);
    if (type != '-' && type != '?' && !SysIsAlpha(type)) return false;
    for (const char *p = letters.begin + 1; p < letters.end; ++p) {
        if (!SysCharIn(*p, "rwxsStTlL-")) return false;
    }
    return true;
}

bool SysIsLsSize(const SysLine &word) {
    if (word.begin < word.end && SysSkipDigits(word.begin, word.end) == word.end) return true;
    if (word.Length() < 2 || !SysCharIn(word.end[-1], "KMGTPE")) return false;
    const char *p = SysSkipDigits(word.begin, word.end - 1);
    if (p < word.end - 1 && (*p == '.' || *p == ',')) p = SysSkipDigits(p + 1, word.end - 1);
    return p == word.end - 1 && p != word.begin;
}

}  // namespace zrsys
