// Macintosh hosts: the general listing form, the VersaTerm and Xelqa
// servers, colon and slash paths.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support.h"
#include "zrftpsn.h"

namespace {

// Checks how listings and paths of three host kinds are read, through the helpers of support.h and
// the ZRSYS functions. The listing tests hand text to ParseListing and compare the entries with
// expected names, types and sizes, while ShapeOf is asked about single lines. Their tables probe
// the edges: short lines, bad numbers, sizes past 31 and 32 bits, and columns learned from an
// earlier line. The path tests pin both the text and the number an operation returns, since the
// number means different things on different hosts.
const unsigned kDir = SYS_TYPE_DIR;
const unsigned kFile = SYS_TYPE_FILE;

// A VersaTerm line: the name from column 0, then text up to column 41 (by
// default a space and leader dots), then the size field.
std::string VtLine(const std::string &name, const std::string &size, char fill = '.') {
    // The fill makes up what the name and its space leave free: "Budget " takes 7 characters, so
    // 34 dots follow and the size starts at column 41. A name of 40 characters gets no fill, and a
    // longer one pushes the size past column 41.
    std::string line = name + " ";
    if (line.size() < 41) line += std::string(41 - line.size(), fill);
    return line + size;
}

TEST(MacListing, WholeSampleListings) {
    // clang-format off
    ExpectEntries(ParseListing(SYS_MACINTOSH, ReadSample("mac.txt")), {{"Read Me First", kFile, 4096},
                                                                        {"Letters/", kDir, 0},
                                                                        {"SimpleText", kFile, 524288},
                                                                        {"Notes", kFile, 1850},
                                                                        {"System/", kDir, 0}});
    // clang-format on
    std::vector<Entry> vt = ParseListing(SYS_MAC_VERSATERM, ReadSample("versaterm.txt"));
    // A folder keeps its trailing slash in the name and reports size 0.
    ExpectEntries(vt, {{"Budget", kFile, 987},
                       {"Letters/", kDir, 0},
                       {"Q1-Report", kFile, 15360},
                       {"TeachText", kFile, 61440},
                       {"Projects/", kDir, 0}});
    EXPECT_EQ(vt[0].line, "Budget ..................................987");

    std::vector<Entry> xelqa = ParseListing(SYS_MAC_XELQA, ReadSample("mac_xelqa.txt"));
    // ASSERT rather than EXPECT: it leaves the test on a wrong count, so the indexing below can't
    // run past the end.
    ASSERT_EQ(xelqa.size(), 3u);
    EXPECT_EQ(xelqa[0].type, kDir);
    EXPECT_EQ(xelqa[2].name, "Quarterly Report");
    EXPECT_EQ(xelqa[2].size64, 15360u);
    EXPECT_EQ(xelqa[2].date, "Dec  3  1995");

    ExpectShapeTakesEveryEntry(SYS_MACINTOSH, ReadSample("mac.txt"));
    ExpectShapeTakesEveryEntry(SYS_MAC_VERSATERM, ReadSample("versaterm.txt"));
    ExpectShapeTakesEveryEntry(SYS_MAC_XELQA, ReadSample("mac_xelqa.txt"));
}

// Lines the parsers read rightly are lines of their host, and the forms
// around them are not.
TEST(MacListing, ShapeOfEachForm) {
    // Each form has near misses beside its good lines: a missing name, a word where the size
    // belongs, or text after the size turns "entry" into "no". A heading line is "extra", neither
    // an entry nor foreign to the host.
    const struct {
        SysId id;
        const char *line;
        const char *shape;
        // clang-format off
    } cases[] = {
        {SYS_MACINTOSH, "TEXT       512 12 Jan 95 Read Me", "entry"},
        {SYS_MACINTOSH, "TEXT       512 12 Jan 1995 Read Me", "entry"},
        {SYS_MACINTOSH, "APPL    524288 Mar  3 10:30 SimpleText", "entry"},
        {SYS_MACINTOSH, "Folder listing of Macintosh HD", "extra"},
        {SYS_MACINTOSH, "TEXT       512 12 Jan 95", "no"},
        {SYS_MACINTOSH, "TEXT      many 12 Jan 95 Read Me", "no"},
        {SYS_MAC_VERSATERM, "Budget ..................................987", "entry"},
        {SYS_MAC_VERSATERM, "Letters/ ................................", "entry"},
        {SYS_MAC_VERSATERM, "Budget ..................................987 bytes", "no"},
        {SYS_MAC_VERSATERM, " Budget .................................987", "no"},
        {SYS_MAC_XELQA, "-------r--  0  2166  2166 Mar 22 09:21 default.htm", "entry"},
        {SYS_MAC_XELQA, "drwxrwxr-x               folder        2 May 10  1996 network", "entry"},
        {SYS_MAC_XELQA, "drwxrwxr-x               folder        2 May 10  1996", "no"},
    };
    // clang-format on
    for (const auto &c : cases) {
        EXPECT_EQ(ShapeOf(c.id, c.line), c.shape) << c.id << ": " << c.line;
        // The check runs one way only. A line of shape "no" may still be parsed: "987 bytes" after
        // the dots is refused here, yet VersaTermLines expects an entry of size 987 from it.
        if (std::string(c.shape) == "entry") {
            EXPECT_EQ(ParseListing(c.id, c.line).size(), 1u) << c.id << ": " << c.line;
        }
    }
}

TEST(MacListing, VersaTermLines) {
    struct Case {
        const char *label;
        std::string text;
        // An empty list means the text must give no entries at all.
        std::vector<Want> want;
    };
    // clang-format off
    const Case cases[] = {
        {"empty_text", "", {}},
        {"blank_lines", "\r\n\n\r", {}},
        {"line_of_32_bytes", "ab.............................9", {}},
        {"folder_line_of_32_bytes", "ab/ " + std::string(28, '.'), {}},
        {"folder_line_of_33_bytes", "ab/ " + std::string(29, '.'), {{"ab/", kDir, 0}}},
        {"only_dot_at_column_0", "." + std::string(40, ' ') + "123", {}},
        {"ends_at_column_41", VtLine("Budget", ""), {}},
        {"folder_ending_at_column_41", VtLine("Letters/", ""), {{"Letters/", kDir, 0}}},
        {"folder_ignores_its_size_field", VtLine("Letters/", "xyz"), {{"Letters/", kDir, 0}}},
        {"name_stops_at_the_dot_column", VtLine("read.me", "12", ' '), {{"read", kFile, 12}}},
        {"leading_space_gives_empty_name", VtLine("", "77"), {{"", kFile, 77}}},
        {"dots_run_past_column_41", VtLine("Budget", "...987"), {{"Budget", kFile, 987}}},
        {"size_ends_at_a_space", VtLine("Budget", "987 bytes"), {{"Budget", kFile, 987}}},
        {"size_not_a_number", VtLine("Budget", "98x"), {}},
        {"size_of_2_to_the_31", VtLine("Big", "2147483648"), {{"Big", kFile, 2147483648u}}},
        {"three_lines", VtLine("a", "1") + "\r\n" + VtLine("b", "x") + "\r\n" + VtLine("c", "3"),
         {{"a", kFile, 1}, {"c", kFile, 3}}},
    };
    // clang-format on
    for (const Case &c : cases) {
        // Names the failing row, as the comparison happens inside a shared helper.
        SCOPED_TRACE(c.label);
        ExpectEntries(ParseListing(SYS_MAC_VERSATERM, c.text), c.want);
    }
}

TEST(MacListing, VersaTermSizeBeyond32BitsKeepsItsLine) {
    // 4294967296 is 2 to the 32nd, the first size a 32-bit field can't hold. The entry is kept:
    // size64 has the true value and size stops at 4294967295, where plain truncation would have
    // given 0.
    std::vector<Entry> got = ParseListing(SYS_MAC_VERSATERM, VtLine("Huge", "4294967296"));
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].size64, 4294967296u);
    EXPECT_EQ(got[0].size, 4294967295u);
}

