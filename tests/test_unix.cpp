// Unix hosts: the slash path rules, the handler's operations and the
// long-listing parser.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "frame/sys.h"
#include "hosts/slash.h"
#include "support.h"

using namespace zrsys;  // the library's internals

namespace {

TEST(SlashRules, CatTailAlwaysWritesASeparator) {
    struct Case {
        const char *path;
        const char *name;
        const char *expected;
    };
    const Case cases[] = {
        {"/home/user", "docs", "/home/user/docs"},
        {"/", "etc", "//etc"},
        {"", "a", "/a"},
        {"/home/", "", "/home//"},
    };
    for (const Case &c : cases) {
        std::vector<char> buf(64, '\x7f');
        std::strcpy(buf.data(), c.path);
        int r = SysSlashCatTail(buf.data(), c.name);
        EXPECT_STREQ(buf.data(), c.expected) << c.path << " + " << c.name;
        EXPECT_EQ(r, static_cast<int>(std::strlen(c.expected))) << c.path << " + " << c.name;
    }
}

TEST(SlashRules, CutTailTakesTheTextAfterTheLastSlash) {
    struct Case {
        const char *path;
        const char *expected;
    };
    const Case cases[] = {
        {"/home/user/docs", "docs"}, {"/home/user/", ""}, {"/", ""}, {"docs", "docs"}, {"", ""},
    };
    for (const Case &c : cases) {
        std::vector<char> buf(64, '\x7f');
        int r = SysSlashCutTail(c.path, buf.data());
        EXPECT_STREQ(buf.data(), c.expected) << c.path;
        EXPECT_EQ(r, static_cast<int>(std::strlen(c.expected))) << c.path;
    }
}

TEST(SlashRules, ClipNameKeepsTheLastComponentBehindAnEllipsis) {
    struct Case {
        const char *path;
        const char *expected;
    };
    // clang-format off
    const Case cases[] = {
        {"/home/user/docs", "/.../docs"}, {"/docs", "/.../docs"}, {"docs", "/...docs"},
        {"/", "/.../"},                   {"", "/..."},           {"/home/user/", "/.../"},
    };
    // clang-format on
    for (const Case &c : cases) {
        std::vector<char> buf(64, '\x7f');
        SysSlashClipName(c.path, buf.data(), static_cast<int>(std::strlen(c.path)));
        EXPECT_STREQ(buf.data(), c.expected) << c.path;
    }
}

TEST(SlashRules, ClipNameNeverScansBeyondThePath) {
    // A length past the terminator is taken as the path's length.
    std::vector<char> buf(64, '\x7f');
    SysSlashClipName("/a/b", buf.data(), 1000);
    EXPECT_STREQ(buf.data(), "/.../b");
}

struct LineCase {
    const char *name;
    std::string line;
    bool entry;
    unsigned type;
    uint64_t size;
    const char *date;
    const char *entryName;
};

const uint64_t kNone = UINT64_MAX;

TEST(UnixListing, LinesReadByTheShapeOfTheirDate) {
    // clang-format off
    const LineCase cases[] = {
        {"plain file", "-rw-r--r--   1 owner    group        1234 Jan 12 10:00 notes.txt", true, SYS_TYPE_FILE,
         1234, "Jan 12 10:00", "notes.txt"},
        {"directory with a year", "drwxr-xr-x   2 owner    group         512 Dec  3  1996 bin", true, SYS_TYPE_DIR,
         512, "Dec  3  1996", "bin"},
        {"link with arrow and target", "lrwxrwxrwx   1 owner    group          11 Feb  1 09:15 lib -> usr/lib", true,
         SYS_TYPE_LINK, 11, "Feb  1 09:15", "lib -> usr/lib"},
        {"upper-case type letters", "D--------- 1 o g 5 Jan 12 10:00 d", true, SYS_TYPE_DIR, 5, "Jan 12 10:00", "d"},
        {"device file", "crw-rw-rw-   1 root     sys      13,  12 Oct  7  1996 tty0", true, SYS_TYPE_FILE, 12,
         "Oct  7  1996", "tty0"},
        {"inode and placeholder date", "  812 -rw-r--r--   1 owner    group    77 xx-xxx-xx old.dat", true,
         SYS_TYPE_FILE, 77, "xx-xxx-xx", "old.dat"},
        {"placeholder at the end of the line", "-rw-r--r-- 1 o g 77 xx-xxx-xx", true, SYS_TYPE_FILE, 77, "xx-xxx-xx",
         ""},
        {"placeholder before a month date in the name", "-rw-r--r-- 1 o g 77 xx-xxx-xx Jan 12 10:00 x", true,
         SYS_TYPE_FILE, 77, "xx-xxx-xx", "Jan 12 10:00 x"},
        {"name with spaces kept whole", "-rw-r--r-- 1 o g 9 Apr  2 18:05 meeting  notes .txt", true, SYS_TYPE_FILE,
         9, "Apr  2 18:05", "meeting  notes .txt"},
        {"tabs separate the parts of a date", "-rw-r--r-- 1 o g 9 Jan\t12\t10:00\tnotes", true, SYS_TYPE_FILE, 9,
         "Jan\t12\t10:00", "notes"},
        {"bytes above 127 in the name", "-rw-r--r-- 1 o g 9 Jan 12 10:00 \xc3\xa9t\xc3\xa9", true, SYS_TYPE_FILE, 9,
         "Jan 12 10:00", "\xc3\xa9t\xc3\xa9"},
        {"owner with a capital", "-rw-r--r--   1 Mary     Staff       1234 Jan 12 10:00 notes.txt", true,
         SYS_TYPE_FILE, 1234, "Jan 12 10:00", "notes.txt"},
        // Regression: a short owner or group beginning with a month's capital
        // was read as a date ("Sam 5 Jan 12") and the entry got a wrong size,
        // date and name.
        {"short group with a month capital does not hide the date", "-rw-r--r--   1 Nat Sam 5 Jan 12 10:00 a",
         true, SYS_TYPE_FILE, 5, "Jan 12 10:00", "a"},
        {"short owner with a month capital does not hide the date", "-rw-r--r-- 1 Dev 42 Mar  3  2001 b",
         true, SYS_TYPE_FILE, 42, "Mar  3  2001", "b"},
        {"two spaces before the date", "-rw-r--r-- 1 o g 1234  Jan 12 10:00 gap", true, SYS_TYPE_FILE, kNone,
         "Jan 12 10:00", "gap"},
        {"size of 2^32 and more", "-rw-r--r-- 1 o g 5368709120 Sep 30 23:59 disk.img", true, SYS_TYPE_FILE,
         5368709120u, "Sep 30 23:59", "disk.img"},
        {"size of 2^31", "-rw-r--r-- 1 o g 2147483648 Sep 30 23:59 big", true, SYS_TYPE_FILE, 2147483648u,
         "Sep 30 23:59", "big"},
        {"size of nineteen digits", "-rw-r--r-- 1 o g 9999999999999999999 Sep 30 23:59 big", true, SYS_TYPE_FILE,
         9999999999999999999u, "Sep 30 23:59", "big"},
        {"size of twenty digits saturates", "-rw-r--r-- 1 o g 99999999999999999999 Sep 30 23:59 big", true,
         SYS_TYPE_FILE, kNone, "Sep 30 23:59", "big"},
        {"size with a unit letter is none", "-rw-r--r-- 1 o g 12K Sep 30 23:59 big", true, SYS_TYPE_FILE, kNone,
         "Sep 30 23:59", "big"},
        {"date of thirteen characters", "-rw-r--r-- 1 o g 7 Sept  1  2001 x", true, SYS_TYPE_FILE, 7,
         "Sept  1  2001", "x"},
        {"date and one space end the line", "-rw-r--r-- 1 o g 9 Jan 12 10:00 ", true, SYS_TYPE_FILE, 9,
         "Jan 12 10:00", ""},
        {"single dot is an entry", "drwxr-xr-x 2 o g 512 Jan 12 10:00 .", true, SYS_TYPE_DIR, 512, "Jan 12 10:00",
         "."},
        {"two dots are not", "drwxr-xr-x 2 o g 512 Jan 12 10:00 ..", false, 0, 0, "", ""},
        {"header line", "total 24", false, 0, 0, "", ""},
        {"month written in full", "-rw-r--r-- 1 o g 1234 January 12 10:00 notes.txt", false, 0, 0, "", ""},
        {"month word with upper-case fourth letter", "-rw-r--r-- 1 o g 1234 JanU 12 10:00 x", false, 0, 0, "", ""},
        {"month word with a digit fourth", "-rw-r--r-- 1 o g 1234 Jan1 12 10:00 x", false, 0, 0, "", ""},
        // Dutch and Swedish write the month in lower case; the line is no
        // longer dropped.
        {"lower-case month", "-rw-r--r-- 1 o g 1234 jan 12 10:00 x", true, SYS_TYPE_FILE, 1234, "jan 12 10:00",
         "x"},
        {"date with nothing after it", "-rw-r--r-- 1 o g 1234 Jan 12 10:00", false, 0, 0, "", ""},
    };
    // clang-format on
    for (const LineCase &c : cases) {
        std::vector<Entry> entries = ParseListing(SYS_UNIX, c.line + "\n");
        if (!c.entry) {
            EXPECT_TRUE(entries.empty()) << c.name;
            continue;
        }
        ASSERT_EQ(entries.size(), 1u) << c.name;
        const Entry &e = entries[0];
        EXPECT_EQ(e.type, c.type) << c.name;
        EXPECT_EQ(e.size64, c.size) << c.name;
        EXPECT_EQ(e.size, c.size > UINT32_MAX ? UINT32_MAX : c.size) << c.name;
        EXPECT_EQ(e.date, c.date) << c.name;
        EXPECT_EQ(e.fullName, c.entryName) << c.name;
        // A line with a name is one of the host's: identification takes it.
        if (!e.fullName.empty()) {
            EXPECT_EQ(ShapeOf(SYS_UNIX, c.line), "entry") << c.name;
        }
    }
}

TEST(UnixListing, RawLineBeginsAtThePermissionField) {
    std::vector<Entry> entries = ParseListing(SYS_UNIX, "  812 -rw-r--r-- 1 o g 77 xx-xxx-xx old.dat\r\n");
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].line, "-rw-r--r-- 1 o g 77 xx-xxx-xx old.dat");
}

