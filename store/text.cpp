#include "text.h"

#include <string.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace zrsys {

// Both scans below pass the text sixteen characters at a time where the
// processor compares that many at once (SSE2, always there on x86-64), and
// a machine word at a time elsewhere; the last few characters go one by one.
namespace {

using namespace sys_word;

#if defined(__SSE2__)
constexpr size_t kBlock = 16;
inline __m128i LoadBlock(const char *p) { return _mm_loadu_si128(reinterpret_cast<const __m128i *>(p)); }
inline __m128i SplatBlock(char c) { return _mm_set1_epi8(c); }
// Bit i set when byte i of the block matched.
inline unsigned BlockMask(__m128i matched) { return static_cast<unsigned>(_mm_movemask_epi8(matched)); }
inline size_t FirstBit(unsigned mask) { return static_cast<size_t>(__builtin_ctz(mask)); }
#endif

// The high bit set in each byte of w that holds an ASCII capital letter;
// exact for every byte, as no sum below carries into the next byte.
inline Word CapitalBytes(Word w) {
    const Word low7 = w & (kOnes * 0x7F);
    const Word atLeastA = low7 + kOnes * (0x80 - 'A');
    const Word pastZ = low7 + kOnes * (0x80 - 'Z' - 1);
    return atLeastA & ~pastZ & ~w & kHighs;
}

}  // namespace

#if defined(__SSE2__)
namespace {
constexpr size_t kBlocks4 = 4 * kBlock;

// Over the four blocks at p, bit i set where p[i] is a control character
// no higher than CR (lowControls: NUL, CR and LF are among them, and
// listing text holds few others, a tab now and then) and where it is a
// space (spaces).
struct Bits4 {
    uint64_t lowControls = 0, spaces = 0;
    explicit Bits4(const char *p) {
        const __m128i cr = SplatBlock('\r'), space = SplatBlock(' ');
        for (size_t i = 0; i < kBlocks4; i += kBlock) {
            __m128i b = LoadBlock(p + i);
            lowControls |= uint64_t{BlockMask(_mm_cmpeq_epi8(_mm_min_epu8(b, cr), b))} << i;
            spaces |= uint64_t{BlockMask(_mm_cmpeq_epi8(b, space))} << i;
        }
    }
};

// The first line end among the characters that bits marks at p, or nullptr.
inline const char *FirstLineEnd(const char *p, uint64_t bits) {
    for (; bits; bits &= bits - 1) {
        const char *at = p + __builtin_ctzll(bits);
        if (SysIsLineEnd(static_cast<unsigned char>(*at))) return at;
    }
    return nullptr;
}
}  // namespace
#endif

