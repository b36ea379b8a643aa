#include "text.h"

#include <string.h>

const char *SysLineEnd(const char *p, const char *end) {
    while (p < end && !SysIsLineEnd(static_cast<unsigned char>(*p))) ++p;
    return p;
}

const char *SysSkipLineEnds(const char *p, const char *end) {
    while (p < end && SysIsLineEnd(static_cast<unsigned char>(*p))) ++p;
    return p;
}

const char *SysSkipChar(const char *p, const char *end, char c) {
    while (p < end && *p == c) ++p;
    return p;
}

const char *SysFindChar(const char *p, const char *end, char c) {
    while (p < end && *p != c) ++p;
    return p;
}

const char *SysSkipDigits(const char *p, const char *end) {
    while (p < end && SysIsDigit(static_cast<unsigned char>(*p))) ++p;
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
    if (p == end || !SysIsDigit(static_cast<unsigned char>(*p))) return {UINT64_MAX, false};
    uint64_t value = 0;
    for (; p < end; ++p) {
        unsigned char c = static_cast<unsigned char>(*p);
        if (!SysIsDigit(c)) return {UINT64_MAX, false};
        unsigned digit = c - '0';
        if (value > (UINT64_MAX - digit) / 10) {
            value = UINT64_MAX;  // saturate; keep checking the field's form
        } else {
            value = value * 10 + digit;
        }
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
