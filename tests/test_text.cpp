// The shared text helpers: comparison signs, search, copy and the number
// rule that every parser's size reading rests on.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "store/store.h"
#include "store/text.h"

using namespace zrsys;  // the library's internals

namespace {

int Sign(int v) { return (v > 0) - (v < 0); }

struct CmpCase {
    const char *label, *a, *b;
    int n, icmpSign, cmpSign;
};

TEST(TextHelpers, ComparisonsGiveTheSignOfTheFirstDifference) {
    const CmpCase cases[] = {
        {"case_ignored_within_n", "unix Type: L8", "UNIX", 4, 0, 1},
        {"shorter_text_sorts_first", "UNI", "UNIX", 4, -1, -1},
        {"equal_texts_ending_together", "ab", "ab", 10, 0, 0},
        {"difference_after_n_ignored", "abcX", "abcY", 3, 0, 0},
        {"later_letter_sorts_after", "VMS", "VM/CMS", 3, 1, 1},
        // Bytes are compared as signed 8-bit values: 0xE9 sorts before 'e'.
        {"high_byte_is_negative", "\xE9", "e", 1, -1, -1},
        {"high_byte_not_case_folded", "\xE9", "\xC9", 1, 1, 1},
    };
    for (const CmpCase &c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(Sign(SysStrNICmp(c.a, c.b, c.n)), c.icmpSign);
        EXPECT_EQ(Sign(SysStrNCmp(c.a, c.b, c.n)), c.cmpSign);
    }
}

TEST(TextHelpers, FindGivesTheOneBasedLeftmostPosition) {
    EXPECT_EQ(SysStrFind("OS/400", "OS/400", 6), 1);
    EXPECT_EQ(SysStrFind("xOS/400", "OS/400", 6), 2);
    EXPECT_EQ(SysStrFind("OS/40", "OS/400", 6), 0);
    EXPECT_EQ(SysStrFind("os/400", "OS/400", 6), 0);
    EXPECT_EQ(SysStrFind("a OS/400 OS/400", "OS/400", 6), 3);
    EXPECT_EQ(SysStrFind("SunOS 5", "SunOSX", 5), 1);  // only len characters count
}

TEST(TextHelpers, CopyWritesAtMostNCharactersAndTheZero) {
    char dst[8];
    std::memset(dst, '#', sizeof dst);
    SysStrNCpy(dst, "abcdef", 3);
    EXPECT_STREQ(dst, "abc");
    EXPECT_EQ(dst[4], '#');
    std::memset(dst, '#', sizeof dst);
    SysStrNCpy(dst, "ab", 3);
    EXPECT_STREQ(dst, "ab");
    EXPECT_EQ(dst[3], '#');
    SysStrNCpy(dst, "ab", 0);
    EXPECT_STREQ(dst, "");
}

struct NumberCase {
    const char *label;
    std::string field;
    bool valid;
    uint64_t value;
};

TEST(TextHelpers, ParseNumberTellsLargeNumbersFromNonNumbers) {
    const NumberCase cases[] = {
        {"leading_spaces", "  1234", true, 1234},
        {"single_zero", "0", true, 0},
        {"trailing_spaces", "1234  ", false, SYS_SIZE_NONE},
        {"letter_inside", "12a4", false, SYS_SIZE_NONE},
        {"spaces_only", "   ", false, SYS_SIZE_NONE},
        {"empty", "", false, SYS_SIZE_NONE},
        {"sign_not_a_digit", "-5", false, SYS_SIZE_NONE},
        {"thousands_separator", "1,234", false, SYS_SIZE_NONE},
        {"two_to_the_31", "2147483648", true, 2147483648ull},
        {"two_to_the_32_no_wrap", "4294967296", true, 4294967296ull},
        {"largest_64_bit", "18446744073709551615", true, UINT64_MAX},
        {"saturates_above_64_bits", "99999999999999999999999", true, UINT64_MAX},
        {"saturated_field_still_checked", "99999999999999999999999x", false, SYS_SIZE_NONE},
    };
    for (const NumberCase &c : cases) {
        SCOPED_TRACE(c.label);
        SysNumber n = SysParseNumber(c.field.data(), c.field.size());
        EXPECT_EQ(n.valid, c.valid);
        EXPECT_EQ(n.value, c.value);
    }
}

TEST(TextHelpers, ParseNumberReadsOnlyItsField) {
    const char text[] = "12345";
    SysNumber n = SysParseNumber(text, 3);
    EXPECT_TRUE(n.valid);
    EXPECT_EQ(n.value, 123u);
}

TEST(TextHelpers, SizeFieldSaturatesAt32Bits) {
    EXPECT_EQ(SysSize32(4294967295ull), 4294967295u);
    EXPECT_EQ(SysSize32(4294967296ull), 4294967295u);
    EXPECT_EQ(SysSize32(SYS_SIZE_NONE), 4294967295u);
    EXPECT_EQ(SysSize32(77), 77u);
}

TEST(TextHelpers, ClassTestsTakeBytesAsUnsigned) {
    for (int c = 128; c < 256; ++c) {
        auto b = static_cast<unsigned char>(c);
        EXPECT_FALSE(SysIsDigit(b) || SysIsAlpha(b) || SysIsCSpace(b) || SysIsLineEnd(b)) << c;
        EXPECT_EQ(SysToUpper(b), c);
    }
    EXPECT_TRUE(SysIsCSpace('\t'));
    EXPECT_EQ(SysToUpper('q'), 'Q');
}

TEST(TextHelpers, LineScansStopAtTheEndOfTheText) {
    const char text[] = "ab\r\n\r\ncd\0ef";
    const char *end = text + 8;  // "ab\r\n\r\ncd": the NUL and "ef" lie beyond
    const char *pos = text;
    SysLine line;
    ASSERT_TRUE(SysTakeLine(&pos, end, &line));
    EXPECT_EQ(std::string(line.begin, line.end), "ab");
    ASSERT_TRUE(SysTakeLine(&pos, end, &line));
    EXPECT_EQ(std::string(line.begin, line.end), "cd");
    EXPECT_FALSE(SysTakeLine(&pos, end, &line));
    EXPECT_EQ(SysFindText(text, end, "cd\0", 3), nullptr);
    EXPECT_EQ(SysFindText(text, end, "cd", 2), text + 6);
}

TEST(TextHelpers, WordAndColumnHelpersStayWithinTheLine) {
    // A heap copy of exactly the line's bytes, so a read past its end shows
    // under the address sanitizer.
    const std::string text = "  ab\tc  de";
    std::vector<char> bytes(text.begin(), text.end());
    SysLine line{bytes.data(), bytes.data() + bytes.size()};
    const char *word = SysSkipSpaces(line.begin, line.end);
    EXPECT_EQ(word, line.begin + 2);
    EXPECT_EQ(SysSkipWord(word, line.end), line.begin + 6);  // a tab is part of the word
    EXPECT_EQ(SysSkipWord(line.begin + 9, line.end), line.end);
    SysLine last = SysWordAt(line.begin + 8, line.end);
    EXPECT_EQ(std::string(last.begin, last.end), "de");
    SysLine field = SysSpacedWordAt(line.begin + 6, line.end);  // a column inside the spaces
    EXPECT_EQ(std::string(field.begin, field.end), "  de");
    EXPECT_EQ(SysSkipSpaces(line.end, line.end), line.end);
    EXPECT_EQ(SysCharAt(line.begin + 9, line.end), 'e');
    EXPECT_EQ(SysCharAt(line.end, line.end), 0);

    struct Case {
        int col;
        size_t at;
    };
    const Case cases[] = {{-5, 0}, {0, 0}, {3, 3}, {9, 9}, {10, 10}, {400, 10}};
    for (const Case &c : cases) {
        EXPECT_EQ(SysLineColumn(line, c.col), line.begin + c.at) << c.col;
    }
    EXPECT_EQ(SysLineOffset(line, line.begin + 6), 6);
    EXPECT_EQ(SysLineColumn(line, SysLineOffset(line, word)), word);
}

}  // namespace

