// VMS hosts: listings recognised by the version of their names, name
// lists with types, full file names with a directory part, and the VMS
// path rules, for every id that reaches the VMS handler.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support.h"
#include "zrftpsn.h"

namespace {

const SysId kVmsIds[] = {SYS_VMS, SYS_VMS_MULTINET, 401, 402};

// The entries as "type name" items joined by " | ": the type as d (dir),
// f (file) or ? (anything else), the name in brackets to show its spaces.
std::string Summary(const std::vector<Entry> &entries) {
    std::string out;
    for (const Entry &e : entries) {
        if (!out.empty()) out += " | ";
        out += e.type == SYS_TYPE_DIR ? "d" : e.type == SYS_TYPE_FILE ? "f" : "?";
        out += " [" + e.name + "]";
    }
    return out;
}

TEST(VmsListing, SampleGivesEveryFileOnceWithItsOwnLine) {
    const std::vector<std::string> lines = {
        "BUILD.COM;4                2  12-JAN-1995 10:11:12  [SMITH]  (RWED,RWED,RE,)",
        "LOGIN.COM;3                1  12-JAN-1995 10:11:12  [SMITH]  (RWED,RWED,RE,)",
        "MAIL.MAI;1                18  02-FEB-1995 16:40:05  [SMITH]  (RW,RW,,)",
        "A_RATHER_LONG_FILE_NAME_FOR_A_REPORT.TXT;12",
        "NOTES.TXT;3                2  14-JAN-1995 08:30:00  [SMITH]  (RWED,RWED,RE,)",
        "NOTES.TXT;2                2  13-JAN-1995 17:02:44  [SMITH]  (RWED,RWED,RE,)",
        "WORK.DIR;1                 1  12-JAN-1995 10:11:12  [SMITH]  (RWE,RWE,RE,E)",
    };
    for (SysId id : kVmsIds) {
        SCOPED_TRACE(id);
        ExpectShapeTakesEveryEntry(id, ReadSample("vms.txt"), "vms.txt");
        ExpectShapeTakesEveryEntry(id, ReadSample("vms_full.txt"), "vms_full.txt");
        std::vector<Entry> entries = ParseListing(id, ReadSample("vms.txt"));
        EXPECT_EQ(Summary(entries),
                  "f [BUILD.COM;4] | f [LOGIN.COM;3] | f [MAIL.MAI;1] | f [A_RATHER_LONG_FILE_NAME_FOR_A_REPORT.TXT;12]"
                  " | f [NOTES.TXT;3] | f [NOTES.TXT;2] | d [WORK.DIR;1]");
        ASSERT_EQ(entries.size(), lines.size());
        for (size_t i = 0; i < entries.size(); ++i) {
            EXPECT_EQ(entries[i].line, lines[i]);
            EXPECT_EQ(entries[i].size64, 0u);  // the block counts are not read
            EXPECT_EQ(entries[i].date, "");
        }
    }
}

TEST(VmsListing, LinesGiveEntriesOnlyByTheVersionInTheirFirstWord) {
    struct Case {
        const char *what;
        std::string text;
        const char *expected;
    } cases[] = {
        {"indented listing", "  LOGIN.COM;3  1\n  WORK.DIR;1  1\n", ""},
        {"no version anywhere", "Directory USER1:[SMITH]\n\nTotal of 2 files.\n", ""},
        {"lower-case directory file", "work.dir;1  1\n", "d [work.dir;1]"},
        {"directory type without a version", "WORK.DIR  1\n", ""},
        {"version joined by a dot", "NOTES.TXT.3  1\n", ""},
        {"only the last dot names the type", "WORK.DIR;1.OLD\nA.B.DIR;2\n", "f [WORK.DIR;1.OLD] | d [A.B.DIR;2]"},
        {"dot in the first position", ".DIR;1\n", "f [.DIR;1]"},
        {"version before a DIR type ending the text", "A;1.DIR", "f [A;1.DIR]"},
        {"a tab is part of the word", "A.TXT;1\t5\n", "f [A.TXT;1\t5]"},
        {"only the continuation follows the first entry",
         "A_RATHER_LONG_NAME.TXT;12\n                 40  13-JAN-1995 09:00:00\n", "f [A_RATHER_LONG_NAME.TXT;12]"},
        {"heading of the directory path alone keeps column 0", "USER1:[SMITH]\nLOGIN.COM;3  1\nX]Y.TXT;1  2\n",
         "f [LOGIN.COM;3] | f [X]Y.TXT;1]"},
        {"NUL and CR separators, last line unterminated", std::string("A.TXT;1\r\n\0\0B.TXT;2", 18),
         "f [A.TXT;1] | f [B.TXT;2]"},
        {"empty text", "", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Summary(ParseListing(SYS_VMS, c.text)), c.expected);
    }
}

// A first entry line written as a full file name once gave names
// that began with the ']' of the directory part; the name starts after it.
TEST(VmsListing, FullFileNameStartsAfterTheBracket) {
    std::vector<Entry> entries = ParseListing(SYS_VMS_MULTINET, ReadSample("vms_full.txt"));
    EXPECT_EQ(Summary(entries), "f [BUILD.COM;4] | f [LOGIN.COM;3] | f [NOTES.TXT;3] | d [WORK.DIR;1]");
    ASSERT_FALSE(entries.empty());
    EXPECT_EQ(entries[0].line, "USER1:[SMITH]BUILD.COM;4         2  12-JAN-1995 10:11:12 [SMITH] (RWED,RWED,RE,)");
}

TEST(VmsListing, LaterLinesAreReadAtTheFirstEntrysNameColumn) {
    // Column 13 from the first line; later directory parts of other lengths
    // are cut there, and a ']' does not end a later name.
    std::string text =
        "Directory USER1:[SMITH]\n"
        "USER1:[SMITH]NOTES.TXT;3  2\n"
        "USER1:[SMITHX]A.TXT;1  1\n"
        "USER1:[SMIT]B.TXT;1  1\n"
        "SHORT;1\n"
        "                    40\n";
    EXPECT_EQ(Summary(ParseListing(SYS_VMS, text)), "f [NOTES.TXT;3] | f []A.TXT;1] | f [.TXT;1]");
}

TEST(VmsListing, ColumnsAreLearnedAfreshForEveryPieceOfText) {
    std::string first = "USER1:[SMITH]NOTES.TXT;3  2\n";
    std::string more = "LOGIN.COM;3  1\nWORK.DIR;1  1\n";
    EXPECT_EQ(Summary(OpenThenAdd(SYS_VMS, first, more, "USER1:[SMITH]")),
              "f [NOTES.TXT;3] | f [LOGIN.COM;3] | d [WORK.DIR;1]");
}

TEST(VmsListing, LongNamesAreStoredWhole) {
    std::string name = std::string(300, 'A') + ".TXT;1";
    ExpectEntries(ParseListing(SYS_VMS, name + "  1\n"), {{name, SYS_TYPE_FILE}});
}

TEST(VmsNameList, EveryNonEmptyLineIsAnEntryTypedByItsName) {
    struct Case {
        const char *what;
        std::string text;
        const char *expected;
    } cases[] = {
        {"file and directory", "LOGIN.COM;3\r\nWORK.DIR;1\r\n", "f [LOGIN.COM;3] | d [WORK.DIR;1]"},
        {"no version needed", "WORK.DIR\nREADME\n", "f [WORK.DIR] | f [README]"},
        {"spaces kept, still a directory", "WORK.DIR;1  \n  A.TXT;1\n", "d [WORK.DIR;1  ] | f [  A.TXT;1]"},
        {"type DIR without a version ending the text", "A.TXT;1\nWORK.DIR", "f [A.TXT;1] | f [WORK.DIR]"},
        {"blank lines give nothing", "\n\nA.TXT;1\n\n\nB.DIR;1", "f [A.TXT;1] | d [B.DIR;1]"},
        {"empty text", "", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<Entry> entries = ParseListing(SYS_VMS, c.text, true);
        EXPECT_EQ(Summary(entries), c.expected);
        for (const Entry &e : entries) EXPECT_EQ(e.line, e.name);
    }
}

TEST(VmsPaths, DisplayFormShowsTheLastLevel) {
    struct Case {
        const char *path, *expected;
    } cases[] = {
        {"USER1:[SMITH]", "[SMITH]"},
        {"USER1:[SMITH.WORK.TEST]", "[...TEST]"},
        {"[000000]", "[000000]"},
        {"USER1:[SMITH]NOTES.TXT", "...TXT"},
        {"SYS$LOGIN", "..SYS$LOGIN"},
        {"X]", "[..X]"},
        {"", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.path);
        PathResult r = ClipName(SYS_VMS, c.path);
        EXPECT_EQ(r.out, c.expected);
        EXPECT_EQ(r.result, 1);
    }
}

TEST(VmsPaths, DirectoryNameCutsOnlyADirEndingWithAVersion) {
    struct Case {
        const char *path, *expected;
    } cases[] = {
        {"WORK.DIR;1", "WORK"},
        {"work.dir;12", "work"},
        {"A.B.DIR;1", "A.B"},
        {"NOTES.TXT;3", "NOTES.TXT;3"},
        {"WORK.DIR", "WORK.DIR"},
        {"A.DIR;1.OLD", "A.DIR;1.OLD"},
        {".DIR;1", ".DIR;1"},
        {"USER1:[SMITH.WORK]", "USER1:[SMITH.WORK]"},
        {"", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.path);
        PathResult r = DirName(SYS_VMS, c.path);
        EXPECT_EQ(r.out, c.expected);
        EXPECT_EQ(r.result, 1);  // whether or not an ending was cut off
    }
}

TEST(VmsPaths, RootIsASingleBracketedLevel) {
    struct Case {
        const char *path;
        int expected;
    } cases[] = {
        {"USER1:[SMITH]", 1}, {"[000000]", 1}, {"[]", 1},        {"USER1:[SMITH.WORK]", 0},
        {"[.WORK]", 0},       {"[SMITH", 1},   {"SYS$LOGIN", 0}, {"", 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(ZRSYSIsRoot(SYS_VMS, c.path), c.expected);
    }
}

TEST(VmsPaths, TestsAnswerAlikeForEveryVmsId) {
    struct Case {
        const char *what;
        int(ZRSYSCALL *test)(SysId, const char *);
        const char *text;
        int expected;
    } cases[] = {
        {"= is the wildcard", ZRSYSIsWild, "A=B", '='},
        {"* is not", ZRSYSIsWild, "FOO*.TXT", 0},
        {"% is not", ZRSYSIsWild, "FOO%.TXT", 0},
        {"empty name is not wild", ZRSYSIsWild, "", 0},
        {"- is the parent", ZRSYSIsDirUp, "-", 1},
        {"two hyphens are not", ZRSYSIsDirUp, "--", 0},
        {"bracketed hyphen is not", ZRSYSIsDirUp, "[-]", 0},
        {"dot dot is not", ZRSYSIsDirUp, "..", 0},
        {"empty name is not", ZRSYSIsDirUp, "", 0},
    };
    for (SysId id : kVmsIds) {
        SCOPED_TRACE(id);
        for (const Case &c : cases) {
            SCOPED_TRACE(c.what);
            EXPECT_EQ(c.test(id, c.text), c.expected);
        }
        EXPECT_EQ(ZRSYSIsCase(id), 0);
        PathResult cat = CatTail(id, "USER1:[SMITH]", "WORK.DIR;1");
        EXPECT_EQ(cat.out, "WORK.DIR;1");  // the name alone replaces the path
        EXPECT_EQ(cat.result, 1);
        PathResult cut = CutTail(id, "USER1:[SMITH.WORK]");
        EXPECT_EQ(cut.out, "USER1:[SMITH.WORK]");
        EXPECT_EQ(cut.result, 1);
        EXPECT_EQ(ClipName(id, "USER1:[SMITH.WORK.TEST]").out, "[...TEST]");
        EXPECT_EQ(DirName(id, "WORK.DIR;1").out, "WORK");
    }
}

// The lines real servers send beside the classic ones: sizes in units of
// 1024, a date without its time of day, and a long name's columns on a line
// that starts in column 0. Each is an entry of the parser and of the shape
// test, and a continuation line is no entry but one of the host's lines.
TEST(VmsListing, RealWorldLinesAreEntriesOfTheParserAndTheShape) {
    const struct {
        const char *what;
        std::string line;
        const char *shape;
    } cases[] = {
        {"KB after the date", "NOTES.TXT;3      19-NOV-2001 21:41       2KB  [SYSTEM]  (RWED,RWED,RE,)", "entry"},
        {"MB before the date", "IMAGE.ISO;1                1.5MB  14-JAN-1995 08:30:00  [SMITH]  (RWED,RWED,RE,)",
         "entry"},
        {"no time of day", "OLD.LOG;1                  3  14-JAN-1995  [SMITH]  (RWED,RWED,RE,)", "entry"},
        {"name alone", "SESSION_RECORDING_OF_THE_CLIENT.LOG;1", "entry"},
        {"continuation in column 0", "170774/170775     24-APR-2003 08:16:15  [FTP_CLIENT,SCOT]  (RWED,RWED,RE,)",
         "extra"},
        {"continuation after spaces", "                 40  13-JAN-1995 09:00:00  [SMITH]  (RWED,RWED,RE,)", "extra"},
        {"a word that is no column", "NOTES.TXT;3  2  14-JAN-1995 08:30:00  [SMITH]  (RWED,RWED,RE,)  X", "no"},
        {"no date", "NOTES.TXT;3  2  [SMITH]  (RWED,RWED,RE,)", "no"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(ShapeOf(SYS_VMS, c.line), c.shape) << c.what;
        if (std::string(c.shape) == "entry") ExpectShapeTakesEveryEntry(SYS_VMS, c.line + "\r\n", c.what);
    }
}

// A continuation line in column 0 once gave neither entry nor columns: it
// is kept with the long name before it, and only there.
TEST(VmsListing, ContinuationInColumnZeroStaysWithItsName) {
    const std::string text =
        "SESSION_RECORDING_OF_THE_CLIENT.LOG;1\r\n"
        "170774/170775     24-APR-2003 08:16:15  [FTP_CLIENT,SCOT]  (RWED,RWED,RE,)\r\n"
        "LOGIN.COM;3                1  12-JAN-1995 10:11:12  [SMITH]  (RWED,RWED,RE,)\r\n"
        "170774/170775     24-APR-2003 08:16:15  [FTP_CLIENT,SCOT]  (RWED,RWED,RE,)\r\n";
    EXPECT_EQ(Summary(ParseListing(SYS_VMS, text)), "f [SESSION_RECORDING_OF_THE_CLIENT.LOG;1] | f [LOGIN.COM;3]");
}

}  // namespace
