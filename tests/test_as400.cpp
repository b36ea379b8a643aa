// AS/400 hosts: fixed name columns 41 and 51, one entry per line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support.h"
#include "zrftpsn.h"

namespace {

// An object line: the owner and its details, then at column 40 either an
// object type (name at column 51) or a space (name at column 41).
std::string ObjectLine(const std::string &objectType, const std::string &name) {
    std::string line = "OWNER1          512 01/12/95 10:30:00   ";  // 40 characters
    if (objectType.empty()) return line + " " + name;
    return line + objectType + std::string(11 - objectType.size(), ' ') + name;
}

std::vector<std::string> Names(const std::vector<Entry> &entries) {
    std::vector<std::string> names;
    names.reserve(entries.size());
    for (const Entry &e : entries) names.push_back(e.name);
    return names;
}

TEST(As400Listing, WholeSampleListing) {
    std::vector<Entry> got = ParseListing(SYS_AS400, ReadSample("as400.txt"));
    EXPECT_EQ(Names(got), (std::vector<std::string>{"PAYROLL", "PAYROLL.JAN", "PAYROLL.FEB", "NOTES", "PAYCALC"}));
    for (const Entry &e : got) {
        EXPECT_EQ(e.type, SYS_TYPE_UNKNOWN);
        EXPECT_EQ(e.size64, 0u);
        EXPECT_EQ(e.date, "");
    }
    EXPECT_EQ(got[3].line, "OWNER2          640 01/13/95 09:15:00    NOTES");
}

TEST(As400Listing, MarkerColumnPicksTheNameColumn) {
    struct Case {
        const char *label;
        std::string line;
        std::string name;
    };
    const Case cases[] = {
        {"object_type_name_at_51", ObjectLine("*FILE", "PAYROLL"), "PAYROLL"},
        {"space_name_at_41", ObjectLine("", "NOTES"), "NOTES"},
        {"name_ends_at_a_space", ObjectLine("", "NOTES  old copy"), "NOTES"},
        {"object_type_then_space_at_51", ObjectLine("*FILE", " PAYROLL"), ""},
        {"heading_named_by_the_word_at_41", std::string(41, '-') + "Object Type", "Object"},
        // Lines too short for their name column give an empty name.
        {"shorter_than_column_41", "total 3", ""},
        {"exactly_41_characters", std::string(41, 'x'), ""},
        {"object_type_line_ends_before_51", std::string(40, ' ') + "*FILE", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        // Alone, with its terminator and at the end of the text, and before
        // a further line whose text must not leak into it.
        for (const std::string &text : {c.line, c.line + "\r\n", c.line + "\r\n" + ObjectLine("", "NEXT")}) {
            std::vector<Entry> got = ParseListing(SYS_AS400, text);
            ASSERT_GE(got.size(), 1u);
            EXPECT_EQ(got[0].name, c.name);
            EXPECT_EQ(got[0].line, c.line);
        }
    }
}

// Regression: stepping two bytes after every line end dropped the first
// byte of each later line of an LF-only listing and shifted its columns.
TEST(As400Listing, EveryLineEndingKeepsTheColumns) {
    const std::string a = ObjectLine("*FILE", "PAYROLL");
    const std::string b = ObjectLine("", "NOTES");
    for (const std::string &eol : {std::string("\r\n"), std::string("\n"), std::string("\r"), std::string(1, '\0')}) {
        std::vector<Entry> got = ParseListing(SYS_AS400, a + eol + b + eol + a + eol);
        SCOPED_TRACE(testing::PrintToString(eol));
        EXPECT_EQ(Names(got), (std::vector<std::string>{"PAYROLL", "NOTES", "PAYROLL"}));
        ASSERT_EQ(got.size(), 3u);
        EXPECT_EQ(got[1].line, b);
    }
}

TEST(As400Listing, EachTerminatorBeyondTheFirstIsABlankLine) {
    const std::string a = ObjectLine("", "A");
    std::vector<Entry> got = ParseListing(SYS_AS400, a + "\r\n\r\n" + a + "\n\n" + a);
    EXPECT_EQ(Names(got), (std::vector<std::string>{"A", "", "A", "", "A"}));
    ASSERT_EQ(got.size(), 5u);
    EXPECT_EQ(got[1].line, "");
    EXPECT_TRUE(ParseListing(SYS_AS400, "").empty());
    EXPECT_EQ(ParseListing(SYS_AS400, "\r\n").size(), 1u);
}

TEST(As400Listing, NameLongerThan255IsStoredWhole) {
    std::string longName(300, 'N');
    ExpectEntries(ParseListing(SYS_AS400, ObjectLine("*FILE", longName)), {{longName, SYS_TYPE_UNKNOWN}});
}

TEST(As400Host, PathsAreOpaqueAndEveryPathIsTheRoot) {
    for (const char *path : {"QSYS.LIB", "/QSYS.LIB/A.FILE", "A"}) ExpectOpaquePathOps(SYS_AS400, path, "X");
    for (const char *text : {"", "/", "..", "QSYS"}) EXPECT_EQ(ZRSYSIsRoot(SYS_AS400, text), 1) << text;
    EXPECT_EQ(ZRSYSIsDirUp(SYS_AS400, ".."), 0);
    EXPECT_EQ(ZRSYSIsCase(SYS_AS400), 0);
    EXPECT_EQ(ZRSYSIsWild(SYS_AS400, "*"), 0);
    std::vector<Entry> names = ParseListing(SYS_AS400, "PAYROLL\r\nNOTES\r\n", true);
    EXPECT_EQ(Names(names), (std::vector<std::string>{"PAYROLL", "NOTES"}));
}

}  // namespace
