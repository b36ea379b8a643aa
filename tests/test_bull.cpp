// Bull hosts: listings read at the columns of their first entry line, and
// the path operations.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support.h"

namespace {

const std::string kDocs = "drwxr-x---  2 SMITH  512 12.01.95 10:11 DOCS";

TEST(BullListing, WholeSampleListing) {
    const std::string text = ReadSample("bull.txt");
    std::vector<Entry> entries = ParseListing(SYS_BULL, text);
    // A plain file's date is two words; any other entry's is one word with
    // the spaces after it.
    // clang-format off
    const std::vector<Want> want = {
        {"DOCS", SYS_TYPE_DIR, 0, "12.01.95 "},
        {"REPORT", SYS_TYPE_FILE, 0, "12.01.95 10:11"},
        {"PROJECTS", SYS_TYPE_DIR, 0, "03.02.96 "},
        {"NOTES.TXT", SYS_TYPE_FILE, 0, "28.11.95 17:30"},
        {"CURRENT", SYS_TYPE_FILE, 0, "03.02.96 "},
    };
    // clang-format on
    ExpectEntries(entries, want);
    ASSERT_FALSE(entries.empty());
    EXPECT_EQ(entries[0].line, kDocs);
}

TEST(BullListing, FirstEntryNeedsItsWordAfterTheDate) {
    // With '-' the date takes two words and the word after them is skipped:
    // a plain file line of seven words leaves no name and is passed over.
    std::vector<Entry> entries =
        ParseListing(SYS_BULL, "-rw-r-----  1 SMITH 1234 12.01.95 10:11 REPORT\n" + kDocs + "\n");
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].name, "DOCS");

    // clang-format off
    entries = ParseListing(SYS_BULL, "  -rw-r----- 1 SMITH 1234 12.01.95 10:11 X REPORT\n"
                                     "  drwxr-x--- 2 SMITH  512 12.01.95 10:11 DOCS\n");
    // clang-format on
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].name, "REPORT");
    EXPECT_EQ(entries[0].date, "12.01.95 10:11");
    // The type character is taken at the first entry line's column.
    EXPECT_EQ(entries[1].type, SYS_TYPE_DIR);
}

TEST(BullListing, LaterLinesAreReadAtTheColumns) {
    const std::string text = kDocs +
                             "\r\n"
                             "drwxr-x---  2 SMITH  512 12.01.95 10:11 TWO WORDS\r\n"
                             "drwxr-x---  2 SMITH  512 12.01.95 10:11      \r\n"
                             "drwxr-x---  2 SMITH\r\n"
                             "drwxr-x---  2 SMITH  512 12.01.95 10:11    SPACED\r\n";
    std::vector<Entry> entries = ParseListing(SYS_BULL, text);
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[1].name, "TWO");  // names are one word
    EXPECT_EQ(entries[2].name, "SPACED");
}

TEST(BullListing, EveryCutOfTheTextReadsWithinIt) { ExpectEveryCutReadsWithin(SYS_BULL, ReadSample("bull.txt")); }

TEST(BullHandler, PathOperationsAndTests) {
    EXPECT_EQ(CatTail(SYS_BULL, "/usr/smith", "docs").out, "/usr/smith/docs");
    EXPECT_EQ(CatTail(SYS_BULL, "/usr/smith", "docs").result, 15);
    EXPECT_EQ(CutTail(SYS_BULL, "/usr/smith/docs").out, "docs");
    EXPECT_EQ(CutTail(SYS_BULL, "/usr/smith/docs").result, 4);
    EXPECT_EQ(ClipName(SYS_BULL, "/usr/smith/docs").out, "/.../docs");
    EXPECT_EQ(DirName(SYS_BULL, "/usr/smith").out, "/usr/smith");
    EXPECT_EQ(ZRSYSIsCase(SYS_BULL), 0);
    EXPECT_EQ(ZRSYSIsDirUp(SYS_BULL, ".."), 1);
    EXPECT_EQ(ZRSYSIsDirUp(SYS_BULL, "."), 0);
    EXPECT_EQ(ZRSYSIsRoot(SYS_BULL, "/"), 0);
    EXPECT_EQ(ZRSYSIsWild(SYS_BULL, "*"), 0);
    std::vector<Entry> names = ParseListing(SYS_BULL, "DOCS\nREPORT\n", true);
    ASSERT_EQ(names.size(), 2u);
    EXPECT_EQ(names[1].name, "REPORT");
}

// Every entry the parser reads from the sample is a line the shape test
// takes for one, so identification names the listing as the parser reads it.
TEST(BullListing, ShapeTakesEveryEntryOfTheSample) {
    ExpectShapeTakesEveryEntry(SYS_BULL, ReadSample("bull.txt"), "bull.txt");
}

}  // namespace
