#include "hosts/unix_mode.h"

bool SysIsUnixMode(const SysLine &word) {
    const char *p = word.begin;
    if (word.Length() < 10 || word.Length() > 11 || !SysCharIn(p[0], "-dlcbpsDn")) return false;
    for (ptrdiff_t triad = 0; triad < 3; ++triad) {
        const char *t = p + 1 + 3 * triad;
        if (!SysCharIn(t[0], "r-") || !SysCharIn(t[1], "w-") || !SysCharIn(t[2], triad == 2 ? "xtT-" : "xsS-"))
            return false;
    }
    return word.Length() == 10 || SysCharIn(p[10], "+.@");
}

const char *SysUnixModeEnd(const char *line, const char *end) {
    const char *p = SysSkipSpaces(line, end);
    const char *count = SysSkipDigits(p, end);
    if (count != p && SysCharAt(count, end) == ' ') p = SysSkipSpaces(count, end);
    SysLine mode = SysWordAt(p, end);
    return SysIsUnixMode(mode) ? mode.end : nullptr;
}

bool SysIsLsSize(const SysLine &word) {
    if (word.begin < word.end && SysSkipDigits(word.begin, word.end) == word.end) return true;
    if (word.Length() < 2 || !SysCharIn(word.end[-1], "KMGTPE")) return false;
    const char *p = SysSkipDigits(word.begin, word.end - 1);
    if (p < word.end - 1 && (*p == '.' || *p == ',')) p = SysSkipDigits(p + 1, word.end - 1);
    return p == word.end - 1 && p != word.begin;
}