TEST(MacListing, GeneralFormFirstEntryAndColumns) {
    struct Case {
        const char *label;
        std::string text;
        std::vector<Want> want;
    };
    // clang-format off
    const std::string first = "TEXT       512 12 Jan 95 Read Me\r\n";  // size column 4, name column 25
    // The first entry is found by its words, and its name runs to the end of the line, trailing
    // spaces included. Later lines are cut at its columns and their names end at a space, so "My
    // Notes" gives "My". In the shifted file line, column 4 holds the X of "TEXTX", so no number
    // is read and the line is dropped; the folder shifted the same way survives because its size
    // isn't needed.
    const Case cases[] = {
        {"empty_text", "", {}},
        {"three_line_listing",
         first + "fold         0 14 Feb 95 Letters/\r\nTEXT       640 15 Feb 95 My Notes\r\n",
         {{"Read Me", kFile, 512}, {"Letters/", kDir, 0}, {"My", kFile, 640}}},
        {"fewer_than_five_words", "total 12 files here\r\n", {}},
        {"five_words_narrow_gap", "TEXT 12 a   b Name\r\n", {}},
        {"five_words_wide_gap", "TEXT 12 a    b Name\r\n", {{"Name", kFile, 12}}},
        {"header_lines_before_first_entry", "Folder listing of Macintosh HD\r\ntotal 3\r\n" + first,
         {{"Read Me", kFile, 512}}},
        {"first_size_not_a_number_tries_next_line", "TEXT  abc 12 Jan 95 Skipped\r\n" + first,
         {{"Read Me", kFile, 512}}},
        {"first_folder_ignores_its_size", "fold   --- 12 Jan 95 Stuff/\r\n", {{"Stuff/", kDir, 0}}},
        {"first_name_keeps_trailing_spaces", "TEXT 1 12 Jan 95 a b  ", {{"a b  ", kFile, 1}}},
        {"leading_spaces_before_word_1", "  TEXT 5 12 Jan 95 Name", {{"Name", kFile, 5}}},
        {"first_size_of_2_to_the_31", "TEXT 2147483648 12 Jan 95 Big\r\n", {{"Big", kFile, 2147483648u}}},
        // Later lines are read at the first entry's columns.
        {"later_line_ends_before_name_column", first + "TEXT       512 12 Jan 95\r\n", {{"Read Me", kFile, 512}}},
        {"later_line_shifted_size_inside_a_word", first + "TEXTX     512 12 Jan 95 Notes\r\n",
         {{"Read Me", kFile, 512}}},
        {"later_shifted_folder_still_read", first + "foldX        0 14 Feb 95 Letters/\r\n",
         {{"Read Me", kFile, 512}, {"Letters/", kDir, 0}}},
        {"later_name_column_on_a_space", first + "TEXT       640 15 Feb 95  Notes\r\n", {{"Read Me", kFile, 512}}},
        {"later_line_ends_before_size_column", first + "abc\r\n", {{"Read Me", kFile, 512}}},
        {"later_size_beyond_32_bits", first + "TEXT 4294967296 5 Feb 95 Huge\r\n",
         {{"Read Me", kFile, 512}, {"Huge", kFile, 4294967296u}}},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        ExpectEntries(ParseListing(SYS_MACINTOSH, c.text), c.want);
    }
}

