#include "hosts/unix_mode.h"

#include <string.h>

namespace {

bool OneOf(char c, const char *set) { return c != '\0' && strchr(set, c) != nullptr; }

}  // namespace

bool SysIsUnixMode(const SysLine &word) {
    const char *p = word.begin;
    if (word.Length() < 10 || word.Length() > 11 || !OneOf(p[0], "-dlcbpsDn")) return false;
    for (ptrdiff_t triad = 0; triad < 3; ++triad) {
        const char *t = p + 1 + 3 * triad;
        if (!OneOf(t[0], "r-") || !OneOf(t[1], "w-") || !OneOf(t[2], triad == 2 ? "xtT-" : "xsS-")) return false;
    }
    return word.Length() == 10 || OneOf(p[10], "+.@");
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
    if (word.Length() < 2 || !OneOf(word.end[-1], "KMGTPE")) return false;
    const char *p = SysSkipDigits(word.begin, word.end - 1);
    if (p < word.end - 1 && (*p == '.' || *p == ',')) p = SysSkipDigits(p + 1, word.end - 1);
    return p == word.end - 1 && p != word.begin;
}