namespace {

// The scans read the text a machine word at a time; these are what they
// must agree with at every length, alignment and position.
const char *ByteLineEnd(const char *p, const char *end) {
    while (p < end && *p != '\0' && *p != '\r' && *p != '\n') ++p;
    return p;
}
const char *ByteFindChar(const char *p, const char *end, char c) {
    while (p < end && *p != c) ++p;
    return p;
}
const char *ByteSkipChar(const char *p, const char *end, char c) {
    while (p < end && *p == c) ++p;
    return p;
}
const char *ByteFindCapitalOr(const char *p, const char *end, char c) {
    while (p < end && !(*p >= 'A' && *p <= 'Z') && *p != c) ++p;
    return p;
}
uint32_t ByteWhiteBits(const char *p, const char *end) {
    uint32_t bits = 0;
    for (size_t i = 0; i < 16 && p + i < end; ++i) {
        if (p[i] == ' ' || (p[i] >= '\t' && p[i] <= '\r')) bits |= uint32_t{1} << i;
    }
    return bits;
}

// len bytes of words ('w') and runs of spaces taking their widths in turn
// from widths, from its entry firstWidth on; an even firstWidth starts with spaces.
std::vector<char> WordsAndGaps(size_t len, const std::vector<size_t> &widths, size_t firstWidth) {
    std::vector<char> bytes(len);
    size_t w = firstWidth;
    bool space = firstWidth % 2 == 0;
    for (size_t i = 0; i < len;) {
        for (size_t k = 0; k < widths[w % widths.size()] && i < len; ++k, ++i) bytes[i] = space ? ' ' : 'w';
        space = !space;
        ++w;
    }
    return bytes;
}

}  // namespace

