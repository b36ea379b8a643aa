#include "utf8.h"

#include <cstdint>
#include <cstring>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

std::size_t Utf8SequenceAt(std::string_view text, std::size_t i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    unsigned char lead = byte(i);
    if (lead < 0x80) return 1;
    std::size_t n;
    unsigned low = 0x80, high = 0xBF;  // the range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        n = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        n = 3;
        if (lead == 0xE0) low = 0xA0;   // overlong
        if (lead == 0xED) high = 0x9F;  // surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        n = 4;
        if (lead == 0xF0) low = 0x90;   // overlong
        if (lead == 0xF4) high = 0x8F;  // above U+10FFFF
    } else {
        return 0;
    }
    if (text.size() - i < n) return 0;
    if (byte(i + 1) < low || byte(i + 1) > high) return 0;
    for (std::size_t k = 2; k < n; ++k) {
        if (byte(i + k) < 0x80 || byte(i + k) > 0xBF) return 0;
    }
    return n;
}

namespace {

constexpr std::uint64_t kOnes = 0x0101010101010101u;
constexpr std::uint64_t kTopBits = 0x8080808080808080u;

// Nonzero when some byte of word is below n (n at most 0x80); exact as a
// truth value, though not in which byte.
constexpr std::uint64_t SomeByteBelow(std::uint64_t word, unsigned n) { return (word - kOnes * n) & ~word & kTopBits; }

std::uint64_t WordAt(std::string_view text, std::size_t i) {
    std::uint64_t word;
    std::memcpy(&word, text.data() + i, 8);
    return word;
}

#ifndef __SSE2__
// A byte outside 0x20..0x7E or one of except sets a bit.
std::uint64_t Outside(std::uint64_t word, std::string_view except) {
    std::uint64_t outside = (word & kTopBits) | SomeByteBelow(word, 0x20) | SomeByteBelow(word ^ (kOnes * 0x7f), 1);
    for (const char c : except) outside |= SomeByteBelow(word ^ (kOnes * static_cast<unsigned char>(c)), 1);
    return outside;
}
#endif

// A text of one to seven bytes as one word made of its bytes, some of them
// twice: a test of every byte answers for it as for the text.
std::uint64_t ShortWord(std::string_view text) {
    const std::size_t n = text.size();
    if (n >= 4) {
        std::uint32_t low, high;
        std::memcpy(&low, text.data(), 4);
        std::memcpy(&high, text.data() + n - 4, 4);
        return low | std::uint64_t{high} << 32;
    }
    const std::uint64_t first = static_cast<unsigned char>(text[0]);
    const std::uint64_t middle = static_cast<unsigned char>(text[n / 2]);
    const std::uint64_t last = static_cast<unsigned char>(text[n - 1]);
    return (first * kOnes & ~std::uint64_t{0xFFFF00}) | middle << 8 | last << 16;
}

}  // namespace

bool IsUtf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        // Most of a server's text is ASCII: eight bytes a step there.
        if (text.size() - i >= 8 && (WordAt(text, i) & kTopBits) == 0) {
            i += 8;
            continue;
        }
        if (static_cast<unsigned char>(text[i]) < 0x80) {
            ++i;
            continue;
        }
        std::size_t n = Utf8SequenceAt(text, i);
        if (n == 0) return false;
        i += n;
    }
    return true;
}

#ifdef __SSE2__
namespace {

// Sixteen bytes a step where the processor has them. As signed bytes the
// printable ones are those above 0x1F and below 0x7F (0x80 and up are
// negative); a byte outside or one of except clears its bit of the mask.
bool AllPrintable(__m128i bytes, std::string_view except) {
    __m128i printable =
        _mm_and_si128(_mm_cmpgt_epi8(bytes, _mm_set1_epi8(0x1f)), _mm_cmplt_epi8(bytes, _mm_set1_epi8(0x7f)));
    for (const char c : except) printable = _mm_andnot_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8(c)), printable);
    return _mm_movemask_epi8(printable) == 0xffff;
}

__m128i Lanes(std::uint64_t low, std::uint64_t high) {
    return _mm_set_epi64x(static_cast<long long>(high), static_cast<long long>(low));
}

}  // namespace

bool IsPrintableAscii(std::string_view text, std::string_view except) {
    const std::size_t n = text.size();
    if (n == 0) return true;
    // A short text fills the sixteen bytes with some of its own twice.
    if (n < 8) return AllPrintable(Lanes(ShortWord(text), ShortWord(text)), except);
    if (n <= 16) return AllPrintable(Lanes(WordAt(text, 0), WordAt(text, n - 8)), except);
    // Every cell of every entry is tested; the last step takes the text's
    // last sixteen bytes, which may overlap the step before.
    const char *const at = text.data();
    for (std::size_t i = 0; i + 16 < n; i += 16) {
        if (!AllPrintable(_mm_loadu_si128(reinterpret_cast<const __m128i *>(at + i)), except)) return false;
    }
    return AllPrintable(_mm_loadu_si128(reinterpret_cast<const __m128i *>(at + n - 16)), except);
}
#else
bool IsPrintableAscii(std::string_view text, std::string_view except) {
    const std::size_t n = text.size();
    if (n == 0) return true;
    if (n < 8) return Outside(ShortWord(text), except) == 0;
    // Eight bytes a step, every cell of every entry being tested; the last
    // step takes the text's last eight bytes, which may overlap the step
    // before.
    for (std::size_t i = 0; i + 8 < n; i += 8) {
        if (Outside(WordAt(text, i), except) != 0) return false;
    }
    return Outside(WordAt(text, n - 8), except) == 0;
}
#endif
