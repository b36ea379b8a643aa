// OS9 hosts: listings read at the columns of their first entry line, the
// size found past the sector column, and the path operations.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support.h"

namespace {

// Both title lines end in a newline so an entry line can follow directly. They yield no entry
// themselves: the search for the first entry line has to pass over them.
const std::string kTitle =
    "Owner   Last modified    Attributes Sector Bytecount Name\n"
    "-----   --------------   ---------- ------ --------- ----\n";
// Has no newline, so it can be compared with an entry's line as it stands; a text built from it
// must add one. The size ends at column 49 and the name starts at column 51, counted from 0.
const std::string kCmds = "  0.0   95/01/12 10:11   d-ewrewr     2A       320 CMDS";

TEST(Os9Listing, WholeSampleListing) {
    std::vector<Entry> entries = ParseListing(SYS_OS9, ReadSample("os9.txt"));
    // Directories keep their byte count here (320, 2048), unlike the NT and OS/2 listings, where a
    // directory has size 0.
    const std::vector<Want> want = {
        {"CMDS", SYS_TYPE_DIR, 320, "95/01/12 10:11"},
        {"startup", SYS_TYPE_FILE, 1234, "95/01/12 10:11"},
        {"notes", SYS_TYPE_FILE, 77, "95/01/13 09:00"},
        {"SYS", SYS_TYPE_DIR, 2048, "94/11/30 16:45"},
        {"backup.img", SYS_TYPE_FILE, 314572800, "95/01/13 09:05"},
    };
    ExpectEntries(entries, want);
    // Stops the test before entries[0] is read from an empty result.
    ASSERT_FALSE(entries.empty());
    // The entry keeps its whole source line, leading spaces included and line end left out.
    EXPECT_EQ(entries[0].line, kCmds);
}

// Of the seven lines after CMDS, three give entries: 12K and - are no numbers, one line has no
// name, and the last ends before the size.
TEST(Os9Listing, LaterLinesNeedANumberAndAName) {
    const std::string text = kTitle + kCmds +
                             "\n"
                             "  0.0   95/01/12 10:11   ----r-wr     3B       12K big\n"
                             "  0.0   95/01/12 10:11   ----r-wr     3B         - dash\n"
                             "  0.0   95/01/12 10:11   ----r-wr     3B        10\n"
                             "  0.0   95/01/12 10:11   ----r-wr     3B        10 two words\n"
                             "  0.0   95/01/12 10:11   ----r-wr     3B 4294967296       far\n"
                             "  0.0   95/01/12 10:11   D---r-wr     3B         5 upper\n"
                             "  0.0\n";
    std::vector<Entry> entries = ParseListing(SYS_OS9, text);
    ASSERT_EQ(entries.size(), 4u);
    // The name ends at its first space, so "two words" gives "two"; OS/2 and NT names run to the
    // line's end.
    EXPECT_EQ(entries[1].name, "two");
    EXPECT_EQ(entries[1].size64, 10u);
    // A size beyond 32 bits keeps its line; spaces before the name are
    // skipped however many.
    EXPECT_EQ(entries[2].name, "far");
    EXPECT_EQ(entries[2].size64, 4294967296u);
    // The 32-bit size saturates: 4294967296 is 2^32, which would wrap to 0 if merely truncated.
    EXPECT_EQ(entries[2].size, 4294967295u);
    EXPECT_EQ(entries[3].type, SYS_TYPE_FILE);  // only a lower-case 'd' is a directory
}

// The first two lines after the titles fail, one on 12K and one for want of a name, so the third
// sets the columns for the CMDS line.
TEST(Os9Listing, FirstEntrySearchPassesOverLinesWithoutANumber) {
    const std::string text = kTitle +
                             "  0.0   95/01/12 10:11   ----r-wr     3B       12K big\n"
                             "  0.0   95/01/12 10:11   ----r-wr     3B 2147483648\n"
                             "  0.0   95/01/12 10:11   ----r-wr     3B 2147483648 large\n"
                             "  0.0   95/01/12 10:11   d-ewrewr     2A        320 CMDS\n";
    std::vector<Entry> entries = ParseListing(SYS_OS9, text);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].name, "large");
    EXPECT_EQ(entries[0].size64, 2147483648u);
    // 2^31 still fits the unsigned 32-bit field, so both sizes agree.
    EXPECT_EQ(entries[0].size, 2147483648u);
    EXPECT_EQ(entries[1].name, "CMDS");
    EXPECT_EQ(entries[1].type, SYS_TYPE_DIR);
}

TEST(Os9Listing, EveryCutOfTheTextReadsWithinIt) { ExpectEveryCutReadsWithin(SYS_OS9, ReadSample("os9.txt")); }

TEST(Os9Handler, PathOperationsAndTests) {
    EXPECT_EQ(CatTail(SYS_OS9, "/h0/CMDS", "dir").out, "/h0/CMDS/dir");
    // The result is the length of the joined path: 8 + 1 for the slash + 3 = 12.
    EXPECT_EQ(CatTail(SYS_OS9, "/h0/CMDS", "dir").result, 12);
    EXPECT_EQ(CutTail(SYS_OS9, "/h0/CMDS").out, "CMDS");
    EXPECT_EQ(CutTail(SYS_OS9, "/h0/CMDS").result, 4);
    // The clipped form can be longer than the path, here 9 characters against 8, so an output
    // buffer needs more than the path's own length.
    EXPECT_EQ(ClipName(SYS_OS9, "/h0/CMDS").out, "/.../CMDS");
    EXPECT_EQ(DirName(SYS_OS9, "/h0/CMDS").out, "/h0/CMDS");
    EXPECT_EQ(ZRSYSIsCase(SYS_OS9), 0);
    EXPECT_EQ(ZRSYSIsDirUp(SYS_OS9, ".."), 1);
    EXPECT_EQ(ZRSYSIsDirUp(SYS_OS9, "..."), 0);
    EXPECT_EQ(ZRSYSIsRoot(SYS_OS9, "/"), 0);
    EXPECT_EQ(ZRSYSIsWild(SYS_OS9, "*"), 0);
    // With true as the third argument each line is a bare name, and the CR LF is not part of it.
    std::vector<Entry> names = ParseListing(SYS_OS9, "CMDS\r\nstartup\r\n", true);
    ASSERT_EQ(names.size(), 2u);
    EXPECT_EQ(names[0].name, "CMDS");
}

// Every entry the parser reads from the sample is a line the shape test
// takes for one, so identification names the listing as the parser reads it.
TEST(Os9Listing, ShapeTakesEveryEntryOfTheSample) {
    ExpectShapeTakesEveryEntry(SYS_OS9, ReadSample("os9.txt"), "os9.txt");
    // The time has no colon here, a form the expected dates of the sample don't contain.
    ExpectShapeTakesEveryEntry(SYS_OS9, "  1.12  07/03/29 1026    ----r-wr     3B      1234 startup\r\n",
                               "compact time");
}

}  // namespace