// One character placed at each position of a run of filler, for runs that
// end before, at and after a word's edge and start at several alignments. The
// fillers include the bytes one above each searched character (0x01, 0x0B,
// 0x0E, '!'), which a word-at-a-time test can mistake for a match just
// above a real one, the neighbours of the capitals ('@', '['), and high
// bytes, also those that are capitals but for their top bit (0xC1, 0xDA);
// the placed ones tab and 0x08, the edges of the whitespace from tab to CR
// (0x0E is the other). Each text is a heap block of exactly its own bytes,
// so a read past its end shows under the address sanitizer.
TEST(TextHelpers, WordScansAgreeWithByteLoops) {
    const char fillers[] = {' ', 'a', '\x01', '\x0B', '\x0E', '!', '@', '[', '\x80', '\xC1', '\xDA', '\xFF'};
    const char placed[] = {'\0', '\r', '\n', ' ', '!', 'a', 'A', 'Z', 'x', '\t', '\x08'};
    for (size_t len = 0; len <= 24; ++len) {
        for (size_t offset : {0, 3, 5}) {
            for (char fill : fillers) {
                for (char mark : placed) {
                    for (size_t pos = 0; pos <= len; ++pos) {
                        std::vector<char> bytes(offset + len, fill);
                        if (pos < len) bytes[offset + pos] = mark;
                        if (pos + 1 < len) bytes[offset + pos + 1] = '\x01';  // a false match's usual spot
                        const char *p = bytes.data() + offset;
                        const char *end = p + len;
                        SCOPED_TRACE(testing::Message() << "len " << len << " offset " << offset << " fill "
                                                        << int(fill) << " mark " << int(mark) << " pos " << pos);
                        ASSERT_EQ(SysLineEnd(p, end), ByteLineEnd(p, end));
                        ASSERT_EQ(SysFindChar(p, end, ' '), ByteFindChar(p, end, ' '));
                        ASSERT_EQ(SysSkipChar(p, end, ' '), ByteSkipChar(p, end, ' '));
                        ASSERT_EQ(SysFindChar(p, end, mark), ByteFindChar(p, end, mark));
                        ASSERT_EQ(SysSkipChar(p, end, fill), ByteSkipChar(p, end, fill));
                        ASSERT_EQ(SysFindCapitalOr(p, end, 'x'), ByteFindCapitalOr(p, end, 'x'));
                        ASSERT_EQ(SysFindCapitalOr(p, end, fill), ByteFindCapitalOr(p, end, fill));
                        ASSERT_EQ(SysWhiteBitsAt(p, end), ByteWhiteBits(p, end));
                    }
                }
            }
        }
    }
}