// A real server shows the placeholder text inside a file name; the month
// date before it is the line's date.
TEST(UnixListing, RegressionPlaceholderInANameDoesNotReplaceTheDate) {
    struct Case {
        const char *name;
        const char *line;
        const char *date;
        uint64_t size;
        const char *entryName;
    };
    const Case cases[] = {
        {"time form", "-rw-r--r-- 1 o g 2048 Jun  1 12:00 backup xx-xxx-xx.tar", "Jun  1 12:00", 2048,
         "backup xx-xxx-xx.tar"},
        {"year form", "-rw-r--r-- 1 o g 2048 Jun  1  1996 xx-xxx-xx", "Jun  1  1996", 2048, "xx-xxx-xx"},
    };
    for (const Case &c : cases) {
        std::vector<Entry> entries = ParseListing(SYS_UNIX, std::string(c.line) + "\n");
        ASSERT_EQ(entries.size(), 1u) << c.name;
        EXPECT_EQ(entries[0].date, c.date) << c.name;
        EXPECT_EQ(entries[0].size64, c.size) << c.name;
        EXPECT_EQ(entries[0].name, c.entryName) << c.name;
    }
}

// The /bin/dls form: a name, the size ending at the 23rd column ('-' or
// '=' for a directory, whose name ends in '/'), a description that is no
// part of the name. A name too long for its column stands alone, its size
// on the next line. The real lines are a server's as a peer client records
// them.
TEST(UnixListing, DlsLinesByTheirColumns) {
    struct Case {
        const char *what;
        std::string text;
        bool entry;
        unsigned type;
        uint64_t size;
        const char *entryName;
        const char *line;  // the raw line copied out
    };
    // clang-format off
    const Case cases[] = {
        {"file with a description", "README              763  Information about this server", true, SYS_TYPE_FILE,
         763, "README", "README              763  Information about this server"},
        {"directory with '-' for its size", "bin/                  -  ", true, SYS_TYPE_DIR, 0, "bin",
         "bin/                  -  "},
        {"directory with '=' and a description", "pub/                  =  Public area", true, SYS_TYPE_DIR, 0,
         "pub", "pub/                  =  Public area"},
        {"empty file", "ls-lR                 0  ", true, SYS_TYPE_FILE, 0, "ls-lR", "ls-lR                 0  "},
        {"link named with its target", "morgan               14  -> ../real/morgan", true, SYS_TYPE_LINK, 14,
         "morgan -> ../real/morgan", "morgan               14  -> ../real/morgan"},
        {"long name alone, its size on the next line", "TIMIT.mostlikely.Z\r\n                  79215  ", true,
         SYS_TYPE_FILE, 79215, "TIMIT.mostlikely.Z", "TIMIT.mostlikely.Z"},
        {"the directory's own line", "./                    -  ", true, SYS_TYPE_DIR, 0, ".",
         "./                    -  "},
        {"the parent's line", "../                   -  ", false, 0, 0, "", ""},
        {"size line without its name", "                  79215  ", false, 0, 0, "", ""},
        {"long name without a size line", "TIMIT.mostlikely.Z\r\ntotal 24", false, 0, 0, "", ""},
        {"a NUL ends the text before the size line", std::string("TIMIT.mostlikely.Z") + '\0' + "                  79215  ",
         false, 0, 0, "", ""},
        {"'-' for the size of a file", "README                -  ", false, 0, 0, "", ""},
        {"size ending a column late", "README               763  Information", false, 0, 0, "", ""},
        {"one space before the description", "README              763 Information", false, 0, 0, "", ""},
        {"two words before the size", "READ ME             763  Information", false, 0, 0, "", ""},
        // Regression: a DOS line whose size ends at that column was read as
        // a dls line, its date taken for a description.
        {"DOS line with its size in the column", "AUTOEXEC.BAT        512  04-12-97  08:15", false, 0, 0, "", ""},
    };
    // clang-format on
    for (const Case &c : cases) {
        std::vector<Entry> entries = ParseListing(SYS_UNIX, c.text + "\r\n");
        if (!c.entry) {
            EXPECT_TRUE(entries.empty()) << c.what;
            continue;
        }
        ASSERT_EQ(entries.size(), 1u) << c.what;
        EXPECT_EQ(entries[0].type, c.type) << c.what;
        EXPECT_EQ(entries[0].size64, c.size) << c.what;
        EXPECT_EQ(entries[0].date, "") << c.what;
        EXPECT_EQ(entries[0].fullName, c.entryName) << c.what;
        EXPECT_EQ(entries[0].line, c.line) << c.what;
    }
}

