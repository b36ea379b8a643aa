// DOS/Windows listings: the general layout and the PC/TCP first line, both
// read on at the columns of the first entry line.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "support.h"

namespace {

struct ListingCase {
    const char *what;
    SysId id;
    std::string text;
    std::vector<Want> want;
};

TEST(DosListing, WholeSample) {
    std::vector<Entry> got = ParseListing(SYS_WINDOWS, ReadSample("windows.txt"));
    ExpectEntries(got,
                  {
                      {"AUTOEXEC.BAT", SYS_TYPE_FILE, 512, "04-12-97  08:15"},
                      {"COMMAND.COM", SYS_TYPE_FILE, 93812, "09-30-95  07:50"},
                      {"CONFIG.SYS", SYS_TYPE_FILE, 214, "04-12-97  08:15"},
                      {"DOS", SYS_TYPE_DIR, 0, "01-01-96  09:00"},
                      {"WINDOWS", SYS_TYPE_DIR, 0, "03-02-96  14:22"},
                      {"BACKUP.ZIP", SYS_TYPE_FILE, 5368709120u, "11-20-99  23:59"},
                      // SALES.XLS, whose size has a thousands separator, gives no entry.
                  },
                  "windows.txt");
    ASSERT_FALSE(got.empty());
    EXPECT_EQ(got[0].line, "AUTOEXEC.BAT       512  04-12-97  08:15");
}

TEST(DosListing, GeneralLayoutCases) {
    // clang-format off
    const ListingCase cases[] = {
        {"blank lines and CR LF pairs change nothing", SYS_WINDOWS,
         "\r\n\r\nA.TXT  1  01-15-96\r\n\r\n\r\nB.TXT  2  01-16-96\r\n\r\n",
         {{"A.TXT", SYS_TYPE_FILE, 1, "01-15-96"}, {"B.TXT", SYS_TYPE_FILE, 2, "01-16-96"}}},
        {"a header whose second word is no size is skipped; the first accepted line sets the columns",
         SYS_WINDOWS, " Volume in drive C\r\n  A.TXT  1  01-15-96\r\n  B.TXT  2  01-16-96\r\n",
         {{"A.TXT", SYS_TYPE_FILE, 1, "01-15-96"}, {"B.TXT", SYS_TYPE_FILE, 2, "01-16-96"}}},
        {"a header of a word and a count is an entry", SYS_WINDOWS, "Files 12\r\n",
         {{"Files", SYS_TYPE_FILE, 12, ""}}},
        {"the marker in any case, and a word beginning with it, make a directory", SYS_WINDOWS,
         "DOS  <dir>  01-01-96\r\nBIN  <DIR>x 01-02-96\r\n",
         {{"DOS", SYS_TYPE_DIR, 0, "01-01-96"}, {"BIN", SYS_TYPE_DIR, 0, "01-02-96"}}},
        {"a size holding a letter or a separator rejects its line; 0 is a size", SYS_WINDOWS,
         "A.TXT  12K  d\r\nB.TXT  1,2  d\r\nC.TXT  0    d\r\nD.TXT  1.5  d\r\nE.TXT  7    d\r\n",
         {{"C.TXT", SYS_TYPE_FILE, 0, "d"}, {"E.TXT", SYS_TYPE_FILE, 7, "d"}}},
        {"the date text is cut at 18 characters, spaces kept", SYS_WINDOWS,
         "F  1  01-15-1996  10:30:59 PM\r\nG  2  01-15-96          x\r\n",
         {{"F", SYS_TYPE_FILE, 1, "01-15-1996  10:30:"}, {"G", SYS_TYPE_FILE, 2, "01-15-96          "}}},
        {"a first line ending at its size has no date, nor has a later line not longer than the date column",
         SYS_WINDOWS, "F 1\r\nGG 22\r\nH 3\r\n",
         {{"F", SYS_TYPE_FILE, 1, ""}, {"GG", SYS_TYPE_FILE, 22, "22"}, {"H", SYS_TYPE_FILE, 3, ""}}},
        {"later names are taken at the name column only", SYS_WINDOWS,
         " AB  1  d\r\n  C  2  d\r\nXYZ  3  d\r\n",
         {{"AB", SYS_TYPE_FILE, 1, "d"}, {"YZ", SYS_TYPE_FILE, 3, "d"}}},
        {"a name with a space ends there, and the rest of it is no size", SYS_WINDOWS,
         "A.TXT  1  d\r\nMY FILE  2  d\r\n", {{"A.TXT", SYS_TYPE_FILE, 1, "d"}}},
        {"a tab is part of a word", SYS_WINDOWS, "A\tB  1  d\r\nC  2\t d\r\n",
         {{"A\tB", SYS_TYPE_FILE, 1, "d"}}},
        {"a text that ends inside a directory marker is read no further", SYS_WINDOWS,
         "A  1  d\r\nB  <DI", {{"A", SYS_TYPE_FILE, 1, "d"}}},
        {"a text without a line that parses gives nothing", SYS_WINDOWS, "Directory of C:\\\r\n\r\n", {}},
        {"an empty text gives nothing", SYS_WINDOWS, "", {}},
    };
    // clang-format on
    for (const ListingCase &c : cases) ExpectEntries(ParseListing(c.id, c.text), c.want, c.what);
}

TEST(DosListing, PcTcpFirstLineHasTheSizeBeforeTheNameAndNoDate) {
    // clang-format off
    const ListingCase cases[] = {
        {"size, then name", SYS_WINDOWS_PCTCP, "  1234  README.TXT\r\n", {{"README.TXT", SYS_TYPE_FILE, 1234, ""}}},
        {"a line without a name is passed over", SYS_WINDOWS_PCTCP, "  1234\r\n  <dir>  PUB\r\n",
         {{"PUB", SYS_TYPE_DIR, 0, ""}}},
        {"a size that is no number rejects the line", SYS_WINDOWS_PCTCP, "  12K  A\r\n  3  B\r\n",
         {{"B", SYS_TYPE_FILE, 3, ""}}},
        // Later lines hold the name at the learned column and the size after
        // it; their date is the first 18 characters of the line.
        {"later lines are read as in the general layout", SYS_WINDOWS_PCTCP,
         "  <DIR>  PUB\r\n         INDEX.TXT  2310  02-11-97\r\n    1  X\r\n",
         {{"PUB", SYS_TYPE_DIR, 0, ""}, {"INDEX.TXT", SYS_TYPE_FILE, 2310, "         INDEX.TXT"}}},
        {"the general parser takes the same line as name then size, and rejects it", SYS_WINDOWS,
         "  1234  README.TXT\r\n", {}},
    };
    // clang-format on
    for (const ListingCase &c : cases) ExpectEntries(ParseListing(c.id, c.text), c.want, c.what);

    ExpectEntries(ParseListing(SYS_WINDOWS_PCTCP, ReadSample("pctcp.txt")),
                  {
                      {"PUB", SYS_TYPE_DIR, 0, ""},
                      {"INDEX.TXT", SYS_TYPE_FILE, 2310, "         INDEX.TXT"},
                      {"README", SYS_TYPE_FILE, 1234, "         README   "},
                      {"UPLOADS", SYS_TYPE_DIR, 0, "         UPLOADS  "},
                  },
                  "pctcp.txt");
}

// Name-first lines of other DOS servers: SuperTCP with numeric dates and
// wide columns, Chameleon/NEWT with the month as a word. Each reads with
// its whole date text, and is a line the shape test takes.
TEST(DosListing, NameFirstFormsOfOtherServers) {
    // clang-format off
    const ListingCase cases[] = {
        {"SuperTCP", SYS_WINDOWS,
         "CMT             <DIR>           11-21-94        10:17\r\n"
         "DESIGN1.DOC          11264      05-11-95        14:20\r\n",
         {{"CMT", SYS_TYPE_DIR, 0, "11-21-94        10"}, {"DESIGN1.DOC", SYS_TYPE_FILE, 11264, "05-11-95        14"}}},
        {"Chameleon/NEWT", SYS_WINDOWS,
         "INSTALL  <DIR>  Nov 16 1994 17:17\r\nREADME   1234   Dec  3 1996 09:05\r\n",
         {{"INSTALL", SYS_TYPE_DIR, 0, "Nov 16 1994 17:17"}, {"README", SYS_TYPE_FILE, 1234, "Dec  3 1996 09:05"}}},
    };
    // clang-format on
    for (const ListingCase &c : cases) {
        ExpectEntries(ParseListing(c.id, c.text), c.want, c.what);
        ExpectShapeTakesEveryEntry(c.id, c.text, c.what);
    }
}

TEST(DosShape, TakesEveryLineTheParserReads) {
    ExpectShapeTakesEveryEntry(SYS_WINDOWS, ReadSample("windows.txt"), "windows.txt");
    ExpectShapeTakesEveryEntry(SYS_WINDOWS_PCTCP, ReadSample("pctcp.txt"), "pctcp.txt");
    EXPECT_EQ(ShapeOf(SYS_WINDOWS, "INSTALL  <DIR>  Nov 16 94 17:17"), "no");
    EXPECT_EQ(ShapeOf(SYS_WINDOWS, "INSTALL  <DIR>  Nov 16 1994 17:17 extra"), "no");
}

// Sizes are read into 64 bits: from 2^31 on the line is kept, and the
// 32-bit field holds the value below 2^32, else its largest value.
TEST(DosListing, LargeSizesKeepTheirLine) {
    std::vector<Entry> got = ParseListing(SYS_WINDOWS,
                                          "A                 2147483648  d\r\n"
                                          "B                 4294967296  d\r\n"
                                          "C  9999999999999999999999999  d\r\n");
    ExpectEntries(got,
                  {{"A", SYS_TYPE_FILE, 2147483648u, "d"},
                   {"B", SYS_TYPE_FILE, 4294967296u, "d"},
                   {"C", SYS_TYPE_FILE, UINT64_MAX, "d"}},
                  "large sizes");
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[0].size, 2147483648u);
    EXPECT_EQ(got[1].size, 4294967295u);
    EXPECT_EQ(got[2].size, 4294967295u);
}

TEST(DosListing, LongNamesAreStoredWhole) {
    std::string name(300, 'n');
    ExpectEntries(ParseListing(SYS_WINDOWS, name + "  5  01-15-96\r\n"), {{name, SYS_TYPE_FILE, 5, "01-15-96"}});
}

// Each call learns the columns from its own text: a further piece added to
// an open listing is not read at the columns of the first piece.
TEST(DosListing, AddedTextLearnsItsOwnColumns) {
    const std::string first = "A  1  d1\r\n";
    const std::string more = "   B  2  d2\r\n   C  3  d3\r\n";
    ExpectEntries(OpenThenAdd(SYS_WINDOWS, first, more, "C:\\"),
                  {{"A", SYS_TYPE_FILE, 1, "d1"}, {"B", SYS_TYPE_FILE, 2, "d2"}, {"C", SYS_TYPE_FILE, 3, "d3"}},
                  "open then add");
}

}  // namespace
