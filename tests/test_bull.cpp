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
    struct Want {
        unsigned type;
        const char *date;
        const char *name;
    };
    // A plain file's date is two words; any other entry's is one word with
    // the spaces after it.
    const Want want[] = {
        {SYS_TYPE_DIR, "12.01.95 ", "DOCS"},      {SYS_TYPE_FILE, "12.01.95 10:11", "REPORT"},
        {SYS_TYPE_DIR, "03.02.96 ", "PROJECTS"},  {SYS_TYPE_FILE, "28.11.95 17:30", "NOTES.TXT"},
        {SYS_TYPE_FILE, "03.02.96 ", "CURRENT"},
    };
    ASSERT_EQ(entries.size(), sizeof want / sizeof want[0]);
    for (size_t i = 0; i < entries.size(); ++i) {
        EXPECT_EQ(entries[i].type, want[i].type) << want[i].name;
        EXPECT_EQ(entries[i].date, want[i].date) << want[i].name;
        EXPECT_EQ(entries[i].name, want[i].name);
        EXPECT_EQ(entries[i].size64, 0u) << want[i].name;
    }
    EXPECT_EQ(entries[0].line, kDocs);
}

TEST(BullListing, FirstEntryNeedsItsWordAfterTheDate) {
    // With '-' the date takes two words and the word after them is skipped:
    // a plain file line of seven words leaves no name and is passed over.
    std::vector<Entry> entries =
        ParseListing(SYS_BULL, "-rw-r-----  1 SMITH 1234 12.01.95 10:11 REPORT\n" + kDocs + "\n");
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].name, "DOCS");

    entries = ParseListing(SYS_BULL, "  -rw-r----- 1 SMITH 1234 12.01.95 10:11 X REPORT\n"
                                     "  drwxr-x--- 2 SMITH  512 12.01.95 10:11 DOCS\n");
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

TEST(BullListing, EveryCutOfTheTextReadsWithinIt) {
    const std::string text = ReadSample("bull.txt");
    std::vector<Entry> whole = ParseListing(SYS_BULL, text);
    for (size_t cut = 0; cut < text.size(); ++cut) {
        std::vector<Entry> part = ParseListing(SYS_BULL, text.substr(0, cut));
        ASSERT_LE(part.size(), whole.size()) << cut;
        for (size_t i = 0; i < part.size(); ++i) {
            EXPECT_EQ(whole[i].name.compare(0, part[i].name.size(), part[i].name), 0) << cut;
        }
    }
}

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

}  // namespace