// A long name's two lines read as one entry among the others, and ls -l
// lines beside them as ever.
TEST(UnixListing, DlsListingWithALongName) {
    const std::string text =
        "bin/                  -  \r\nTIMIT.mostlikely.Z\r\n                  79215  \r\n"
        "README              763  Information about this server\r\n"
        "-rw-r--r--   1 owner    group        1234 Jan 12 10:00 notes.txt\r\n";
    ExpectEntries(ParseListing(SYS_UNIX, text), {{"bin", SYS_TYPE_DIR},
                                                 {"TIMIT.mostlikely.Z", SYS_TYPE_FILE, 79215},
                                                 {"README", SYS_TYPE_FILE, 763},
                                                 {"notes.txt", SYS_TYPE_FILE, 1234, "Jan 12 10:00"}});
    ExpectEveryCutReadsWithin(SYS_UNIX, text);
}

TEST(UnixListing, LineEndsOfEveryKind) {
    const std::string a = "-rw-r--r-- 1 o g 1 Jan 12 10:00 a";
    const std::string b = "-rw-r--r-- 1 o g 2 Jan 12 10:00 b";
    const std::string c = "-rw-r--r-- 1 o g 3 Jan 12 10:00 c";
    const char *ends[] = {"\r\n", "\n", "\r", "\r\r\n\n\r\n"};
    for (const char *nl : ends) {
        std::vector<Entry> entries = ParseListing(SYS_UNIX, "total 3" + (nl + a) + nl + b + nl + c);
        ASSERT_EQ(entries.size(), 3u) << "line end of " << std::strlen(nl) << " characters";
        EXPECT_EQ(entries[0].name, "a");
        EXPECT_EQ(entries[1].name, "b");
        EXPECT_EQ(entries[2].name, "c");
    }
}

