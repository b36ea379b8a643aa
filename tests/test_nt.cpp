// Windows NT listings: the MS-DOS style of ids 300 and 301, and the
// Unix-style columns that every other NT id lists in.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "support.h"

namespace {

// A line of the MS-DOS style: the size right-aligned to end at column 38,
// the name at column 39, as the servers write them.
std::string DosLine(const std::string &date, const std::string &size, const std::string &name) {
    std::string field = size == "<DIR>" || size == "<dir>"
                            ? "       " + size + "         "
                            : std::string(size.size() < 21 ? 21 - size.size() : 1, ' ') + size;
    return date + field + " " + name + "\r\n";
}

TEST(NtDosListing, WholeSample) {
    const std::vector<Want> want = {
        // The "." line sets the columns and adds nothing; ".." is dropped.
        {"README.TXT", SYS_TYPE_FILE, 1234, "01-15-96  10:30AM"},
        {"Program Files", SYS_TYPE_DIR, 0, "01-02-96  11:00AM"},
        {"setup.exe", SYS_TYPE_FILE, 4831202, "07-04-98  03:12PM"},
        {"disk image.iso", SYS_TYPE_FILE, 6442450944u, "12-31-99  11:59PM"},
        // IIS groups the digits of a size; the line was once rejected.
        {"sales.xls", SYS_TYPE_FILE, 1024, "02-14-98  04:40PM"},
    };
    const std::string text = ReadSample("ntdos.txt");
    ExpectEntries(ParseListing(SYS_NT_DOSSTYLE, text), want, "ntdos.txt as 300");
    ExpectEntries(ParseListing(SYS_NT_TARVOLLEN32, text), want, "ntdos.txt as 301");
    ExpectShapeTakesEveryEntry(SYS_NT_DOSSTYLE, text);
    // 2412 lists in Unix-style columns, whatever the text looks like.
    ExpectEntries(ParseListing(SYS_WINDOWS_NT, text), {}, "ntdos.txt as 2412");
}

TEST(NtDosListing, Cases) {
    const std::string d = "01-15-96  10:30AM";
    const struct {
        const char *what;
        std::string text;
        std::vector<Want> want;
        // clang-format off
    } cases[] = {
        {"the marker in lower case makes a directory", DosLine(d, "<dir>", "DOS"),
         {{"DOS", SYS_TYPE_DIR, 0, "01-15-96  10:30AM"}}},
        // The first entry's name was once cut at its first space ("Program"),
        // losing the rest of a name that later lines keep whole.
        {"every name runs to the line's end, the first entry's too",
         DosLine(d, "<DIR>", "Program Files") + DosLine(d, "<DIR>", "Program Files") + DosLine(d, "5", "tail  "),
         {{"Program Files", SYS_TYPE_DIR, 0, "01-15-96  10:30AM"},
          {"Program Files", SYS_TYPE_DIR, 0, "01-15-96  10:30AM"},
          {"tail  ", SYS_TYPE_FILE, 5, "01-15-96  10:30AM"}}},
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
    // clang-format on
    for (const auto &c : cases) ExpectEntries(ParseListing(SYS_NT_DOSSTYLE, c.text), c.want, c.what);
}

// What cmd's dir and IIS write beyond the lines above: a space before AM
// or PM, dates of four-digit years, junctions, and the closing counts.
TEST(NtDosListing, LinesOfCmdDirAndIis) {
    const struct {
        const char *what;
        std::string text;
        std::vector<Want> want;
        // clang-format off
    } cases[] = {
        {"a space before PM", "01-15-96  10:30 PM                 1234 README.TXT\r\n",
         {{"README.TXT", SYS_TYPE_FILE, 1234, "01-15-96  10:30 PM"}}},
        {"month, day and four-digit year with slashes", "12/24/2019  03:45 PM    <DIR>          Windows\r\n",
         {{"Windows", SYS_TYPE_DIR, 0, "12/24/2019  03:45 PM"}}},
        {"a one-digit hour", "12/24/2019  3:45 PM              1,234 notes.txt\r\n",
         {{"notes.txt", SYS_TYPE_FILE, 1234, "12/24/2019  3:45 PM"}}},
        {"a junction is a directory",
         "12/24/2019  03:45 PM    <JUNCTION>     Application Data [C:\\Users\\ann\\AppData\\Roaming]\r\n",
         {{"Application Data [C:\\Users\\ann\\AppData\\Roaming]", SYS_TYPE_DIR, 0, "12/24/2019  03:45 PM"}}},
        {"the closing counts give no entry",
         "12/24/2019  03:45 PM             1,234 notes.txt\r\n"
         "               1 File(s)          1,234 bytes\r\n"
         "               3 Dir(s)  75,978,506,648 bytes free\r\n",
         {{"notes.txt", SYS_TYPE_FILE, 1234, "12/24/2019  03:45 PM"}}},
        {"counts alone", "       6 files           75,978,506,648 bytes\r\n", {}},
        // A later line's date two characters wider than the first one's
        // once lost the first two characters of its name.
        {"a later, wider date keeps the whole name",
         "01-15-96  10:30AM                 1234 README.TXT\r\n"
         "02-14-1998  04:40PM                9,730 sales report.xls\r\n"
         "01-15-96  10:31AM       <DIR>          Program Files\r\n",
         {{"README.TXT", SYS_TYPE_FILE, 1234, "01-15-96  10:30AM"},
          {"sales report.xls", SYS_TYPE_FILE, 9730, "02-14-1998  04:40PM"},
          {"Program Files", SYS_TYPE_DIR, 0, "01-15-96  10:31AM"}}},
    };
    // clang-format on
    for (const auto &c : cases) {
        ExpectEntries(ParseListing(SYS_NT_DOSSTYLE, c.text), c.want, c.what);
        ExpectShapeTakesEveryEntry(SYS_NT_DOSSTYLE, c.text, c.what);
    }
    EXPECT_EQ(ShapeOf(SYS_NT_DOSSTYLE, "               3 Dir(s)  75,978,506,648 bytes free"), "extra");
    EXPECT_EQ(ShapeOf(SYS_NT_DOSSTYLE, "2002-09-02  19:06                9,730 file"), "entry");
}

// The first entry line's name, read whole: it was once cut at its first
// space, so a listing whose first entry is "my dir" showed "my".
TEST(NtDosListing, FirstEntryNameRunsToTheLineEnd) {
    const std::string d = "01-15-96  10:30AM";
    const struct {
        const char *what;
        std::string text;
        Want want;
        // clang-format off
    } cases[] = {
        {"a directory named with a space", DosLine(d, "<DIR>", "my dir"), {"my dir", SYS_TYPE_DIR, 0, d}},
        {"a file named with several spaces", DosLine(d, "12", "a  b c.txt"), {"a  b c.txt", SYS_TYPE_FILE, 12, d}},
        {"trailing spaces stay part of the name", DosLine(d, "3", "x  "), {"x  ", SYS_TYPE_FILE, 3, d}},
        {"after a rejected line", DosLine(d, "12K", "no") + DosLine(d, "4", "my file"),
         {"my file", SYS_TYPE_FILE, 4, d}},
    };
    // clang-format on
    for (const auto &c : cases) ExpectEntries(ParseListing(SYS_NT_DOSSTYLE, c.text), {c.want}, c.what);
}

// IIS writes sizes with the digit grouping of its locale. A grouped size
// was once no number and lost its entry, on the first line or a later one.
TEST(NtDosListing, GroupedSizes) {
    const std::string d = "01-15-96  10:30AM";
    const struct {
        const char *size;
        // clang-format off
        uint64_t want;  // 0: the line gives no entry
    } cases[] = {
        {"9,730", 9730},
        {"1,234,567", 1234567},
        {"1.234.567", 1234567},
        {"12.345", 12345},
        {"18,446,744,073,709,551,615", UINT64_MAX},
        {"999,999,999,999,999,999,999,999", UINT64_MAX},  // saturates, as plain sizes do
        {"1,234.567", 0},    // one separator kind
        {"1,23", 0},         // groups of exactly three
        {"1,2345", 0},
        {"1234,567", 0},     // at most three digits before the first separator
        {",123", 0},
        {"1,234,", 0},
        {"12K", 0},
    };
    // clang-format on
    for (const auto &c : cases) {
        std::vector<Want> want;
        if (c.want != 0) want.push_back({"B.TXT", SYS_TYPE_FILE, c.want, d});
        ExpectEntries(ParseListing(SYS_NT_DOSSTYLE, DosLine(d, c.size, "B.TXT")), want, std::string("first ") + c.size);
        if (std::string(c.size).size() > 21) continue;  // a later line's size must end before the name column
        want.insert(want.begin(), {"A.TXT", SYS_TYPE_FILE, 1, d});
        ExpectEntries(ParseListing(SYS_NT_DOSSTYLE, DosLine(d, "1", "A.TXT") + DosLine(d, c.size, "B.TXT")), want,
                      std::string("later ") + c.size);
    }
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
    ExpectShapeTakesEveryEntry(SYS_WINDOWS_NT, text);
    ExpectEntries(ParseListing(SYS_NT_DOSSTYLE, text), {}, "ntunix.txt as 300");
}

}  // namespace
