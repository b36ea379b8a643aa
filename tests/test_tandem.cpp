// Tandem hosts: entries marked by the double quote of the security string,
// name and date read at the first entry line's columns, opaque paths.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support.h"
#include "zrftpsn.h"

namespace {

// A listing line in the columns of the bundled sample: the name at column
// 0, the date (18 characters wide there) at 37, and, with a 7-character
// owner, the security string's first double quote at 64.
std::string Row(const std::string &name, const std::string &date = "12-Jan-95 10:11:12",
                const std::string &owner = "100,255", const std::string &security = "\"NUNU\"") {
    std::string line = name;
    line.resize(22, ' ');
    return line + " 101      1234 " + date + " " + owner + " " + security;
}

// The entries as "[name] date" items joined by " | ".
std::string Summary(const std::vector<Entry> &entries) {
    std::string out;
    for (const Entry &e : entries) {
        if (!out.empty()) out += " | ";
        out += "[" + e.name + "] " + e.date;
        if (e.type != SYS_TYPE_UNKNOWN || e.size64 != 0) out += " (typed or sized)";
    }
    return out;
}

TEST(TandemListing, SampleGivesNameAndDateOfEveryFile) {
    std::vector<Entry> entries = ParseListing(SYS_TANDEM, ReadSample("tandem.txt"));
    EXPECT_EQ(Summary(entries),
              "[LOGIN] 12-Jan-95 10:11:12 | [REPORT] 13-Jan-95 09:00:00 | [EDITFILE] 02-Feb-95 16:40:05"
              " | [OBJPROG] 03-Feb-95 08:12:40");
    ASSERT_FALSE(entries.empty());
    EXPECT_EQ(entries[0].line, Row("LOGIN"));
}

TEST(TandemListing, FirstEntryNeedsADoubleQuoteAfterItsDate) {
    struct Case {
        const char *what;
        std::string text;
        const char *expected;
    } cases[] = {
        {"headings have no double quote", "$DATA1.SMITH\nNAME CODE EOF LAST MODIFIED OWNER RWEP\n" + Row("LOGIN"),
         "[LOGIN] 12-Jan-95 10:11:12"},
        {"a double quote in the first words does not count", "A\"B 1\" 2\" 12-Jan-95 10:11:12 100,255\n" + Row("X"),
         "[X] 12-Jan-95 10:11:12"},
        {"a double quote in the date does not count", "A 1 2 12-Jan-95 \"0:11:12 100,255\n" + Row("X"),
         "[X] 12-Jan-95 10:11:12"},
        {"a short date takes the owner's first characters", "A 101 12 12-Jan-95 10:11 100,255 \"NUNU\"",
         "[A] 12-Jan-95 10:11 10"},
        {"a long date is cut at 18 characters", "A 101 12 12-Jan-1995 10:11:12 100,255 \"NUNU\"",
         "[A] 12-Jan-1995 10:11:"},
        {"the line ends inside the date", "A 101 12 12-Jan\"", ""},
        {"empty text", "", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Summary(ParseListing(SYS_TANDEM, c.text)), c.expected);
    }
}

TEST(TandemListing, LaterLinesAreReadAtTheFirstEntrysColumns) {
    struct Case {
        const char *what;
        std::string first, later;
        const char *expected;
    } cases[] = {
        {"aligned columns", Row("LOGIN"), Row("REPORT", "13-Jan-95 09:00:00"), "[REPORT] 13-Jan-95 09:00:00"},
        {"double quote only before the first entry's", Row("LOGIN"), Row("REPORT", "13-Jan-95 09:00:00", "1"), ""},
        {"line ends before the first entry's double quote", Row("LOGIN"), Row("REPORT").substr(0, 60), ""},
        {"double quote anywhere after it", Row("LOGIN"), Row("REPORT", "13-Jan-95 09:00:00", "100,255", "NU \"NU"),
         "[REPORT] 13-Jan-95 09:00:00"},
        {"indented first entry moves the name column", "  " + Row("LOGIN"), "  " + Row("REPORT"),
         "[REPORT] 12-Jan-95 10:11:12"},
        {"a name one column to the right is empty", "  " + Row("LOGIN"), "   " + Row("REPORT").substr(1),
         "[] 12-Jan-95 10:11:12"},
        {"a name to the left is cut, and so is the date", "  " + Row("LOGIN"), Row("REPORT"),
         "[PORT] -Jan-95 10:11:12 1"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<Entry> entries = ParseListing(SYS_TANDEM, c.first + "\r\n" + c.later);
        ASSERT_FALSE(entries.empty());
        EXPECT_EQ(entries[0].name, "LOGIN");
        entries.erase(entries.begin());
        EXPECT_EQ(Summary(entries), c.expected);
    }
}

TEST(TandemListing, NameListEntriesHaveNoType) {
    std::vector<Entry> entries = ParseListing(SYS_TANDEM, "LOGIN\r\nREPORT\r\n", true);
    EXPECT_EQ(Summary(entries), "[LOGIN]  | [REPORT] ");
}

TEST(TandemPaths, PathsAreOpaque) {
    const char *path = "$DATA1.SMITH";
    ExpectOpaquePathOps(SYS_TANDEM, path, "LOGIN");
    EXPECT_EQ(ZRSYSIsCase(SYS_TANDEM), 1);
    EXPECT_EQ(ZRSYSIsRoot(SYS_TANDEM, path), 1);
    EXPECT_EQ(ZRSYSIsDirUp(SYS_TANDEM, ".."), 0);
    EXPECT_EQ(ZRSYSIsWild(SYS_TANDEM, "*"), 0);
}

// Every entry the parser reads from the sample is a line the shape test
// takes for one, so identification names the listing as the parser reads it.
TEST(TandemListing, ShapeTakesEveryEntryOfTheSample) {
    ExpectShapeTakesEveryEntry(SYS_TANDEM, ReadSample("tandem.txt"), "tandem.txt");
}

}  // namespace
