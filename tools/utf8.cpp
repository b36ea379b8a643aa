#include "utf8.h"

#include <cstdint>
#include <cstring>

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

// The eight bytes of text from i, as one word. Past the end of text the
// word is filled with copies of text[0], which answer each test as text[0]
// itself does and so cannot change a test of the whole text.
std::uint64_t WordAt(std::string_view text, std::size_t i) {
    std::uint64_t word;
    if (text.size() - i >= 8) {
        std::memcpy(&word, text.data() + i, 8);
    } else {
        unsigned char bytes[8];
        std::memset(bytes, static_cast<unsigned char>(text[0]), 8);
        std::memcpy(bytes, text.data() + i, text.size() - i);
        std::memcpy(&word, bytes, 8);
    }
    return word;
}

}  // namespace

bool IsUtf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        // Most of a server's text is ASCII: eight bytes a step there.
        if ((WordAt(text, i) & kTopBits) == 0) {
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

bool IsPrintableAscii(std::string_view text, std::string_view except) {
    // Eight bytes a step: every cell of every entry is tested.
    for (std::size_t i = 0; i < text.size(); i += 8) {
        const std::uint64_t word = WordAt(text, i);
        std::uint64_t outside = (word & kTopBits) | SomeByteBelow(word, 0x20) | SomeByteBelow(word ^ (kOnes * 0x7f), 1);
        for (const char c : except) outside |= SomeByteBelow(word ^ (kOnes * static_cast<unsigned char>(c)), 1);
        if (outside != 0) return false;
    }
    return true;
}
