// Bounded text helpers shared by identification and every host parser.
// Scans take an end pointer and never read at or past it: the end of the
// caller's text counts as a NUL. Characters are taken as unsigned bytes for
// every class test and case conversion.
#pragma once

#include <stddef.h>
#include <stdint.h>

inline bool SysIsDigit(unsigned char c) { return c >= '0' && c <= '9'; }
inline bool SysIsLower(unsigned char c) { return c >= 'a' && c <= 'z'; }
inline bool SysIsUpper(unsigned char c) { return c >= 'A' && c <= 'Z'; }
// Letters and digits of the C runtime's default locale.
inline bool SysIsAlpha(unsigned char c) { return SysIsLower(c) || SysIsUpper(c); }
inline bool SysIsAlnum(unsigned char c) { return SysIsAlpha(c) || SysIsDigit(c); }
// The C runtime's whitespace class: space, tab, LF, VT, FF, CR.
inline bool SysIsCSpace(unsigned char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
// NUL, CR and LF end a listing line.
inline bool SysIsLineEnd(unsigned char c) { return c == '\0' || c == '\r' || c == '\n'; }
inline int SysToUpper(unsigned char c) { return SysIsLower(c) ? c - 'a' + 'A' : c; }

// The first NUL, CR or LF at or after p, or end.
const char *SysLineEnd(const char *p, const char *end);
// Past the run of NUL, CR and LF characters at p (not beyond end).
const char *SysSkipLineEnds(const char *p, const char *end);
// Past the run of characters equal to c at p (not beyond end).
const char *SysSkipChar(const char *p, const char *end, char c);
// The first character equal to c at or after p, or end.
const char *SysFindChar(const char *p, const char *end, char c);
// Past the run of digits at p (not beyond end).
const char *SysSkipDigits(const char *p, const char *end);
// The leftmost occurrence of the len characters of pattern within [p, end),
// or nullptr.
const char *SysFindText(const char *p, const char *end, const char *pattern, size_t len);

// One line of listing text: [begin, end) without its terminator.
struct SysLine {
    const char *begin;
    const char *end;
    size_t Length() const { return static_cast<size_t>(end - begin); }
};

// Takes the line at *pos (ended by NUL, CR, LF or end) and moves *pos past
// the run of terminators after it. False when *pos has reached end.
bool SysTakeLine(const char **pos, const char *end, SysLine *line);

// Comparison of at most n characters of two zero-terminated texts, ignoring
// case (a..z only) or exactly. Zero when equal; otherwise the difference of
// the first differing pair taken as signed 8-bit values.
int SysStrNICmp(const char *a, const char *b, int n);
int SysStrNCmp(const char *a, const char *b, int n);
// 1-based position of the leftmost occurrence of the first len characters
// of pattern in the zero-terminated text, or 0.
int SysStrFind(const char *text, const char *pattern, int len);
// Copies at most n characters of src to dst and terminates it; dst needs
// room for n + 1 characters.
void SysStrNCpy(char *dst, const char *src, int n);

// The unsigned decimal number in a field: leading spaces, then digits to the
// end of the field. valid is false when the field is empty, spaces only, or
// holds anything else; value is then SYS_SIZE_NONE (UINT64_MAX). Numbers
// too large for 64 bits saturate at UINT64_MAX and stay valid.
struct SysNumber {
    uint64_t value;
    bool valid;
};
SysNumber SysParseNumber(const char *field, size_t len);