// The bits of a line's start must give what the character scans give from
// every place, and its first words as the scans find them one by one, for lines shorter than a block, ending inside
// one, and running past the characters the bits hold (where the scans take over); words and runs of spaces of several
// widths cross the blocks' edges.
TEST(TextHelpers, SpaceBitsAgreeWithTheScansFromEveryPlace) {
    const std::vector<size_t> widths = {1, 2, 3, 7, 9, 16, 17};
    for (size_t len = 0; len <= 140; ++len) {
        for (size_t firstWidth = 0; firstWidth < 7; ++firstWidth) {
            const std::vector<char> bytes = WordsAndGaps(len, widths, firstWidth);
            const char *begin = bytes.data(), *end = begin + len;
            const SysSpaceBits bits = SysSpaceBitsAt(begin, end);
            SysLine first, second;
            const char *third;
            const char *firstAt = SysSkipSpaces(begin, end), *firstEnd = SysSkipWord(firstAt, end);
            const char *secondAt = SysSkipSpaces(firstEnd, end), *secondEnd = SysSkipWord(secondAt, end);
            const char *thirdAt = SysSkipSpaces(secondEnd, end);
            SCOPED_TRACE(testing::Message() << "len " << len << " first " << firstWidth);
            ASSERT_EQ(bits.FirstWords(&first, &second, &third), thirdAt < bits.held);
            if (thirdAt < bits.held) {
                ASSERT_EQ(first.begin, firstAt);
                ASSERT_EQ(first.end, firstEnd);
                ASSERT_EQ(second.begin, secondAt);
                ASSERT_EQ(second.end, secondEnd);
                ASSERT_EQ(third, thirdAt);
            }
            for (const char *p = begin; p <= end; ++p) {
                SCOPED_TRACE(testing::Message() << "len " << len << " first " << firstWidth << " at " << (p - begin));
                ASSERT_EQ(bits.SkipSpaces(p, end), SysSkipSpaces(p, end));
                ASSERT_EQ(bits.SkipWord(p, end), SysSkipWord(p, end));
                // A stretch of the line that ends before the characters the bits hold.
                const char *stop = p + (end - p) / 2;
                ASSERT_EQ(bits.SkipSpacesIn(p, stop), SysSkipSpaces(p, stop));
                ASSERT_EQ(bits.SkipWordIn(p, stop), SysSkipWord(p, stop));
            }
        }
    }
}

// The word before a place and the words of a stretch that ends short of
// the line, found in the space bits, are the byte scans' words: from every
// place of lines of words and gaps of many widths, within and past the
// characters the bits hold.
TEST(TextHelpers, WordsInSpaceBitsAgreeWithTheScans) {
    const std::vector<size_t> widths = {1, 2, 5, 9, 16, 17};
    for (size_t len = 0; len <= 90; ++len) {
        for (size_t firstWidth = 0; firstWidth < 6; ++firstWidth) {
            const std::vector<char> bytes = WordsAndGaps(len, widths, firstWidth);
            const char *begin = bytes.data(), *end = begin + len;
            const SysSpaceBits bits = SysSpaceBitsAt(begin, end);
            for (const char *p = begin; p <= end; ++p) {
                SCOPED_TRACE(testing::Message() << "len " << len << " first " << firstWidth << " at " << (p - begin));
                for (const char *from : {begin, p - (p - begin) / 2, p - (p > begin ? 1 : 0), p}) {
                    const SysLine byBits = bits.WordBefore(from, p), byBytes = SysWordBefore(from, p);
                    ASSERT_EQ(byBits.begin, byBytes.begin) << "from " << (from - begin);
                    ASSERT_EQ(byBits.end, byBytes.end) << "from " << (from - begin);
                }
                const char *stop = p + (end - p) / 2;
                SysWords byBits{p, stop, &bits}, byBytes{p, stop};
                for (int i = 0; i < 3; ++i) {
                    const SysLine a = byBits.Next(), b = byBytes.Next();
                    ASSERT_EQ(a.begin, b.begin);
                    ASSERT_EQ(a.end, b.end);
                }
                const SysLine a = byBits.Rest(), b = byBytes.Rest();
                ASSERT_EQ(a.begin, b.begin);
            }
        }
    }
}

