// NetWare: listing lines read one by one at fixed positions, and the
// host's own path rules.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "support.h"

namespace {

// A listing line with its size ending at column 43 and the date at 45, or,
// with a wide owner field, the size ending at 49 and the date at 51.
std::string Line(char type, const std::string &size, const std::string &name, bool wide = false,
                 const std::string &date = "Jan 15 10:30") {
    std::string owner = wide ? "[RWCEAFMS] a-longer-owner-name" : "[RWCEAFMS] SUPERVISOR";
    std::string left = std::string(1, type) + " " + owner;
    size_t sizeEnd = wide ? 50 : 44;
    return left + std::string(sizeEnd - left.size() - size.size(), ' ') + size + " " + date + "    " + name;
}

const char *const kDate = "Jan 15 10:30 ";

TEST(NetWareListing, WholeSample) {
    std::vector<Entry> got = ParseListing(SYS_NETWARE, ReadSample("netware.txt"));
    ExpectEntries(got,
                  {
                      {"PUBLIC", SYS_TYPE_DIR, 512, "Jan 15 10:30 "},
                      {"READ ME.TXT", SYS_TYPE_FILE, 1234, "Jan 16 09:05 "},
                      {"LOGIN.EXE", SYS_TYPE_FILE, 77, "Feb 02 14:20 "},
                      {"MAIL", SYS_TYPE_LINK, 9, "Mar 01 08:00 "},
                      {"BACKUP.DAT", SYS_TYPE_FILE, 6442450944u, "Apr 22 17:31 "},
                  },
                  "netware.txt");
    ASSERT_EQ(got.size(), 5u);
    EXPECT_EQ(got[0].line, Line('d', "512", "PUBLIC"));
    EXPECT_EQ(got[4].size, 4294967295u);
}

TEST(NetWareListing, Cases) {
    const struct {
        const char *what;
        std::string text;
        std::vector<Want> want;
        // clang-format off
    } cases[] = {
        {"blank lines between entries are skipped",
         "\r\n\r\n" + Line('d', "512", "A") + "\r\n\r\n\r\n" + Line('-', "1", "B") + "\r\n",
         {{"A", SYS_TYPE_DIR, 512, kDate}, {"B", SYS_TYPE_FILE, 1, kDate}}},
        {"d is a directory, l a link, any other letter a file",
         Line('l', "1", "L") + "\r\n" + Line('x', "2", "X") + "\r\n" + Line('D', "3", "UPPER") + "\r\n",
         {{"L", SYS_TYPE_LINK, 1, kDate}, {"X", SYS_TYPE_FILE, 2, kDate}, {"UPPER", SYS_TYPE_FILE, 3, kDate}}},
        {"a space at 45 and a letter at 51 put the date at 51", Line('-', "77", "WIDE", true) + "\r\n",
         {{"WIDE", SYS_TYPE_FILE, 77, kDate}}},
        {"a line of 45 characters is no entry", Line('d', "512", "A").substr(0, 45) + "\r\n", {}},
        {"a letter at neither 45 nor 51 gives no entry", Line('-', "1", "A", false, "15 Jan 10:30") + "\r\n", {}},
        {"no digit before the date: the size is no number, the line is kept",
         Line('d', "", "NODIGIT") + "\r\n",
         {{"NODIGIT", SYS_TYPE_DIR, UINT64_MAX, kDate}}},
        {"a size with separators is no number, the line is kept", Line('-', "1,234", "SEP") + "\r\n",
         {{"SEP", SYS_TYPE_FILE, UINT64_MAX, kDate}}},
        {"the date runs to the first run of four spaces and keeps one space",
         Line('-', "1", "A", false, "Jan 15  1996") + "\r\n", {{"A", SYS_TYPE_FILE, 1, "Jan 15  1996 "}}},
        {"spaces after the run of four are skipped; the name keeps its own",
         Line('-', "1", "   MY  FILE ") + "\r\n", {{"MY  FILE ", SYS_TYPE_FILE, 1, kDate}}},
        {"the last line needs no terminator", Line('-', "5", "LAST"), {{"LAST", SYS_TYPE_FILE, 5, kDate}}},
    };
    // clang-format on
    for (const auto &c : cases) ExpectEntries(ParseListing(SYS_NETWARE, c.text), c.want, c.what);
}

// Each line starts right after the previous name, so listings ended by LF
// or CR alone read as CR LF ones do: no type letter is eaten and no column
// shifts.
TEST(NetWareListing, LineEndingsOtherThanCrLfKeepEveryLine) {
    for (const char *eol : {"\r\n", "\n", "\r", "\n\r"}) {
        std::string text = Line('d', "512", "A") + eol + Line('d', "1", "B") + eol + Line('l', "2", "C", true);
        // clang-format off
        ExpectEntries(ParseListing(SYS_NETWARE, text),
                      {{"A", SYS_TYPE_DIR, 512, kDate}, {"B", SYS_TYPE_DIR, 1, kDate}, {"C", SYS_TYPE_LINK, 2, kDate}},
                      std::string("line end ") + (eol[0] == '\r' ? "CR" : "LF") + std::to_string(std::string(eol).size()));
        // clang-format on
    }
}

// The name is looked for on its own line only: a line with nothing after
// its date gives no entry and leaves the next line whole.
TEST(NetWareListing, LineWithoutNameDoesNotSwallowTheNext) {
    const std::string next = Line('-', "2", "NEXT");
    const std::string nameless = Line('d', "512", "");  // ends in the four spaces
    const std::string dateOnly = nameless.substr(0, nameless.size() - 4);
    const std::string cases[] = {dateOnly, nameless, nameless + "   "};
    for (const std::string &line : cases) {
        ExpectEntries(ParseListing(SYS_NETWARE, line + "\r\n" + next + "\r\n"), {{"NEXT", SYS_TYPE_FILE, 2, kDate}},
                      "'" + line + "'");
        ExpectEntries(ParseListing(SYS_NETWARE, line), {}, "'" + line + "' alone");
    }
}

// Servers that space the fields by one put neither the date at a column
// nor four spaces before the name: such lines once gave no entry. Each is
// read by its words, fields whole, and is a line the shape test takes.
TEST(NetWareListing, LinesSpacedByOne) {
    const struct {
        const char *what;
        std::string text;
        std::vector<Want> want;
    } cases[] = {
        {"date at 45, one space before the name",
         Line('d', "512", "").substr(0, 57) + " ONE SPACE\r\n",
         {{"ONE SPACE", SYS_TYPE_DIR, 512, "Jan 15 10:30"}}},
        {"date at neither column",
         "d [-W---F--] testUser                        512 Apr 13 23:12 VOL\r\n",
         {{"VOL", SYS_TYPE_DIR, 512, "Apr 13 23:12"}}},
        {"a year in place of the time",
         "- [R----F--] rhoeck 108 Nov 22  1999 .login\r\n",
         {{".login", SYS_TYPE_FILE, 108, "Nov 22  1999"}}},
        {"after a line read at its columns",
         Line('-', "2", "NEXT") + "\r\n- [R----F--] guest 7 Mar 01 08:00 a b\r\n",
         {{"NEXT", SYS_TYPE_FILE, 2, kDate}, {"a b", SYS_TYPE_FILE, 7, "Mar 01 08:00"}}},
        // A field out of its form keeps the line out, as before.
        {"a size that is no number", "- [R----F--] guest 1,234 Mar 01 08:00 x\r\n", {}},
        {"rights without brackets", "- RWCEAFMS guest 7 Mar 01 08:00 x\r\n", {}},
    };
    for (const auto &c : cases) {
        ExpectEntries(ParseListing(SYS_NETWARE, c.text), c.want, c.what);
        ExpectShapeTakesEveryEntry(SYS_NETWARE, c.text, c.what);
    }
}

TEST(NetWareShape, TakesEveryLineTheParserReads) {
    ExpectShapeTakesEveryEntry(SYS_NETWARE, ReadSample("netware.txt"), "netware.txt");
    ExpectShapeTakesEveryEntry(SYS_NETWARE,
                               Line('l', "1", "L") + "\r\n" + Line('-', "77", "WIDE", true) + "\r\n" +
                                   Line('-', "1", "A", false, "Jan 15  1996") + "\r\n" + Line('-', "1", "   MY  FILE "),
                               "column cases");
}

TEST(NetWareListing, NulEndsTheListing) {
    const std::string a = Line('-', "1", "A"), b = Line('-', "2", "B");
    const Want first = {"A", SYS_TYPE_FILE, 1, kDate};
    ExpectEntries(ParseListing(SYS_NETWARE, a + "\r\n" + std::string(1, '\0') + b), {first}, "NUL after CR LF");
    ExpectEntries(ParseListing(SYS_NETWARE, a + std::string(1, '\0') + "\r\n" + b), {first}, "NUL ending a line");
}

TEST(NetWarePaths, OnlyBackslashSeparatesComponents) {
    const struct {
        const char *in, *out;
        int result;
        // clang-format off
    } cuts[] = {
        {"SYS:PUBLIC\\UTIL", "UTIL", 4}, {"SYS:PUBLIC", "SYS:PUBLIC", 10}, {"SYS:PUBLIC\\", "", 0},
        {"SYS:PUB/UTIL", "SYS:PUB/UTIL", 12}, {"\\UTIL", "UTIL", 4}, {"", "", 0},
    };
    // clang-format on
    for (const auto &c : cuts) {
        PathResult r = CutTail(SYS_NETWARE, c.in);
        EXPECT_EQ(r.out, c.out) << c.in;
        EXPECT_EQ(r.result, c.result) << c.in;
    }
    const struct {
        const char *in, *out;
        // clang-format off
    } clips[] = {
        {"SYS:PUBLIC\\UTIL", "\\...\\UTIL"}, {"SYS:", "\\...SYS:"}, {"SYS:PUBLIC\\", "\\...\\"},
        {"\\", "\\...\\"}, {"C:/x/y", "\\...C:/x/y"}, {"", "\\..."},
    };
    // clang-format on
    for (const auto &c : clips) {
        PathResult r = ClipName(SYS_NETWARE, c.in);
        EXPECT_EQ(r.out, c.out) << c.in;
        EXPECT_EQ(r.result, 1) << c.in;
    }
    PathResult cat = CatTail(SYS_NETWARE, "SYS:PUBLIC", "UTIL");
    EXPECT_EQ(cat.out, "SYS:PUBLIC\\UTIL");
    EXPECT_EQ(cat.result, 15);
    PathResult dir = DirName(SYS_NETWARE, "SYS:PUBLIC\\UTIL");
    EXPECT_EQ(dir.out, "SYS:PUBLIC\\UTIL");
    EXPECT_EQ(dir.result, 1);
}

TEST(NetWarePaths, Tests) {
    EXPECT_EQ(ZRSYSIsCase(SYS_NETWARE), 1);
    const struct {
        const char *text;
        int dirUp, root, wild;
        // clang-format off
    } cases[] = {
        // Only the match-all names are exempt from the wildcard test; *.* is
        // wild.
        {"*", 0, 0, 0},      {".*", 0, 0, 0},   {"*.", 0, 0, 0},      {"*.*", 0, 0, 1},
        {"A*", 0, 0, 1},     {"**", 0, 0, 1},   {"A?B", 0, 0, 0},     {"", 0, 0, 0},
        {"\\", 0, 1, 0},     {"SYS:\\", 0, 0, 0}, {"SYS:", 0, 0, 0},  {"/", 0, 0, 0},
        {"C:\\", 0, 0, 0},   {"..", 1, 0, 0},   {".", 0, 0, 0},       {"..\\", 0, 0, 0},
    };
    // clang-format on
    for (const auto &c : cases) {
        EXPECT_EQ(ZRSYSIsDirUp(SYS_NETWARE, c.text), c.dirUp) << c.text;
        EXPECT_EQ(ZRSYSIsRoot(SYS_NETWARE, c.text), c.root) << c.text;
        EXPECT_EQ(ZRSYSIsWild(SYS_NETWARE, c.text), c.wild) << c.text;
    }
}

}  // namespace