TEST(MacListing, EveryCallLearnsTheColumnsAfresh) {
    // The second piece is laid out differently; read at the first piece's
    // columns its name column would fall inside the date.
    const std::string first = "TEXT       512 12 Jan 95 Read Me\r\n";
    // Names start at column 16 here, not 25. The Gamma line is 21 characters long, so at the old
    // columns it would end before its name and be lost. "Alpha Beta" comes out whole because it is
    // the first entry of its own call.
    const std::string more = "TEXT 7 1 Mar 95 Alpha Beta\r\nTEXT 8 2 Mar 95 Gamma\r\n";
    ExpectEntries(OpenThenAdd(SYS_MACINTOSH, first, more),
                  {{"Read Me", kFile, 512}, {"Alpha Beta", kFile, 7}, {"Gamma", kFile, 8}});
}

TEST(MacListing, NameLongerThan255IsStoredWhole) {
    std::string longName(300, 'n');
    // One entry with all 300 characters is expected, so a fixed 256-byte name buffer anywhere on
    // the way would fail this.
    ExpectEntries(ParseListing(SYS_MACINTOSH, "TEXT 1 12 Jan 95 " + longName), {{longName, kFile, 1}});
}

TEST(MacPaths, GeneralPathsAreOpaqueBesideTheColonDisplayForm) {
    // Joining drops the directory and gives the tail alone, and cutting returns the path
    // unchanged.
    EXPECT_EQ(CatTail(SYS_MACINTOSH, "Disk:Documents", "x").out, "x");
    EXPECT_EQ(CatTail(SYS_MACINTOSH, "Disk:Documents", "x").result, 1);
    EXPECT_EQ(CutTail(SYS_MACINTOSH, "Disk:Documents").out, "Disk:Documents");
    // The 1 is not a length, as the returned text has 14 characters. The slash hosts below do
    // return lengths from the same call.
    EXPECT_EQ(CutTail(SYS_MACINTOSH, "Disk:Documents").result, 1);
    struct Case {
        const char *path;
        const char *shown;
    };
    // clang-format off
    const Case cases[] = {
        {"Disk:Documents:Letters", "..:Letters"}, {"Disk:", "..:"}, {"NoColon", "NoColon"},
        {":Leading", "..:Leading"},               {"", ""},
    };
    // clang-format on
    for (const Case &c : cases) {
        // Everything before the last colon is replaced by two dots, so "Disk:" becomes "..:". Text
        // without a colon, the empty string included, comes back as it is, still with result 1.
        PathResult r = ClipName(SYS_MACINTOSH, c.path);
        EXPECT_EQ(r.out, c.shown) << c.path;
        EXPECT_EQ(r.result, 1) << c.path;
    }
    // The answer is 1 whatever the text, even for the empty string, unlike the slash hosts, where
    // "/x" and "" give 0.
    for (const char *text : {"", "/", "Disk:", "x"}) EXPECT_EQ(ZRSYSIsRoot(SYS_MACINTOSH, text), 1) << text;
}

