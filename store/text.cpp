#include "text.h"

#include <string.h>

// Lines are long and their ends rare, so whole words without a NUL, CR or
// LF are passed first.
const char *SysLineEnd(const char *p, const char *end) {
    using namespace sys_word;
    if (kFast) {
        for (; static_cast<size_t>(end - p) >= kSize; p += kSize) {
            Word w = Load(p);
            if (Word hit = ZeroBytes(w) | ZeroBytes(w ^ Splat('\r')) | ZeroBytes(w ^ Splat('\n'))) {
                return p + FirstMarked(hit);
            }
        }
    }
    while (p < end && !SysIsLineEnd(static_cast<unsigned char>(*p))) ++p;
    return p;
}

const char *SysSkipLineEnds(const char *p, const char *end) {
    while (p < end && SysIsLineEnd(static_cast<unsigned char>(*p))) ++p;
    return p;
}

const char *SysFindText(const char *p, const char *end, const char *pattern, size_t len) {
    if (len == 0) return p;
    for (; p < end && static_cast<size_t>(end - p) >= len; ++p) {
        if (*p == pattern[0] && memcmp(p, pattern, len) == 0) return p;
    }
    return nullptr;
}

SysLine SysWordBefore(const char *begin, const char *p) {
    while (p > begin && p[-1] == ' ') --p;
    const char *wordEnd = p;
    while (p > begin && p[-1] != ' ') --p;
    return {p, wordEnd};
}

bool SysTakeLine(const char **pos, const char *end, SysLine *line) {
    if (*pos >= end) return false;
    line->begin = *pos;
    line->end = SysLineEnd(*pos, end);
    *pos = SysSkipLineEnds(line->end, end);
    return true;
}

// Both comparisons give the difference of the first differing pair as
// signed 8-bit values, so a byte above 127 sorts before the ASCII letters.
static int SignedDiff(int a, int b) {
    return static_cast<signed char>(a) - static_cast<signed char>(b);
}

int SysStrNICmp(const char *a, const char *b, int n) {
    for (int i = 0; i < n; ++i) {
        int ca = SysToUpper(static_cast<unsigned char>(a[i]));
        int cb = SysToUpper(static_cast<unsigned char>(b[i]));
        if (ca != cb) return SignedDiff(ca, cb);
        if (a[i] == '\0') return 0;
    }
    return 0;
}

int SysStrNCmp(const char *a, const char *b, int n) {
    for (int i = 0; i < n; ++i) {
        if (a[i] != b[i]) return SignedDiff(static_cast<unsigned char>(a[i]), static_cast<unsigned char>(b[i]));
        if (a[i] == '\0') return 0;
    }
    return 0;
}

int SysStrFind(const char *text, const char *pattern, int len) {
    if (len < 1) return 0;
    size_t textLen = strlen(text);
    size_t n = static_cast<size_t>(len);
    if (textLen < n) return 0;
    const char *hit = SysFindText(text, text + textLen, pattern, n);
    return hit ? static_cast<int>(hit - text) + 1 : 0;
}

void SysStrNCpy(char *dst, const char *src, int n) {
    int i = 0;
    for (; i < n; ++i) {
        dst[i] = src[i];
        if (src[i] == '\0') return;
    }
    dst[i] = '\0';
}

bool SysRunStartsWithNoCase(const SysLine &run, const char *word) {
    size_t len = strlen(word);
    return run.Length() >= len && SysStrNICmp(run.begin, word, static_cast<int>(len)) == 0;
}

bool SysRunIsNoCase(const SysLine &run, const char *word) {
    return run.Length() == strlen(word) && SysRunStartsWithNoCase(run, word);
}

SysNumber SysParseNumber(const char *field, size_t len) {
    const char *end = field + len;
    const char *p = SysSkipChar(field, end, ' ');
    const char *digitsEnd = SysSkipDigits(p, end);
    if (p == end || digitsEnd != end) return {UINT64_MAX, false};
    // Nineteen digits always fit in 64 bits; only the digits after them are
    // checked for overflow.
    uint64_t value = 0;
    const char *checked = static_cast<size_t>(end - p) > 19 ? p + 19 : end;
    for (; p < checked; ++p) value = value * 10 + static_cast<unsigned>(*p - '0');
    for (; p < end; ++p) {
        unsigned digit = static_cast<unsigned>(*p - '0');
        if (value > (UINT64_MAX - digit) / 10) return {UINT64_MAX, true};  // saturated
        value = value * 10 + digit;
    }
    return {value, true};
}

SysNumber SysParseGroupedNumber(const char *field, size_t len) {
    const char *end = field + len;
    const char *p = SysSkipChar(field, end, ' ');
    const char *lead = SysSkipDigits(p, end);
    if (lead == end || lead == p || lead - p > 3) return SysParseNumber(field, len);
    char separator = *lead;
    if (separator != ',' && separator != '.') return {UINT64_MAX, false};
    // Collect the digits without their separators, then read them as one
    // number, so the saturation rule stays that of plain numbers.
    // 24 digits are beyond 64 bits already: more only saturate.
    char digits[24];
    size_t count = static_cast<size_t>(lead - p);
    bool saturated = false;
    for (size_t i = 0; i < count; ++i) digits[i] = p[i];
    for (p = lead; p < end;) {
        if (*p != separator) return {UINT64_MAX, false};
        const char *group = p + 1;
        p = SysSkipDigits(group, end);
        if (p - group != 3) return {UINT64_MAX, false};
        if (count + 3 > sizeof digits) {
            saturated = true;
            continue;
        }
        for (int i = 0; i < 3; ++i) digits[count++] = group[i];
    }
    return saturated ? SysNumber{UINT64_MAX, true} : SysParseNumber(digits, count);
}
