// VM/CMS hosts: file name and file type joined by '.', minidisks, opaque
// paths.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support.h"
#include "zrftpsn.h"

namespace {

struct Want {
    unsigned type;
    std::string name;
};

void ExpectNames(const std::vector<Entry> &got, const std::vector<Want> &want) {
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(got[i].name, want[i].name) << "entry " << i;
        EXPECT_EQ(got[i].type, want[i].type) << "entry " << i << " " << got[i];
        EXPECT_EQ(got[i].size64, 0u);
        EXPECT_EQ(got[i].date, "");
    }
}

TEST(VmListing, WholeSampleListing) {
    std::vector<Entry> got = ParseListing(SYS_VM, ReadSample("vm.txt"));
    ExpectNames(got, {{SYS_TYPE_DIR, "MAINT191"},
                      {SYS_TYPE_FILE, "PROFILE.EXEC"},
                      {SYS_TYPE_FILE, "README.TEXT"},
                      {SYS_TYPE_FILE, "ALL.NOTEBOOK"},
                      {SYS_TYPE_DISK, "MAINT192"}});
    EXPECT_EQ(got[1].line,
              "PROFILE  EXEC     A1 V         72         25          1 1995-01-12 10:30:00 MAINT");
}

TEST(VmListing, LinesThatGiveEntriesAndLinesThatDoNot) {
    struct Case {
        const char *label;
        std::string text;
        std::vector<Want> want;
    };
    const Case cases[] = {
        {"empty_text", "", {}},
        {"blank_lines", "\r\n\r\n\n", {}},
        {"disk_in_any_case", "A DISK X\r\nB disk X\r\nC Disk X\r\n",
         {{SYS_TYPE_DIR, "A"}, {SYS_TYPE_DISK, "B"}, {SYS_TYPE_DISK, "C"}}},
        {"only_the_text_from_the_last_dot_is_compared", "A X.DISK M \r\n", {{SYS_TYPE_DIR, "A.X"}}},
        {"disks_is_no_minidisk", "A DISKS M \r\n", {{SYS_TYPE_FILE, "A.DISKS"}}},
        {"type_at_end_of_line", "PROFILE EXEC\r\nREADME TEXT", {}},
        {"type_followed_by_one_space", "PROFILE EXEC \r\n", {{SYS_TYPE_FILE, "PROFILE.EXEC"}}},
        {"one_word", "PROFILE\r\n", {}},
        {"heading_from_column_0", "Filename Filetype Fm Format\r\n", {{SYS_TYPE_FILE, "Filename.Filetype"}}},
        {"heading_with_leading_space", " Filename Filetype Fm Format\r\n", {}},
        // The first entry may follow lines that give none; a minidisk after
        // it is a disk, not a directory.
        {"first_entry_after_failing_lines", " heading x y\r\nlone\r\nPROFILE EXEC A1\r\nMAINT DISK A\r\n",
         {{SYS_TYPE_FILE, "PROFILE.EXEC"}, {SYS_TYPE_DISK, "MAINT"}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        ExpectNames(ParseListing(SYS_VM, c.text), c.want);
    }
}

TEST(VmListing, EveryCallFindsItsOwnFirstEntry) {
    const std::string first = "PROFILE EXEC A1\r\n";
    const std::string more = "MAINT191 DISK A\r\nMAINT192 DISK B\r\n";
    int l = ZRSYSListOpen(SYS_VM, "", first.data(), static_cast<unsigned>(first.size()));
    EXPECT_EQ(ZRSYSListAdd(SYS_VM, l, "", more.data(), static_cast<unsigned>(more.size())), 1);
    ExpectNames(ListEntries(l),
                {{SYS_TYPE_FILE, "PROFILE.EXEC"}, {SYS_TYPE_DIR, "MAINT191"}, {SYS_TYPE_DISK, "MAINT192"}});
    ZRSYSListClose(l);
}

TEST(VmListing, NameLongerThan255IsStoredWhole) {
    std::string fileName(200, 'F');
    std::string fileType(100, 'T');
    std::vector<Entry> got = ParseListing(SYS_VM, fileName + " " + fileType + " A1");
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].fullName, fileName + "." + fileType);
    EXPECT_EQ(got[0].name.size(), 255u);
}

TEST(VmHost, PathsAreOpaque) {
    EXPECT_EQ(CatTail(SYS_VM, "MAINT191", "X").out, "X");
    EXPECT_EQ(CatTail(SYS_VM, "MAINT191", "X").result, 1);
    EXPECT_EQ(CutTail(SYS_VM, "A.B").out, "A.B");
    EXPECT_EQ(ClipName(SYS_VM, "A.B").out, "A.B");
    EXPECT_EQ(DirName(SYS_VM, "A.B").out, "A.B");
    for (const char *text : {"", "/", "..", "MAINT191"}) {
        EXPECT_EQ(ZRSYSIsRoot(SYS_VM, text), 0) << text;
        EXPECT_EQ(ZRSYSIsDirUp(SYS_VM, text), 0) << text;
    }
    EXPECT_EQ(ZRSYSIsCase(SYS_VM), 0);
    EXPECT_EQ(ZRSYSIsWild(SYS_VM, "*"), 0);
}

TEST(VmHost, NameListGivesOneNamePerLine) {
    std::vector<Entry> got = ParseListing(SYS_VM, "PROFILE EXEC A1\r\nMAINT191 DISK\r\n", true);
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].name, "PROFILE EXEC A1");
    EXPECT_EQ(got[1].type, SYS_TYPE_UNKNOWN);
}

}  // namespace
