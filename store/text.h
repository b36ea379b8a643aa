// Bounded text helpers shared by identification and every host parser.
// Scans take an end pointer and never read at or past it: the end of the
// caller's text counts as a NUL. Characters are taken as unsigned bytes for
// every class test and case conversion.
#pragma once

#include <stddef.h>
#include <stdint.h>
#include <string.h>

namespace zrsys {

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
// Whether c is one of the characters of set; NUL never is (strchr alone
// would find the set's own terminator).
inline bool SysCharIn(char c, const char *set) { return c != '\0' && strchr(set, c) != nullptr; }

// The first NUL, CR or LF at or after p, or end.
const char *SysLineEnd(const char *p, const char *end);
// Past the run of NUL, CR and LF characters at p (not beyond end).
const char *SysSkipLineEnds(const char *p, const char *end);
// The first ASCII capital letter (A to Z) or c at or after p, or end: where
// a date search may stop to look closer.
const char *SysFindCapitalOr(const char *p, const char *end, char c);

// Scanning a machine word (eight or four characters) at a time. Fields are
// often long runs of spaces and lines are long, so the scans below pass
// whole words where no character of interest stands. A word is read with
// memcpy, so neither alignment nor aliasing matters, and only when it lies
// wholly before end.
namespace sys_word {
using Word = size_t;
constexpr Word kOnes = ~Word(0) / 0xFF;  // 0x01 in every byte
constexpr Word kHighs = kOnes * 0x80;
constexpr size_t kSize = sizeof(Word);
inline Word Load(const char *p) {
    Word w;
    memcpy(&w, p, sizeof w);
    return w;
}
inline constexpr Word Splat(char c) { return kOnes * static_cast<unsigned char>(c); }
// The high bit set in each byte of w that is zero; the lowest one marked is
// always a true zero (a byte above a zero may be marked falsely), which is
// all the scans ask of it.
inline constexpr Word ZeroBytes(Word w) { return (w - kOnes) & ~w & kHighs; }
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
// The first character of the word that mask marks (any nonzero bits of
// that byte): on a little-endian machine, its lowest byte that is not zero.
inline size_t FirstMarked(Word mask) { return static_cast<size_t>(__builtin_ctzll(mask)) / 8; }
constexpr bool kFast = true;
#else
inline size_t FirstMarked(Word) { return 0; }
constexpr bool kFast = false;  // the byte loops do all the work
#endif
}  // namespace sys_word

// Past the run of characters equal to c at p (not beyond end).
inline const char *SysSkipChar(const char *p, const char *end, char c) {
    using namespace sys_word;
    if (kFast) {
        for (; static_cast<size_t>(end - p) >= kSize; p += kSize) {
            if (Word other = Load(p) ^ Splat(c)) return p + FirstMarked(other);
        }
    }
    while (p < end && *p == c) ++p;
    return p;
}
// The first character equal to c at or after p, or end.
inline const char *SysFindChar(const char *p, const char *end, char c) {
    using namespace sys_word;
    if (kFast) {
        for (; static_cast<size_t>(end - p) >= kSize; p += kSize) {
            if (Word hit = ZeroBytes(Load(p) ^ Splat(c))) return p + FirstMarked(hit);
        }
    }
    while (p < end && *p != c) ++p;
    return p;
}
// Past the run of digits at p (not beyond end). Runs of digits are short.
inline const char *SysSkipDigits(const char *p, const char *end) {
    while (p < end && SysIsDigit(static_cast<unsigned char>(*p))) ++p;
    return p;
}
// The leftmost occurrence of the len characters of pattern within [p, end),
// or nullptr.
const char *SysFindText(const char *p, const char *end, const char *pattern, size_t len);

// Words of a listing line are separated by spaces only (a tab is part of
// a word), so these two stop at ' ' and nothing else.
// Past the run of spaces at p (not beyond end).
inline const char *SysSkipSpaces(const char *p, const char *end) { return SysSkipChar(p, end, ' '); }
// Past the word at p: the first space at or after p, or end.
inline const char *SysSkipWord(const char *p, const char *end) { return SysFindChar(p, end, ' '); }
// The byte at p as an unsigned value, or NUL when p is at or past end, so a
// look at a column a short line does not reach reads nothing.
inline unsigned char SysCharAt(const char *p, const char *end) { return p < end ? static_cast<unsigned char>(*p) : 0; }

// One line of listing text: [begin, end) without its terminator. Parsers
// also use it for any run of characters within a line (a word, a field).
struct SysLine {
    const char *begin;
    const char *end;
    size_t Length() const { return static_cast<size_t>(end - begin); }
};

// Whether a run begins with, or is, the zero-terminated word, the letters
// a..z in any case: how fact names and keywords of a listing are compared.
bool SysRunStartsWithNoCase(const SysLine &run, const char *word);
bool SysRunIsNoCase(const SysLine &run, const char *word);

// The word at p as a run of its own: from p to the first space or end.
inline SysLine SysWordAt(const char *p, const char *end) { return {p, SysSkipWord(p, end)}; }
// The word that ends before the run of spaces before p, read backwards and
// never before begin; an empty run at begin when there is none.
SysLine SysWordBefore(const char *begin, const char *p);
// The run of spaces at p and the word after them, as one field: how a
// right-aligned size is read from a column that may fall in its spaces.
inline SysLine SysSpacedWordAt(const char *p, const char *end) { return {p, SysSkipWord(SysSkipSpaces(p, end), end)}; }

// The spaces among the first 64 characters at begin (fewer where end
// comes sooner), one bit each: a parser that reads several words at the
// start of every line finds them by scanning bits, not the characters
// again. Past those characters the scans go on as SysSkipSpaces and
// SysSkipWord do, so they give what those give.
struct SysSpaceBits {
    const char *begin;
    const char *held;  // the end of the characters the bits stand for
    uint64_t spaces;   // bit i set: begin[i] is a space

