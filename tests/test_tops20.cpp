// TOPS-20 hosts: right-aligned sizes, date and name columns learned from
// the first entry line, and opaque paths.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "store/store.h"
#include "support.h"
#include "zrftpsn.h"

using namespace zrsys;  // the library's internals

namespace {

// The entries as "size date [name]" items joined by " | "; a size that is
// not a number shows as none.
std::string Summary(const std::vector<Entry> &entries) {
    std::string out;
    for (const Entry &e : entries) {
        if (!out.empty()) out += " | ";
        out += e.size64 == SYS_SIZE_NONE ? "none" : std::to_string(e.size64);
        out += " " + e.date + " [" + e.name + "]";
        if (e.type != SYS_TYPE_FILE) out += " (not a file)";
    }
    return out;
}

TEST(Tops20Listing, SampleReadsRightAlignedSizesOfAnyWidth) {
    std::vector<Entry> entries = ParseListing(SYS_TOPS20, ReadSample("tops20.txt"));
    EXPECT_EQ(Summary(entries),
              "12 12-Jan-95 10:11:12 [LOGIN.CMD.3] | 345 13-Jan-95 09:00:00 [MAIL.TXT.1]"
              " | 1 14-Jan-95 08:30:00 [NOTES.TXT.12] | 1024 02-Feb-95 16:40:05 [REPORT.DOC.2]");
    ASSERT_FALSE(entries.empty());
    EXPECT_EQ(entries[0].line, "   12 12-Jan-95 10:11:12 LOGIN.CMD.3");  // leading spaces kept
}

TEST(Tops20Listing, FirstEntryIsTheFirstLineWithANameAfterThreeWords) {
    struct Case {
        const char *what;
        std::string text;
        const char *expected;
    } cases[] = {
        {"headings of fewer than four words", "PS:<SMITH>\n\n12 12-Jan-95\n5 1-Feb-95 08:00:00 A.B.1\n",
         "5 1-Feb-95 08:00:00 [A.B.1]"},
        {"trailing spaces after the time make no name", "12 12-Jan-95 10:11:12   \n7 x y Z\n", "7 x y [Z]"},
        {"any four words make an entry", "Total of 3 files\n", "none of 3 [files]"},
        {"first entry's size is the digits that begin word 1", "12K 12-Jan-95 10:11:12 A.B.1\n",
         "12 12-Jan-95 10:11:12 [A.B.1]"},
        {"date keeps its inner spaces", "1 12-Jan-95   10:11:12 A.B.1", "1 12-Jan-95   10:11:12 [A.B.1]"},
        {"name runs to the end of the line", "1 12-Jan-95 10:11:12 MY FILE.TXT.1  \n",
         "1 12-Jan-95 10:11:12 [MY FILE.TXT.1  ]"},
        {"sizes of 2^32 and more are kept whole", "4294967296 12-Jan-95 10:11:12 BIG.DAT.1",
         "4294967296 12-Jan-95 10:11:12 [BIG.DAT.1]"},
        {"empty text", "", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Summary(ParseListing(SYS_TOPS20, c.text)), c.expected);
    }
}

TEST(Tops20Listing, LaterLinesAreReadAtTheFirstEntrysColumns) {
    // Date at column 6, name at column 25.
    const std::string first = "   12 12-Jan-95 10:11:12 LOGIN.CMD.3\n";
    struct Case {
        const char *what;
        std::string line;
        const char *expected;
    } cases[] = {
        {"wider size", "12345 13-Jan-95 09:00:00 MAIL.TXT.1", "12345 13-Jan-95 09:00:00 [MAIL.TXT.1]"},
        {"size not a number gives none", "  12K 13-Jan-95 09:00:00 MAIL.TXT.1", "none 13-Jan-95 09:00:00 [MAIL.TXT.1]"},
        {"name cut at the learned column", "    1 1-Feb-95 08:00:00 NOTES.TXT.1", "1 1-Feb-95 08:00:00 [OTES.TXT.1]"},
        {"line not longer than the name column", "    1 13-Jan-95 09:00:00 ", ""},
        {"one character past the name column", "    1 13-Jan-95 09:00:00 X", "1 13-Jan-95 09:00:00 [X]"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<Entry> entries = ParseListing(SYS_TOPS20, first + c.line);
        ASSERT_FALSE(entries.empty());
        EXPECT_EQ(entries[0].name, "LOGIN.CMD.3");
        entries.erase(entries.begin());
        EXPECT_EQ(Summary(entries), c.expected);
    }
}

TEST(Tops20Listing, NameListEntriesHaveNoType) {
    std::vector<Entry> entries = ParseListing(SYS_TOPS20, "LOGIN.CMD.3\r\nMAIL.TXT.1\r\n", true);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].name, "LOGIN.CMD.3");
    EXPECT_EQ(entries[1].name, "MAIL.TXT.1");
    for (const Entry &e : entries) EXPECT_EQ(e.type, unsigned{SYS_TYPE_UNKNOWN});
}

TEST(Tops20Paths, PathsAreOpaque) {
    const char *path = "PS:<SMITH.WORK>";
    ExpectOpaquePathOps(SYS_TOPS20, path, "LOGIN.CMD.3");
    EXPECT_EQ(ZRSYSIsCase(SYS_TOPS20), 1);
    EXPECT_EQ(ZRSYSIsRoot(SYS_TOPS20, path), 1);
    EXPECT_EQ(ZRSYSIsRoot(SYS_TOPS20, ""), 1);
    EXPECT_EQ(ZRSYSIsDirUp(SYS_TOPS20, ".."), 0);
    EXPECT_EQ(ZRSYSIsWild(SYS_TOPS20, "*.*"), 0);
}

// Every entry the parser reads from the sample is a line the shape test
// takes for one, so identification names the listing as the parser reads it.
TEST(Tops20Listing, ShapeTakesEveryEntryOfTheSample) {
    ExpectShapeTakesEveryEntry(SYS_TOPS20, ReadSample("tops20.txt"), "tops20.txt");
}

}  // namespace
