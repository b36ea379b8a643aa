// Windows NT listings: the MS-DOS style of ids 300 and 301, and the
// Unix-style columns that every other NT id lists in.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "support.h"

namespace {

struct Want {
    const char *name;
    unsigned type;
    uint64_t size;
    const char *date;
};

void ExpectEntries(const std::vector<Entry> &got, const std::vector<Want> &want, const std::string &what) {
    ASSERT_EQ(got.size(), want.size()) << what;
    for (size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(got[i].fullName, want[i].name) << what << ", entry " << i;
        EXPECT_EQ(got[i].type, want[i].type) << what << ", entry " << i;
        EXPECT_EQ(got[i].size64, want[i].size) << what << ", entry " << i;
        EXPECT_EQ(got[i].date, want[i].date) << what << ", entry " << i;
    }
}

// A line of the MS-DOS style: the size right-aligned to end at column 38,
// the name at column 39, as the servers write them.
std::string DosLine(const std::string &date, const std::string &size, const std::string &name) {
    std::string field = size == "<DIR>" || size == "<dir>" ? "       " + size + "         " : std::string(21 - size.size(), ' ') + size;
    return date + field + " " + name + "\r\n";
}

TEST(NtDosListing, WholeSample) {
    const std::vector<Want> want = {
        // The "." line sets the columns and adds nothing; ".." is dropped.
        {"README.TXT", SYS_TYPE_FILE, 1234, "01-15-96  10:30AM"},
        {"Program Files", SYS_TYPE_DIR, 0, "01-02-96  11:00AM"},
        {"setup.exe", SYS_TYPE_FILE, 4831202, "07-04-98  03:12PM"},
        {"disk image.iso", SYS_TYPE_FILE, 6442450944u, "12-31-99  11:59PM"},
        // sales.xls, whose size has a thousands separator, gives no entry.
    };
    const std::string text = ReadSample("ntdos.txt");
    ExpectEntries(ParseListing(SYS_NT_DOSSTYLE, text), want, "ntdos.txt as 300");
    ExpectEntries(ParseListing(SYS_NT_TARVOLLEN32, text), want, "ntdos.txt as 301");
    // 2412 lists in Unix-style columns, whatever the text looks like.
    ExpectEntries(ParseListing(SYS_WINDOWS_NT, text), {}, "ntdos.txt as 2412");
}

TEST(NtDosListing, Cases) {
    const std::string d = "01-15-96  10:30AM";
    const struct {
        const char *what;
        std::string text;
        std::vector<Want> want;
    } cases[] = {
        {"the marker in lower case makes a directory", DosLine(d, "<dir>", "DOS"),
         {{"DOS", SYS_TYPE_DIR, 0, "01-15-96  10:30AM"}}},
        {"the first entry's name ends at its first space; later names run to the line's end",
         DosLine(d, "<DIR>", "Program Files") + DosLine(d, "<DIR>", "Program Files") + DosLine(d, "5", "tail  "),
         {{"Program", SYS_TYPE_DIR, 0, "01-15-96  10:30AM"},
          {"Program Files", SYS_TYPE_DIR, 0, "01-15-96  10:30AM"},
          {"tail  ", SYS_TYPE_FILE, 5, "01-15-96  10:30AM"}}},
        {"a size with thousands separators rejects its line, first or later",
         DosLine(d, "1,234", "A.TXT") + DosLine(d, "1", "B.TXT") + DosLine(d, "1.024", "C.TXT") + DosLine(d, "2", "D.TXT"),
         {{"B.TXT", SYS_TYPE_FILE, 1, "01-15-96  10:30AM"}, {"D.TXT", SYS_TYPE_FILE, 2, "01-15-96  10:30AM"}}},
        {"a leading '.' directory sets the columns; '..' is dropped; a dot file is kept",
         DosLine(d, "<DIR>", ".") + DosLine(d, "<DIR>", "..") + DosLine(d, "12", ".profile"),
         {{".profile", SYS_TYPE_FILE, 12, "01-15-96  10:30AM"}}},
        {"a later line not longer than the name column gives nothing",
         DosLine(d, "1", "A.TXT") + d + "                 2\r\n" + DosLine(d, "3", "C"),
         {{"A.TXT", SYS_TYPE_FILE, 1, "01-15-96  10:30AM"}, {"C", SYS_TYPE_FILE, 3, "01-15-96  10:30AM"}}},
        {"a line without a name is not the first entry line", d + "   7\r\n" + DosLine(d, "8", "B"),
         {{"B", SYS_TYPE_FILE, 8, "01-15-96  10:30AM"}}},
        {"the date keeps the spaces between its words; leading spaces are not part of it",
         "  01-15-96    10:30AM   4 A\r\n", {{"A", SYS_TYPE_FILE, 4, "01-15-96    10:30AM"}}},
        // The size field runs past the name column, and the text ends inside
        // what could have been a directory marker.
        {"a text that ends inside a directory marker is read no further",
         DosLine(d, "1", "A.TXT") + d + std::string(20, ' ') + "<DI",
         {{"A.TXT", SYS_TYPE_FILE, 1, "01-15-96  10:30AM"}}},
        {"sizes of 2^31 and more keep their line",
         DosLine(d, "2147483648", "A") + DosLine(d, "99999999999999999999", "B"),
         {{"A", SYS_TYPE_FILE, 2147483648u, "01-15-96  10:30AM"}, {"B", SYS_TYPE_FILE, UINT64_MAX, "01-15-96  10:30AM"}}},
    };
    for (const auto &c : cases) ExpectEntries(ParseListing(SYS_NT_DOSSTYLE, c.text), c.want, c.what);
}

TEST(NtUnixListing, WholeSampleReadByTheColumnParser) {
    const std::string text = ReadSample("ntunix.txt");
    ExpectEntries(ParseListing(SYS_WINDOWS_NT, text),
                  {
                      {"Program Files", SYS_TYPE_DIR, 0, "Jan 15 10:30"},
                      {"README.TXT", SYS_TYPE_FILE, 1234, "Jan 15 10:30"},
                      {"setup.exe", SYS_TYPE_FILE, 4831202, "Jul  4  1998"},
                      {"WINNT", SYS_TYPE_DIR, 0, "Mar  2 14:22"},
                  },
                  "ntunix.txt as 2412");
    ExpectEntries(ParseListing(SYS_NT_DOSSTYLE, text), {}, "ntunix.txt as 300");
}

}  // namespace