    static constexpr size_t kHeld = 64;
    // p lies in [begin, end] for both, and end at or past held.
    const char *SkipSpaces(const char *p, const char *end) const {
        if (p < held) {
            uint64_t others = ~spaces >> static_cast<size_t>(p - begin);
            if (others) {
                const char *q = p + __builtin_ctzll(others);
                if (q < held) return q;
            }
            p = held;
        }
        return SysSkipSpaces(p, end);
    }
    const char *SkipWord(const char *p, const char *end) const {
        if (p < held) {
            if (uint64_t after = spaces >> static_cast<size_t>(p - begin)) return p + __builtin_ctzll(after);
            p = held;
        }
        return SysSkipWord(p, end);
    }
    // The same where end may come before held: a stretch of the line.
    const char *SkipSpacesIn(const char *p, const char *end) const {
        if (end >= held) return SkipSpaces(p, end);
        const char *q = SkipSpaces(p, held);
        return q < end ? q : end;
    }
    const char *SkipWordIn(const char *p, const char *end) const {
        if (end >= held) return SkipWord(p, end);
        const char *q = SkipWord(p, held);
        return q < end ? q : end;
    }
    // SysWordBefore(from, p), from and p in [begin, end].
    SysLine WordBefore(const char *from, const char *p) const;
    // The first two words from begin and where the third begins: what
    // SkipSpaces and SkipWord give from begin on, one after another, but
    // each found from a bit of its own, so none waits on the one before.
    // False where the bits do not hold them all (the scans then read).
    bool FirstWords(SysLine *first, SysLine *second, const char **third) const;
};
SysSpaceBits SysSpaceBitsAt(const char *begin, const char *end);
// No bits: every walk by them reads the characters.
inline SysSpaceBits SysNoSpaceBits(const char *at) { return {at, at, 0}; }

inline bool SysSpaceBits::FirstWords(SysLine *first, SysLine *second, const char **third) const {
    const auto count = static_cast<size_t>(held - begin);
    const uint64_t known = count >= kHeld ? ~uint64_t{0} : (uint64_t{1} << count) - 1;
    const uint64_t words = ~spaces & known;
    // A word begins where a space or the start comes before it, and ends
    // at a space with a word's character before it.
    const uint64_t starts = words & ~(words << 1), ends = spaces & (words << 1);
    const uint64_t laterStarts = starts & (starts - 1), lastStarts = laterStarts & (laterStarts - 1);
    const uint64_t laterEnds = ends & (ends - 1);
    if (lastStarts == 0 || laterEnds == 0) return false;
    *first = {begin + __builtin_ctzll(starts), begin + __builtin_ctzll(ends)};
    *second = {begin + __builtin_ctzll(laterStarts), begin + __builtin_ctzll(laterEnds)};
    *third = begin + __builtin_ctzll(lastStarts);
    return true;
}

// The C whitespace (SysIsCSpace) among the first 16 characters at p, or
// fewer where end comes sooner: bit i set when p[i] is whitespace; no bit
// at or past the characters there are. For a short field of known width,
// read by bit scans.
constexpr size_t kSysWhiteBitsHeld = 16;
uint32_t SysWhiteBitsAt(const char *p, const char *end);

// Walks the words of one line, separated by spaces: the one way every
// reader of a line (parser, line reader, shape test) takes its words.
// Where the line's space bits are at hand (bits, standing from at or
// before it), its first words are found in them.
struct SysWords {
    const char *at;
    const char *end;
    const SysSpaceBits *bits = nullptr;