TEST(UnixListing, NulEndsTheListingText) {
    std::string text = "-rw-r--r-- 1 o g 1 Jan 12 10:00 a\n";
    text += '\0';
    text += "-rw-r--r-- 1 o g 2 Jan 12 10:00 b\n";
    std::vector<Entry> entries = ParseListing(SYS_UNIX, text);
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].name, "a");
}

TEST(UnixListing, TextEndStopsEveryScan) {
    // The text is not terminated: each cut must be read without looking
    // past its end (the address sanitizer watches).
    const std::string line = "  812 -rw-r--r--   1 owner group 1234 Jan 12 10:00 notes.txt";
    for (size_t cut = 0; cut <= line.size(); ++cut) {
        std::vector<Entry> entries = ParseListing(SYS_UNIX, line.substr(0, cut));
        if (cut >= line.size() - std::strlen("notes.txt")) {
            ASSERT_EQ(entries.size(), 1u) << cut;
            EXPECT_EQ(entries[0].name, line.substr(line.size() - 9, cut - (line.size() - 9)));
        } else {
            EXPECT_TRUE(entries.empty()) << cut;
        }
    }
}

TEST(UnixListing, WholeSampleListing) {
    std::vector<Entry> entries = ParseListing(SYS_UNIX, ReadSample("unix.txt"));
    const std::vector<Want> want = {
        {".", SYS_TYPE_DIR, 512, "Mar 14 09:21"},
        {"README", SYS_TYPE_FILE, 10342, "Mar 14 09:20"},
        {"bin", SYS_TYPE_DIR, 512, "Nov 28  1996"},
        {"lib -> usr/lib", SYS_TYPE_LINK, 11, "Feb  1 09:15"},
        {"gnu-tools.tar.gz", SYS_TYPE_FILE, 4831202, "Dec 30  1996"},
        {"meeting notes.txt", SYS_TYPE_FILE, 77, "Apr  2 18:05"},
        {"disk.img", SYS_TYPE_FILE, 5368709120u, "Sep 30 23:59"},
        {"tty0", SYS_TYPE_FILE, 12, "Oct  7  1996"},
        {"backup xx-xxx-xx.tar", SYS_TYPE_FILE, 2048, "Jun  1 12:00"},
        {"unknown.date", SYS_TYPE_FILE, 640, "xx-xxx-xx"},
        {"with-inode.txt", SYS_TYPE_FILE, 1200, "Aug 19  1996"},
    };
    ExpectEntries(entries, want);
    ExpectShapeTakesEveryEntry(SYS_UNIX, ReadSample("unix.txt"));
}

