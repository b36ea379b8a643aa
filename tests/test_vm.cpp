// VM/CMS hosts: file name and file type joined by '.', minidisks, opaque
// paths.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support.h"
#include "zrftpsn.h"

namespace {

// Runs VM listing text through ParseListing and compares the names and types of the resulting
// entries, then checks that the separate shape test accepts the same lines and that path functions
// leave VM names alone. The type of a DISK line depends on its position: as the first entry of a
// parsed text it is a directory, later it is a disk. The order of lines in each sample is
// therefore part of what is tested.
TEST(VmListing, WholeSampleListing) {
    std::vector<Entry> got = ParseListing(SYS_VM, ReadSample("vm.txt"));
    ExpectEntries(got, {{"MAINT191", SYS_TYPE_DIR},
                        {"PROFILE.EXEC", SYS_TYPE_FILE},
                        {"README.TEXT", SYS_TYPE_FILE},
                        {"ALL.NOTEBOOK", SYS_TYPE_FILE},
                        {"MAINT192", SYS_TYPE_DISK}});
    // The entry keeps its source line with the column spacing, although the name is built from the
    // first two words joined by one dot.
    EXPECT_EQ(got[1].line, "PROFILE  EXEC     A1 V         72         25          1 1995-01-12 10:30:00 MAINT");
}

// Name and type are joined before the type is looked at, so "A X.DISK M " becomes "A.X.DISK", and
// cutting the final ".DISK" leaves "A.X". A type word counts only when a space follows it, which
// is why "PROFILE EXEC" at a line end gives nothing.
TEST(VmListing, LinesThatGiveEntriesAndLinesThatDoNot) {
    struct Case {
        const char *label;
        std::string text;
        std::vector<Want> want;
    };
    // clang-format off
    const Case cases[] = {
        {"empty_text", "", {}},
        {"blank_lines", "\r\n\r\n\n", {}},
        {"disk_in_any_case", "A DISK X\r\nB disk X\r\nC Disk X\r\n",
         {{"A", SYS_TYPE_DIR}, {"B", SYS_TYPE_DISK}, {"C", SYS_TYPE_DISK}}},
        {"only_the_text_from_the_last_dot_is_compared", "A X.DISK M \r\n", {{"A.X", SYS_TYPE_DIR}}},
        {"disks_is_no_minidisk", "A DISKS M \r\n", {{"A.DISKS", SYS_TYPE_FILE}}},
        {"type_at_end_of_line", "PROFILE EXEC\r\nREADME TEXT", {}},
        {"type_followed_by_one_space", "PROFILE EXEC \r\n", {{"PROFILE.EXEC", SYS_TYPE_FILE}}},
        {"one_word", "PROFILE\r\n", {}},
        {"heading_from_column_0_is_no_entry", "Filename Filetype Fm Format\r\nPROFILE EXEC A1\r\n",
         {{"PROFILE.EXEC", SYS_TYPE_FILE}}},
        {"heading_with_leading_space", " Filename Filetype Fm Format\r\n", {}},
        // The first entry may follow lines that give none; a minidisk after
        // it is a disk, not a directory.
        {"first_entry_after_failing_lines", " heading x y\r\nlone\r\nPROFILE EXEC A1\r\nMAINT DISK A\r\n",
         {{"PROFILE.EXEC", SYS_TYPE_FILE}, {"MAINT", SYS_TYPE_DISK}}},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        ExpectEntries(ParseListing(SYS_VM, c.text), c.want);
    }
}

// z/VM's shared file system lists files without a file mode and its
// directories with the file type DIR; the heading comes first. Every entry
// is also a line the shape test takes, so such a listing is known as VM.
TEST(VmListing, SharedFileSystemLines) {
    const std::string heading = "Filename Filetype Fm Format Lrecl Records Blocks Date     Time\r\n";
    const std::string sfs =
        "README   ANONYMOU V         71         26          1 1997-04-02 12:33:20 TCP291\r\n"
        "70-ZVMFILE  TRACE   V   65   107   2 2005-10-04 15:28:42 060191\r\n"
        "SUBDIR   DIR      -          -          -          - 2012-08-20 14:43:02 -\r\n";
    // SUBDIR is the third entry and still a directory, so its DIR word decides this, not its
    // position as with DISK.
    const std::vector<Want> want = {
        {"README.ANONYMOU", SYS_TYPE_FILE}, {"70-ZVMFILE.TRACE", SYS_TYPE_FILE}, {"SUBDIR", SYS_TYPE_DIR}};
    ExpectEntries(ParseListing(SYS_VM, heading + sfs), want, "after the heading");
    ExpectEntries(ParseListing(SYS_VM, sfs), want, "alone");
    ExpectShapeTakesEveryEntry(SYS_VM, heading + sfs, "sfs");
    // The last two characters, CR LF, are cut off because ShapeOf is given a single bare line.
    EXPECT_EQ(ShapeOf(SYS_VM, heading.substr(0, heading.size() - 2)), "extra");
    // A directory on a minidisk keeps its mode.
    ExpectEntries(ParseListing(SYS_VM, "MAINT191 DISK A\r\nWORK     DIR   A1 -  -  -  - 2012-08-20 14:43:02 -\r\n"),
                  {{"MAINT191", SYS_TYPE_DIR}, {"WORK", SYS_TYPE_DIR}});
}

TEST(VmShape, TakesEveryLineTheParserReads) {
    ExpectShapeTakesEveryEntry(SYS_VM, ReadSample("vm.txt"), "vm.txt");
    ExpectShapeTakesEveryEntry(SYS_VM, "README   TEXT     A1 F         80        112          3 10/04/05 15:28\r\n",
                               "month-first date");
    // Dashes in place of the format and counts are accepted on the SUBDIR line above, but not for
    // an EXEC.
    EXPECT_EQ(ShapeOf(SYS_VM, "PROFILE  EXEC     A1 -  -  -  - 2012-08-20 14:43:02 -"), "no");
    // Only the month, 13, is out of range here.
    EXPECT_EQ(ShapeOf(SYS_VM, "PROFILE  EXEC     A1 V  72  25  1 1995-13-12 10:30:00 MAINT"), "no");
}

// MAINT191 is the second entry overall but the first of the added text, so it becomes a directory;
// MAINT192 after it stays a disk.
TEST(VmListing, EveryCallFindsItsOwnFirstEntry) {
    const std::string first = "PROFILE EXEC A1\r\n";
    const std::string more = "MAINT191 DISK A\r\nMAINT192 DISK B\r\n";
    ExpectEntries(OpenThenAdd(SYS_VM, first, more),
                  {{"PROFILE.EXEC", SYS_TYPE_FILE}, {"MAINT191", SYS_TYPE_DIR}, {"MAINT192", SYS_TYPE_DISK}});
}

// Each part fits in 255 characters; only the joined name, 200 + 1 + 100 = 301, exceeds it.
TEST(VmListing, NameLongerThan255IsStoredWhole) {
    std::string fileName(200, 'F');
    std::string fileType(100, 'T');
    ExpectEntries(ParseListing(SYS_VM, fileName + " " + fileType + " A1"),
                  {{fileName + "." + fileType, SYS_TYPE_FILE}});
}

TEST(VmHost, PathsAreOpaque) {
    ExpectOpaquePathOps(SYS_VM, "MAINT191", "X");
    ExpectOpaquePathOps(SYS_VM, "A.B", "X");
    for (const char *text : {"", "/", "..", "MAINT191"}) {
        EXPECT_EQ(ZRSYSIsRoot(SYS_VM, text), 0) << text;
        EXPECT_EQ(ZRSYSIsDirUp(SYS_VM, text), 0) << text;
    }
    EXPECT_EQ(ZRSYSIsCase(SYS_VM), 0);
    EXPECT_EQ(ZRSYSIsWild(SYS_VM, "*"), 0);
}

// With the name list flag set, the whole line is the name, spaces included, and a DISK word no
// longer sets the type.
TEST(VmHost, NameListGivesOneNamePerLine) {
    std::vector<Entry> got = ParseListing(SYS_VM, "PROFILE EXEC A1\r\nMAINT191 DISK\r\n", true);
    // Stops the test here on a wrong count, since the checks below index both entries.
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].name, "PROFILE EXEC A1");
    EXPECT_EQ(got[1].type, SYS_TYPE_UNKNOWN);
}

}  // namespace