    // The next word (empty at the line's end), passing the spaces before it.
    SysLine Next() {
        const char *begin = bits ? bits->SkipSpacesIn(at, end) : SysSkipSpaces(at, end);
        at = bits ? bits->SkipWordIn(begin, end) : SysSkipWord(begin, end);
        return {begin, at};
    }
    // The rest of the line after the spaces at the current place: a name
    // that may hold spaces.
    SysLine Rest() {
        SysLine rest{bits ? bits->SkipSpacesIn(at, end) : SysSkipSpaces(at, end), end};
        at = end;
        return rest;
    }
    // True when only spaces are left.
    bool AtEnd() const { return SysSkipSpaces(at, end) == end; }
};

// The position col characters into the line, clamped to the line: a column
// before its start gives its start, one at or past its end gives its end.
// Columns learned from one line are read on others this way.
inline const char *SysLineColumn(const SysLine &line, int col) {
    if (col <= 0) return line.begin;
    return static_cast<size_t>(col) < line.Length() ? line.begin + col : line.end;
}
// The column at which p stands in the line (the inverse of SysLineColumn).
inline int32_t SysLineOffset(const SysLine &line, const char *p) { return static_cast<int32_t>(p - line.begin); }

// Takes the line at *pos (ended by NUL, CR, LF or end) and moves *pos past
// the run of terminators after it. False when *pos has reached end.
bool SysTakeLine(const char **pos, const char *end, SysLine *line);
// SysLineEnd, and the bits of the spaces at the line's start as
// SysSpaceBitsAt of [p, the line end) gives them, from one reading of its
// characters; SysTakeLine with the same bits.
const char *SysLineEndAndSpaces(const char *p, const char *end, SysSpaceBits *spaces);
bool SysTakeLineAndSpaces(const char **pos, const char *end, SysLine *line, SysSpaceBits *spaces);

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
// The value of [p, end), a run already known to hold digits alone and at
// most 19 of them, which always fit in 64 bits: a reader that has passed
// a number's digits to find its field takes the value without checks.
inline uint64_t SysDigitsValue(const char *p, const char *end) {
    uint64_t value = 0;
    for (; p < end; ++p) value = value * 10 + static_cast<unsigned>(static_cast<unsigned char>(*p) - '0');
    return value;
}
constexpr size_t kSysDigitsAlwaysFit = 19;
// The run of digits that ends at end, found and read with a few block and
// word operations rather than a loop over its characters, whose length
// the processor would have to guess: true where the 16 characters before
// end lie at or after from and 1 to 15 digits end there (a character that
// is none then stands before them), with the run's first character in
// *begin and its value, as SysDigitsValue gives it, in *value. False
// otherwise (and on processors without those operations), *begin and
// *value then left as they were or written with no meaning: the caller
// reads the characters one by one.
bool SysDigitsBefore(const char *from, const char *end, const char **begin, uint64_t *value);
// The same, where the digits may also be grouped in threes: one to three
// digits, then groups of exactly three, each after the same separator, ','
// or '.' ("9,730", "1.234.567"). Mixed separators or a group of another
// width are not a number.
SysNumber SysParseGroupedNumber(const char *field, size_t len);

}  // namespace zrsys