// Lines real servers send, which the parser reads: identification takes
// them for Unix lines, as it takes the parser's every entry.
TEST(UnixShape, LinesOfRealServers) {
    // clang-format off
    const struct {
        const char *what;
        const char *line;
        const char *shape;
    } cases[] = {
        {"acl mark", "-rw-r--r--+  1 owner group 1234 Jan 12 10:00 notes.txt", "entry"},
        {"link count glued to an acl mark", "drwxr-x---+1464 chrism chrism 41472 Feb 21 18:19 incoming", "entry"},
        {"link count glued to the permissions", "drwxr-xr-x1464 chrism chrism 41472 Feb 21 18:19 incoming", "entry"},
        {"device", "crw-r----- 1 root kmem 0, 27 Jan 30 11:42 kmem", "entry"},
        {"device numbers in one word", "brw-rw---- 1 root disk 8,1 Jan 30 11:42 sda1", "entry"},
        {"group of two words", "drwx------ 4 maxm Domain Users 512 Oct 2 10:59 .metadata", "entry"},
        {"type letter a", "arw-rw-rw-   1 owner group 77 Jan 12 10:00 a.dat", "entry"},
        {"type letter f", "frw-r--r--   1 owner group 77 Jan 12 10:00 f.dat", "entry"},
        {"mandatory locking letter", "-rw-r-lr--   1 owner group 77 Jan 12 10:00 locked", "entry"},
        {"short permissions", "-rw-r--r 1 owner group 77 Jan 12 10:00 short", "entry"},
        {"Russian date", "-rw-r--r-- 1 owner group 77 \xd0\xb4\xd0\xb5\xd0\xba  3  2003 old", "entry"},
        {"German date", "-rw-r--r-- 1 owner group 77 M\xc3\xa4r 12 10:00 x", "entry"},
        {"dls file", "README              763  Information about this server", "entry"},
        {"dls directory", "bin/                  -  ", "entry"},
        {"dls link", "morgan               14  -> ../real/morgan", "entry"},
        {"dls size line of a long name", "                  79215  ", "extra"},
        {"dls parent", "../                   -  ", "extra"},
        {"dls long name alone", "TIMIT.mostlikely.Z", "no"},
        {"DOS line in dls columns", "AUTOEXEC.BAT        512  04-12-97  08:15", "no"},
        {"total", "total 24", "extra"},
        {"the parent", "drwxr-xr-x 2 o g 512 Jan 12 10:00 ..", "extra"},
        {"a date that cannot be", "-rw-r--r-- 1 o g 5 Jan 32 10:00 x", "no"},
        {"a word of prose first", "hello 1 o g 5 Jan 12 10:00 x", "no"},
        {"no link count", "-rw-r--r-- o g 5 Jan 12 10:00 x", "no"},
        {"no name", "-rw-r--r-- 1 o g 5 Jan 12 10:00 ", "no"},
    };
    // clang-format on
    for (const auto &c : cases) {
        EXPECT_EQ(ShapeOf(SYS_UNIX, c.line), c.shape) << c.what;
        if (std::string(c.shape) == "entry") {
            EXPECT_EQ(ParseListing(SYS_UNIX, c.line).size(), 1u) << c.what;
        }
    }
}

