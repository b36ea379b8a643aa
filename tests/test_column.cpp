// The column long-listing parser: the first entry line found by its date,
// every later line read at that line's columns.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "hosts/column.h"
#include "store/handles.h"
#include "support.h"

using namespace zrsys;  // the library's internals

namespace {

struct Parsed {
    std::vector<Entry> entries;
    SysColumnColumns columns;
    std::optional<size_t> restAt;  // offset of the position SysColumnFirstEntry returned, if any
};

// Runs the pair as the handlers do, over a buffer of exactly the text's
// length.
Parsed ParseColumns(const std::string &text) {
    std::vector<char> buffer(text.begin(), text.end());
    const char *begin = buffer.data();
    const char *end = begin + buffer.size();
    int handle = SysListCreate();
    SysList &list = *SysListFind(handle);
    Parsed out;
    const char *rest = SysColumnFirstEntry(list, begin, end, &out.columns);
    if (rest) out.restAt = static_cast<size_t>(rest - begin);
    if (rest && rest < end) {
        SysColumnRestEntries(list, rest, end, out.columns);
    }
    out.entries = ListEntries(handle);
    SysListDestroy(handle);
    return out;
}

const std::string kBin = "drwxr-xr-x   1 owner    group           0 Jan 12 10:00 bin";

TEST(ColumnListing, WholeListingReadAtTheFirstEntryColumns) {
    std::string text = "total 2\r\n" + kBin +
                       "\r\n"
                       "-rw-r--r--   1 owner    group        1234 Dec  3  1996 notes and plans.txt\r\n"
                       "lrwxrwxrwx   1 owner    group          11 Feb  1  9:15 lib -> usr/lib\r\n"
                       "crw-rw-rw-   1 owner    group  4294967296 Jan  2 10:00 tty0  \r\n";
    Parsed p = ParseColumns(text);
    EXPECT_EQ(p.columns.attrCol, 0);
    EXPECT_EQ(p.columns.nameCol, 55);
    EXPECT_EQ(p.columns.dateCol, 42);
    ASSERT_EQ(p.entries.size(), 4u);

    EXPECT_EQ(p.entries[0].type, SYS_TYPE_DIR);
    EXPECT_EQ(p.entries[0].size64, 0u);
    EXPECT_EQ(p.entries[0].date, "Jan 12 10:00");
    EXPECT_EQ(p.entries[0].name, "bin");
    EXPECT_EQ(p.entries[0].line, kBin);

    EXPECT_EQ(p.entries[1].type, SYS_TYPE_FILE);
    EXPECT_EQ(p.entries[1].size64, 1234u);
    EXPECT_EQ(p.entries[1].date, "Dec  3  1996");
    EXPECT_EQ(p.entries[1].name, "notes and plans.txt");

    EXPECT_EQ(p.entries[2].type, SYS_TYPE_LINK);
    EXPECT_EQ(p.entries[2].name, "lib -> usr/lib");
    EXPECT_EQ(p.entries[2].date, "Feb  1  9:15");

    // A size beyond 32 bits keeps its line; trailing spaces belong to the name.
    EXPECT_EQ(p.entries[3].type, SYS_TYPE_FILE);
    EXPECT_EQ(p.entries[3].size64, 4294967296u);
    EXPECT_EQ(p.entries[3].size, 4294967295u);
    EXPECT_EQ(p.entries[3].name, "tty0  ");
}

TEST(ColumnDateShape, FormsOfTheTwelveCharacterField) {
    struct Case {
        const char *name;
        const char *field;  // 13 characters: the field and the one after it
        int expected;
    };
    const Case cases[] = {
        {"time", "Jan 12 10:00 ", 1},
        {"time, one-digit day", "Jan  2 10:00 ", 1},
        {"one-digit hour", "Feb  1  9:15 ", 1},
        {"year", "Dec  3  1996 ", 1},
        {"year not followed by a space", "Dec  3  1996x", 0},
        {"dot instead of colon", "Jan 12 10.00 ", 0},
        {"day units not a digit", "Jan 1x 10:00 ", 0},
        {"day tens a letter", "Jan x2 10:00 ", 0},
        {"three-digit year", "Dec  3   996 ", 0},
        {"month not examined", "??? 12 10:00 ", 1},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(SysColumnIsDateTime(c.field, c.field + 13), c.expected) << c.name;
    }
}

TEST(ColumnDateShape, CharactersAtTheEndCountAsNul) {
    // The year form needs the character after the field; at the end of the
    // text there is none.
    const char field[] = "Dec  3  1996 ";
    EXPECT_EQ(SysColumnIsDateTime(field, field + 12), 0);
    EXPECT_EQ(SysColumnIsDateTime(field, field + 13), 1);
    EXPECT_EQ(SysColumnIsDateTime(field, field + 5), 0);
}

TEST(ColumnListing, FirstEntrySearchSkipsLinesThatDoNotFit) {
    std::string text =
        "\n"
        "-rw-r--r--   1 owner    group        1234 Jan 12 10.00 dotted\n"    // no date
        "-rw-r--r--   1 owner    group        staff Jan 12 10:00 grouped\n"  // size word not a number
        "1234 Jan 12 10:00 bare\n"                                           // nothing before the size
        "  812 -rw-r--r--   1 owner    group        77 Jan 12 10:00 inode\n";
    Parsed p = ParseColumns(text);
    ASSERT_EQ(p.entries.size(), 1u);
    EXPECT_EQ(p.entries[0].name, "inode");
    EXPECT_EQ(p.entries[0].size64, 77u);
    // An inode count before the attribute field moves the type column.
    EXPECT_EQ(p.columns.attrCol, 6);
    EXPECT_EQ(p.restAt, text.size());
}

TEST(ColumnListing, RightmostDateWinsOverADateInsideTheName) {
    // A date-shaped field inside the name that is followed by a space would
    // be found first from the right; a name ending in one is not.
    Parsed p = ParseColumns("-rw-r--r--   1 owner    group        1234 Jan 12 10:00 report Feb  1  9:15\n");
    ASSERT_EQ(p.entries.size(), 1u);
    EXPECT_EQ(p.entries[0].name, "report Feb  1  9:15");
    EXPECT_EQ(p.entries[0].date, "Jan 12 10:00");
}

TEST(ColumnListing, UpperCaseTypeEndsTheSearchButItsColumnsStand) {
    std::string text =
        "Drwxr-xr-x   1 owner    group           0 Jan 12 10:00 upper\n"
        "-rw-r--r--   1 owner    group        1234 Jan 12 10:00 after\n"
        "Lrwxrwxrwx   1 owner    group          11 Jan 12 10:00 dropped\n"
        "-rw-r--r--   1 owner    group           9 Jan 12 10:00 last\n";
    Parsed p = ParseColumns(text);
    ASSERT_EQ(p.entries.size(), 2u);
    EXPECT_EQ(p.entries[0].name, "after");
    EXPECT_EQ(p.entries[1].name, "last");
    EXPECT_EQ(p.columns.nameCol, 55);
}

TEST(ColumnListing, RestLinesAreReadAtColumnsWithoutTestingTheDate) {
    std::string text = kBin + "\n" +
                       "-rw-r--r--   1 owner    group        1234 yesterday!!! odd date\n"
                       "-rw-r--r--   1 owner    group    1234     Jan 12 10:00 wide gap\n"
                       "-" +
                       std::string(41, ' ') + "Jan 12 10:00 no size word\n" +
                       "-rw-r--r--   1 owner    group       staff Jan 12 10:00 group word\n"
                       "-rw-r--r--   1 owner    group          12 Jan 12 10:00\n"
                       "-rw-r--r--   1 owner\n"
                       "x\n";
    Parsed p = ParseColumns(text);
    ASSERT_EQ(p.entries.size(), 3u);
    EXPECT_EQ(p.entries[1].name, "odd date");
    EXPECT_EQ(p.entries[1].date, "yesterday!!!");
    EXPECT_EQ(p.entries[2].name, "wide gap");
    EXPECT_EQ(p.entries[2].size64, 1234u);
}

TEST(ColumnListing, TextWithoutEntryLineFixesNoColumns) {
    std::string text = "total 0\r\n\r\nno entries here\r\n";
    Parsed p = ParseColumns(text);
    EXPECT_TRUE(p.entries.empty());
    EXPECT_EQ(p.restAt, std::nullopt);
    EXPECT_TRUE(ParseColumns("").entries.empty());
}

TEST(ColumnListing, NameLongerThan255IsStoredWhole) {
    std::string longName(300, 'n');
    Parsed p = ParseColumns(kBin.substr(0, 55) + longName);
    ASSERT_EQ(p.entries.size(), 1u);
    EXPECT_EQ(p.entries[0].fullName, longName);
    EXPECT_EQ(p.entries[0].name.size(), 255u);
}

}  // namespace