// The line end and the spaces found in one reading must be where the line
// ends and what the spaces' own scan gives: for every line end placed at
// every place of texts
// shorter and longer than the four blocks read at once, behind tabs and
// other low control characters that are no line end.
TEST(TextHelpers, LineEndAndSpacesAgreeWithTheirOwnScans) {
    const char ends[] = {'\0', '\r', '\n'};
    const char *const fillers[] = {"ab cd  ", "\t x\x0b", "        "};
    for (size_t len = 0; len <= 140; ++len) {
        for (const char *filler : fillers) {
            for (char lineEnd : ends) {
                for (size_t at = 0; at <= len; ++at) {
                    std::vector<char> bytes(len);
                    for (size_t i = 0; i < len; ++i) bytes[i] = filler[i % strlen(filler)];
                    if (at < len) bytes[at] = lineEnd;
                    const char *p = bytes.data(), *end = p + len;
                    SCOPED_TRACE(testing::Message() << "len " << len << " end " << int(lineEnd) << " at " << at);
                    SysSpaceBits bits;
                    const char *found = SysLineEndAndSpaces(p, end, &bits);
                    ASSERT_EQ(found, p + at);  // the fillers hold no line end
                    ASSERT_EQ(SysLineEnd(p, end), found);
                    const SysSpaceBits apart = SysSpaceBitsAt(p, found);
                    ASSERT_EQ(bits.begin, apart.begin);
                    ASSERT_EQ(bits.held, apart.held);
                    ASSERT_EQ(bits.spaces, apart.spaces);
                }
            }
        }
    }
}

// The run of digits before an end, read by blocks, must be the run and the
// value a loop over its characters gives: runs of every length up to and
// past what a block holds, behind each kind of character that is no digit
// (the two next to '0' and '9', a byte of 128 or more) and with digits or
// letters further before, the block reaching back to the text's start or
// not. Where it answers it must be right; on processors with the block
// operations it must answer every run of 1 to 15 digits that has room.
TEST(TextHelpers, DigitsBeforeAgreeWithAByteLoop) {
    const char before[] = {' ', '/', ':', 'a', ',', '\x80', '\xFF'};
    for (size_t lead = 0; lead <= 20; ++lead) {
        for (size_t run = 0; run <= 20; ++run) {
            for (char stop : before) {
                std::string text(lead, lead % 2 ? '7' : 'x');
                text += stop;
                for (size_t i = 0; i < run; ++i) text += static_cast<char>('0' + (9 - (i * 7) % 10));
                const char *from = text.data(), *end = from + text.size();
                const char *loop = end;
                while (loop > from && SysIsDigit(static_cast<unsigned char>(loop[-1]))) --loop;
                SCOPED_TRACE(testing::Message() << "lead " << lead << " stop " << int(stop) << " run " << run);
                const char *begin = nullptr;
                uint64_t value = 0;
                const bool read = SysDigitsBefore(from, end, &begin, &value);
                if (read) {
                    ASSERT_EQ(begin, loop);
                    ASSERT_EQ(value, SysDigitsValue(loop, end));
                }
#if defined(__SSE2__)
                const bool room = text.size() >= 16;
                ASSERT_EQ(read, room && run >= 1 && run <= 15);
#endif
            }
        }
    }
}