TEST(MacPaths, VersaTermAndXelqaPathsUseSlashes) {
    for (SysId id : {SYS_MAC_VERSATERM, SYS_MAC_XELQA}) {
        SCOPED_TRACE(id);
        PathResult cat = CatTail(id, "/Disk/Docs", "x");
        EXPECT_EQ(cat.out, "/Disk/Docs/x");
        // Here the result is the length of the text: "/Disk/Docs/x" has 12 characters, and "Docs"
        // below has 4.
        EXPECT_EQ(cat.result, 12);
        PathResult cut = CutTail(id, "/Disk/Docs");
        EXPECT_EQ(cut.out, "Docs");
        EXPECT_EQ(cut.result, 4);
        EXPECT_EQ(ClipName(id, "/Disk/Docs/Letters").out, "/.../Letters");
        // With no slash to cut at, the whole text is kept behind the "/..." prefix, so the shown
        // form is longer than the input.
        EXPECT_EQ(ClipName(id, "Disk:Docs").out, "/...Disk:Docs");
        EXPECT_EQ(ZRSYSIsRoot(id, "/"), 1);
        EXPECT_EQ(ZRSYSIsRoot(id, "/x"), 0);
        EXPECT_EQ(ZRSYSIsRoot(id, ""), 0);
    }
}

TEST(MacPaths, OperationsAllThreeShare) {
    for (SysId id : {SYS_MACINTOSH, SYS_MAC_VERSATERM, SYS_MAC_XELQA}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(DirName(id, "Disk:Docs").out, "Disk:Docs");
        EXPECT_EQ(DirName(id, "Disk:Docs").result, 1);
        // Only the exact text ".." counts as the way up; a trailing slash already makes it an
        // ordinary name.
        EXPECT_EQ(ZRSYSIsDirUp(id, ".."), 1);
        EXPECT_EQ(ZRSYSIsDirUp(id, "."), 0);
        EXPECT_EQ(ZRSYSIsDirUp(id, "../"), 0);
        EXPECT_EQ(ZRSYSIsCase(id), 0);
        EXPECT_EQ(ZRSYSIsWild(id, "*"), 0);
        // With the last argument true, each line is taken as a bare name, so "Read Me" keeps its
        // space. Nothing then tells files from folders: even the slash of "Letters/" leaves the
        // type unknown.
        std::vector<Entry> names = ParseListing(id, "Read Me\r\nLetters/\r\n", true);
        ASSERT_EQ(names.size(), 2u);
        EXPECT_EQ(names[0].name, "Read Me");
        EXPECT_EQ(names[1].type, SYS_TYPE_UNKNOWN);
    }
}

}  // namespace