// Lines are long and their ends rare, so whole runs of blocks without a
// NUL, CR or LF are passed first.
const char *SysLineEnd(const char *p, const char *end) {
#if defined(__SSE2__)
    for (; static_cast<size_t>(end - p) >= kBlocks4; p += kBlocks4) {
        if (const char *at = FirstLineEnd(p, Bits4(p).lowControls)) return at;
    }
    const __m128i nul = _mm_setzero_si128(), cr = SplatBlock('\r'), lf = SplatBlock('\n');
    for (; static_cast<size_t>(end - p) >= kBlock; p += kBlock) {
        __m128i b = LoadBlock(p);
        __m128i hit = _mm_or_si128(_mm_cmpeq_epi8(b, nul), _mm_or_si128(_mm_cmpeq_epi8(b, cr), _mm_cmpeq_epi8(b, lf)));
        if (unsigned mask = BlockMask(hit)) return p + FirstBit(mask);
    }
#endif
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

const char *SysFindCapitalOr(const char *p, const char *end, char c) {
#if defined(__SSE2__)
    // Signed compares: a byte of 128 or more is negative, so never a capital.
    const __m128i beforeA = SplatBlock('A' - 1), afterZ = SplatBlock('Z' + 1), other = SplatBlock(c);
    for (; static_cast<size_t>(end - p) >= kBlock; p += kBlock) {
        __m128i b = LoadBlock(p);
        __m128i capital = _mm_and_si128(_mm_cmpgt_epi8(b, beforeA), _mm_cmplt_epi8(b, afterZ));
        if (unsigned mask = BlockMask(_mm_or_si128(capital, _mm_cmpeq_epi8(b, other)))) return p + FirstBit(mask);
    }
#endif
    if (kFast) {
        for (; static_cast<size_t>(end - p) >= kSize; p += kSize) {
            Word w = Load(p);
            if (Word hit = CapitalBytes(w) | ZeroBytes(w ^ Splat(c))) return p + FirstMarked(hit);
        }
    }
    while (p < end && !SysIsUpper(static_cast<unsigned char>(*p)) && *p != c) ++p;
    return p;
}

SysLine SysSpaceBits::WordBefore(const char *from, const char *p) const {
    if (from < begin || p > held || from >= p) return SysWordBefore(from, p);
    const auto lo = static_cast<size_t>(from - begin), hi = static_cast<size_t>(p - begin);
    auto below = [](size_t i) { return i >= kHeld ? ~uint64_t{0} : (uint64_t{1} << i) - 1; };
    const uint64_t window = below(hi) & ~below(lo);
    const uint64_t others = ~spaces & window;
    if (!others) return {from, from};
    const size_t wordEnd = kHeld - static_cast<size_t>(__builtin_clzll(others));
    const uint64_t before = spaces & window & below(wordEnd);
    const size_t wordBegin = before ? kHeld - static_cast<size_t>(__builtin_clzll(before)) : lo;
    return {begin + wordBegin, begin + wordEnd};
}

SysSpaceBits SysSpaceBitsAt(const char *begin, const char *end) {
    const size_t len =
        static_cast<size_t>(end - begin) < SysSpaceBits::kHeld ? static_cast<size_t>(end - begin) : SysSpaceBits::kHeld;
    SysSpaceBits bits{begin, begin + len, 0};
    size_t i = 0;
#if defined(__SSE2__)
    const __m128i space = SplatBlock(' ');
    auto blockAt = [&](size_t at) { return uint64_t{BlockMask(_mm_cmpeq_epi8(LoadBlock(begin + at), space))} << at; };
    for (; len - i >= kBlock; i += kBlock) bits.spaces |= blockAt(i);
    // The last characters as the block that ends with them, which overlaps
    // the blocks before: a line seldom fills whole blocks.
    if (i < len && len >= kBlock) {
        bits.spaces |= blockAt(len - kBlock);
        i = len;
    }
#endif
    for (; i < len; ++i) bits.spaces |= uint64_t{begin[i] == ' '} << i;
    return bits;
}

uint32_t SysWhiteBitsAt(const char *p, const char *end) {
#if defined(__SSE2__)
    if (static_cast<size_t>(end - p) >= kBlock) {
        // Tab to CR are the five bytes from 9 on: one unsigned compare after
        // a subtraction.
        const __m128i b = LoadBlock(p), fromTab = _mm_sub_epi8(b, SplatBlock('\t'));
        const __m128i tabToCr = _mm_cmpeq_epi8(_mm_min_epu8(fromTab, SplatBlock('\r' - '\t')), fromTab);
        return BlockMask(_mm_or_si128(_mm_cmpeq_epi8(b, SplatBlock(' ')), tabToCr));
    }
#endif
    const size_t len =
        static_cast<size_t>(end - p) < kSysWhiteBitsHeld ? static_cast<size_t>(end - p) : kSysWhiteBitsHeld;
    uint32_t bits = 0;
    for (size_t i = 0; i < len; ++i) bits |= uint32_t{SysIsCSpace(static_cast<unsigned char>(p[i]))} << i;
    return bits;
}

#if defined(__SSE2__)
namespace {
// The value of eight digits, one a byte from the lowest (the first, most
// significant digit) up, each byte holding 0 to 9: pairs, then fours,
// then all eight are combined with a multiply each step.
inline uint64_t EightDigitsValue(uint64_t digits) {
    digits = digits * 10 + (digits >> 8);  // two digits in each byte pair's low byte
    const uint64_t pairs = 0x000000FF000000FFu;
    const uint64_t outer = 100 + (uint64_t{1000000} << 32), inner = 1 + (uint64_t{10000} << 32);
    return ((digits & pairs) * outer + ((digits >> 16) & pairs) * inner) >> 32;
}

// For a run of n digits that ends a 16-byte block, the bytes of its two
// halves that hold the run: looked up rather than shifted, as sizes of
// every width come in any order.
struct RunMasks {
    uint64_t low[16] = {}, high[16] = {};  // a run of 0 to 15
    constexpr RunMasks() {
        for (size_t n = 1; n < 16; ++n) {
            low[n] = n >= 8 ? ~uint64_t{0} : ~uint64_t{0} << (8 * (8 - n));
            high[n] = n <= 8 ? 0 : ~uint64_t{0} << (8 * (16 - n));
        }
    }
};
constexpr RunMasks kRunMasks;
}  // namespace
#endif

bool SysDigitsBefore(const char *from, const char *end, const char **begin, uint64_t *value) {
#if defined(__SSE2__)
    if (!kFast || end - from < static_cast<ptrdiff_t>(kBlock)) return false;
    const char *block = end - kBlock;
    // Signed compares: a byte of 128 or more is negative, so never a digit.
    const __m128i b = LoadBlock(block);
    const __m128i digit = _mm_and_si128(_mm_cmpgt_epi8(b, SplatBlock('0' - 1)), _mm_cmplt_epi8(b, SplatBlock('9' + 1)));
    const unsigned others = ~BlockMask(digit) & 0xFFFFu;
    if (others == 0) return false;
    const size_t lastOther = 31 - static_cast<size_t>(__builtin_clz(others));
    const size_t n = kBlock - 1 - lastOther;
    // The block's two halves as digit values, the bytes before the run
    // cleared to zeros, which add nothing. A field that ends in no digit
    // (a directory marker in place of a size) goes the same way, so the
    // two kinds of line that listings mix cost no guess between them.
    uint64_t high, low;
    memcpy(&high, block, sizeof high);
    memcpy(&low, block + sizeof high, sizeof low);
    const uint64_t zeros = 0x3030303030303030u;
    high = (high ^ zeros) & kRunMasks.high[n];
    low = (low ^ zeros) & kRunMasks.low[n];
    *begin = end - n;
    *value = EightDigitsValue(high) * 100000000u + EightDigitsValue(low);
    return n != 0;
#else
    (void)from, (void)end, (void)begin, (void)value;
    return false;
#endif
}

const char *SysSkipLineEnds(const char *p, const char *end) {
    // Most lines end with CR and LF.
    if (end - p >= 2 && p[0] == '\r' && p[1] == '\n') p += 2;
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

const char *SysLineEndAndSpaces(const char *p, const char *end, SysSpaceBits *spaces) {
#if defined(__SSE2__)
    // A line within the four blocks at its start, as most are, is found
    // with its spaces in one reading.
    if (static_cast<size_t>(end - p) >= kBlocks4) {
        const Bits4 bits(p);
        if (const char *at = FirstLineEnd(p, bits.lowControls)) {
            *spaces = {p, at, bits.spaces & ((uint64_t{1} << (at - p)) - 1)};
            return at;
        }
        *spaces = {p, p + kBlocks4, bits.spaces};
        return SysLineEnd(p + kBlocks4, end);
    }
#endif
    const char *lineEnd = SysLineEnd(p, end);
    *spaces = SysSpaceBitsAt(p, lineEnd);
    return lineEnd;
}

bool SysTakeLineAndSpaces(const char **pos, const char *end, SysLine *line, SysSpaceBits *spaces) {
    if (*pos >= end) return false;
    line->begin = *pos;
    line->end = SysLineEndAndSpaces(*pos, end, spaces);
    *pos = SysSkipLineEnds(line->end, end);
    return true;
}

// Both comparisons give the difference of the first differing pair as
// signed 8-bit values, so a byte above 127 sorts before the ASCII letters.
static int SignedDiff(int a, int b) { return static_cast<signed char>(a) - static_cast<signed char>(b); }

int SysStrNICmp(const char *a, const char *b, int n) {
    for (int i = 0; i < n; ++i) {
        // Texts compared mostly agree character for character.
        if (a[i] == b[i]) {
            if (a[i] == '\0') return 0;
            continue;
        }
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

namespace {
// SysParseNumber's reading, which the grouped reader takes first in line:
// nearly every size it is given is plain.
inline SysNumber ReadNumber(const char *field, size_t len) {
    const char *end = field + len;
    const char *p = SysSkipChar(field, end, ' ');
    if (p == end) return {UINT64_MAX, false};
    // Nineteen digits always fit in 64 bits, so up to there the digits are
    // read and checked in one pass with no test for overflow.
    const char *unchecked = static_cast<size_t>(end - p) > 19 ? p + 19 : end;
    uint64_t value = 0;
    for (; p < unchecked; ++p) {
        unsigned digit = static_cast<unsigned char>(*p) - static_cast<unsigned>('0');
        if (digit > 9) return {UINT64_MAX, false};
        value = value * 10 + digit;
    }
    bool saturated = false;
    for (; p < end; ++p) {
        unsigned digit = static_cast<unsigned char>(*p) - static_cast<unsigned>('0');
        if (digit > 9) return {UINT64_MAX, false};
        if (saturated || value > (UINT64_MAX - digit) / 10) {
            saturated = true;  // keep checking the field's form
        } else {
            value = value * 10 + digit;
        }
    }
    return {saturated ? UINT64_MAX : value, true};
}
}  // namespace

SysNumber SysParseNumber(const char *field, size_t len) { return ReadNumber(field, len); }

SysNumber SysParseGroupedNumber(const char *field, size_t len) {
    // Most sizes are not grouped: a plain number is read in one pass, and
    // no field that is one reads as anything else below.
    SysNumber plain = ReadNumber(field, len);
    if (plain.valid) return plain;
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

}  // namespace zrsys