TEST(UnixHandler, SunOsVariantAndNameLists) {
    const std::string text = "drwxr-xr-x 2 o g 512 Dec  3  1996 bin\n";
    std::vector<Entry> sun = ParseListing(SYS_UNIX_SUNOS, text);
    ASSERT_EQ(sun.size(), 1u);
    EXPECT_EQ(sun[0].name, "bin");
    EXPECT_EQ(sun[0].type, SYS_TYPE_DIR);

    std::vector<Entry> names = ParseListing(SYS_UNIX, "bin\r\nnotes.txt\r\n", true);
    ASSERT_EQ(names.size(), 2u);
    EXPECT_EQ(names[1].name, "notes.txt");
    EXPECT_EQ(names[1].type, SYS_TYPE_UNKNOWN);

    EXPECT_TRUE(ParseListing(SYS_UNIX, "").empty());
}

TEST(UnixHandler, PathOperationsUseTheSlashRules) {
    for (SysId id : {SYS_UNIX, SYS_UNIX_SUNOS}) {
        PathResult cat = CatTail(id, "/home/user", "docs");
        EXPECT_EQ(cat.out, "/home/user/docs");
        EXPECT_EQ(cat.result, 15);
        PathResult cut = CutTail(id, "/home/user/docs");
        EXPECT_EQ(cut.out, "docs");
        EXPECT_EQ(cut.result, 4);
        PathResult clip = ClipName(id, "/home/user/docs");
        EXPECT_EQ(clip.out, "/.../docs");
        EXPECT_EQ(clip.result, 1);
        PathResult dir = DirName(id, "/home/user");
        EXPECT_EQ(dir.out, "/home/user");
        EXPECT_EQ(dir.result, 1);
    }
}

TEST(UnixHandler, NameTests) {
    struct Case {
        const char *text;
        int dirUp, root, wild;
    };
    // clang-format off
    const Case cases[] = {
        {"..", 1, 0, 0}, {".", 0, 0, 0},   {"../", 0, 0, 0},  {"/", 0, 1, 0},    {"//", 0, 0, 0},
        {"", 0, 0, 0},   {"*", 0, 0, 0},   {".*", 0, 0, 0},   {"*.", 0, 0, 0},   {"*.c", 0, 0, 1},
        {"a*", 0, 0, 1}, {"**", 0, 0, 1},  {"?", 0, 0, 0},    {"/*", 0, 0, 1},
    };
    // clang-format on
    for (const Case &c : cases) {
        EXPECT_EQ(ZRSYSIsDirUp(SYS_UNIX, c.text), c.dirUp) << "'" << c.text << "'";
        EXPECT_EQ(ZRSYSIsRoot(SYS_UNIX, c.text), c.root) << "'" << c.text << "'";
        EXPECT_EQ(ZRSYSIsWild(SYS_UNIX, c.text), c.wild) << "'" << c.text << "'";
    }
    EXPECT_EQ(ZRSYSIsCase(SYS_UNIX), 1);
    EXPECT_EQ(ZRSYSIsCase(SYS_UNIX_SUNOS), 1);
    EXPECT_EQ(SysDispatch(SYS_UNIX, 0, static_cast<SysOp>(11), nullptr, nullptr, 0), 0);
}

}  // namespace
