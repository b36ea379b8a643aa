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
        {"untyped_name_ends_at_a_space", ObjectLine("", "NOTES  old copy"), "NOTES"},
        // Its fields stand whole, so it is read by its words, not at column 51.
        {"object_type_then_name_at_52", ObjectLine("*FILE", " PAYROLL"), "PAYROLL"},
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

// Lines real servers send whose fields do not stand at the usual columns,
// or whose names hold spaces: they once gave cut or empty names. Lines
// with whole fields are read by their words, and each is a line the shape
// test takes.
TEST(As400Listing, RealServerLines) {
    const struct {
        const char *what;
        std::string line;
        std::string name;
    } cases[] = {
        {"an object type without padding", "PEP              4019 04/03/18 18:58:16 *STMF einladung.zip",
         "einladung.zip"},
        {"fields spaced by one", "PEP 4019 04/03/18 18:58:16 *STMF readme", "readme"},
        {"a name with spaces", "OWNER1        36864 01/12/95 10:30:00   *STMF      my notes.txt", "my notes.txt"},
        {"a directory without its trailing slash", "QSYS          77824 02/23/00 15:09:55   *DIR       QOpenSys/",
         "QOpenSys"},
        {"the root directory keeps its slash", "QSYS              0 03/09/23 17:20:28   *DIR       /", "/"},
        {"a member of a file", "OWNER1                                  *MEM       PAYROLL.JAN", "PAYROLL.JAN"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<Entry> got = ParseListing(SYS_AS400, c.line + "\r\n");
        ASSERT_EQ(got.size(), 1u);
        EXPECT_EQ(got[0].fullName, c.name);
        EXPECT_EQ(got[0].type, SYS_TYPE_UNKNOWN);
        EXPECT_EQ(ShapeOf(SYS_AS400, c.line), "entry");
    }
}

// A directory of the integrated file system may come as ls lines: they are
// read as Unix reads them, not at the AS/400 columns, where the name column
// once fell on the month.
TEST(As400Listing, LsLinesOfTheIntegratedFileSystem) {
    const std::string text =
        "drwxrwsrwx   3 QSYS     0           8192 Mar 03 10:25 QOpenSys\r\n"
        "-rwxrwxrwx   1 PEP      0           4019 Apr 18  2003 einladung.zip\r\n";
    ExpectEntries(ParseListing(SYS_AS400, text), {{"QOpenSys", SYS_TYPE_DIR, 8192, "Mar 03 10:25"},
                                                  {"einladung.zip", SYS_TYPE_FILE, 4019, "Apr 18  2003"}});
    EXPECT_EQ(ShapeOf(SYS_AS400, "drwxrwsrwx   3 QSYS     0           8192 Mar 03 10:25 QOpenSys"), "no");
}

TEST(As400Shape, TakesEveryLineTheParserReads) {
    for (const std::string &line : {ObjectLine("*FILE", "PAYROLL"), ObjectLine("*LIB", "QGPL"),
                                    std::string("QSYS          45056 23/02/00 15:09:55   *LIB       QGPL"),
                                    std::string("OWNER2          640 18.09.06 09:15:00   *DIR       NOTES")}) {
        EXPECT_EQ(ShapeOf(SYS_AS400, line), "entry") << line;
    }
    for (const std::string &line : {ObjectLine("", "NOTES"), std::string("total 3"), ObjectLine("*FIL3", "X"),
                                    std::string("OWNER1          512 13/45/95 10:30:00   *FILE      BADDATE")}) {
        EXPECT_EQ(ShapeOf(SYS_AS400, line), "no") << line;
    }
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
