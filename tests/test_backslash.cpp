// The backslash path rules, through the handlers of every host that uses
// them: DOS/Windows and PC/TCP, Windows NT in both listing styles, OS/2.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "frame/sys.h"
#include "hosts/backslash.h"
#include "support.h"

using namespace zrsys;  // the library's internals

namespace {

// clang-format off
const SysId kBackslashHosts[] = {SYS_WINDOWS, SYS_WINDOWS_PCTCP, SYS_WINDOWS_NT, SYS_NT_DOSSTYLE,
                                 SYS_NT_TARVOLLEN32, SYS_OS2};
// clang-format on

struct PathCase {
    // The path given to the handler, with backslashes doubled for C++ only, so "C:\\DOS" is six
    // characters.
    const char *in;
    const char *out;
    // Cutting a tail gives the length of the text in out, so README.TXT gives 10 and an empty tail
    // 0. Clipping gives 1 in every row, however long the text is.
    int result;
};

// The result is the length of the joined path: 6 for C:\DOS, 1 for the separator and 10 for
// README.TXT make 17. The separator goes in even after an empty path or one that ends in a
// backslash, and it is a backslash even where the path uses slashes.
TEST(BackslashRules, CatTailAlwaysAddsOneSeparator) {
    struct Case {
        const char *path, *name, *out;
        int result;
    };
    const Case cases[] = {
        {"C:\\DOS", "README.TXT", "C:\\DOS\\README.TXT", 17},
        {"C:\\", "DOS", "C:\\\\DOS", 7},  // the root's backslash is doubled
        {"", "DOS", "\\DOS", 4},
        {"C:/x", "y", "C:/x\\y", 6},
    };
    for (SysId id : kBackslashHosts) {
        for (const Case &c : cases) {
            PathResult r = CatTail(id, c.path, c.name);
            EXPECT_EQ(r.out, c.out) << id << ": " << c.path << " + " << c.name;
            EXPECT_EQ(r.result, c.result) << id << ": " << c.path << " + " << c.name;
        }
    }
}

// The last separator of the three kinds wins, so C:README.TXT is cut at its colon. A path that
// ends in a separator has an empty tail and gives 0, while a path with none is its own tail.
TEST(BackslashRules, CutTailTakesTheTextAfterTheLastBackslashSlashOrColon) {
    const PathCase cases[] = {
        {"C:\\DOS\\README.TXT", "README.TXT", 10},
        {"C:README.TXT", "README.TXT", 10},
        {"D:/x/y", "y", 1},
        {"\\README", "README", 6},
        {"README.TXT", "README.TXT", 10},
        {"C:\\DOS\\", "", 0},
        {"", "", 0},
    };
    for (SysId id : kBackslashHosts) {
        for (const PathCase &c : cases) {
            PathResult r = CutTail(id, c.in);
            EXPECT_EQ(r.out, c.out) << id << ": " << c.in;
            EXPECT_EQ(r.result, c.result) << id << ": " << c.in;
        }
    }
}

// A colon as second character makes a drive, which is kept before \... and the tail. The tail
// brings the separator it was found at: D:/x/y ends in /y, and in C:FOO the drive's colon is that
// separator too, so it comes out twice.
TEST(BackslashRules, ClipNameKeepsTheDriveAndTheTailWithItsSeparator) {
    const PathCase cases[] = {
        {"C:\\DOS\\BIN", "C:\\...\\BIN", 1},
        {"\\USERS\\JOE", "\\...\\JOE", 1},
        {"C:\\", "C:\\...\\", 1},
        {"C:\\DOS\\", "C:\\...\\", 1},
        {"D:/x/y", "D:\\.../y", 1},
        {"FOO", "\\...FOO", 1},
        {"C:FOO", "C:\\...:FOO", 1},
        {"C", "\\...C", 1},
        {"", "\\...", 1},
    };
    for (SysId id : kBackslashHosts) {
        for (const PathCase &c : cases) {
            PathResult r = ClipName(id, c.in);
            EXPECT_EQ(r.out, c.out) << id << ": " << c.in;
            EXPECT_EQ(r.result, c.result) << id << ": " << c.in;
        }
    }
}

// An empty path has no second character: the drive test must not read past
// its terminator. The one-byte heap block lets the sanitizer see such a read.
TEST(BackslashRules, ClipNameOfAnEmptyPathReadsNothingPastItsEnd) {
    std::unique_ptr<char[]> empty(new char[1]{'\0'});
    char out[16];
    // Called directly, the function gives 4, the length of \... itself; the same empty path
    // through ClipName gives 1.
    EXPECT_EQ(SysBackslashClipName(empty.get(), out, 0), 4);
    EXPECT_STREQ(out, "\\...");
    // The root test gets the same one-byte block, so a look at a second character would leave the
    // allocation here too.
    EXPECT_EQ(SysBackslashIsRoot(empty.get()), 0);
}

TEST(BackslashRules, TestsAndDirName) {
    struct Case {
        const char *text;
        int dirUp, root, wild;
    };
    // clang-format off
    const Case cases[] = {
        {"..", 1, 0, 0},         {".", 0, 0, 0},         {"...", 0, 0, 0},
        {"a..", 0, 0, 0},        {"..\\", 0, 0, 0},      {"", 0, 0, 0},
        {"C:\\", 0, 1, 0},       {"c:/", 0, 1, 0},       {"1:\\", 0, 1, 0},
        {"\\", 0, 1, 0},         {"/", 0, 1, 0},         {"C:", 0, 0, 0},
        {"C:\\DOS", 0, 0, 0},    {"\\\\", 0, 0, 0},      {"*.TXT", 0, 0, 1},
        {"*", 0, 0, 1},          {"*.*", 0, 0, 1},       {"A?B", 0, 0, 0},
    };
    // clang-format on
    for (SysId id : kBackslashHosts) {
        EXPECT_EQ(ZRSYSIsCase(id), 0) << id;
        for (const Case &c : cases) {
            EXPECT_EQ(ZRSYSIsDirUp(id, c.text), c.dirUp) << id << ": " << c.text;
            EXPECT_EQ(ZRSYSIsRoot(id, c.text), c.root) << id << ": " << c.text;
            EXPECT_EQ(ZRSYSIsWild(id, c.text), c.wild) << id << ": " << c.text;
        }
        PathResult r = DirName(id, "C:\\DOS\\BIN");
        EXPECT_EQ(r.out, "C:\\DOS\\BIN") << id;
        EXPECT_EQ(r.result, 1) << id;
    }
}

// 11 and -1 lie on either side of the operation numbers. Both must give 0 and leave the output
// buffer as it was, here an empty string.
TEST(PcHosts, OperationsOutsideTheTableGiveZero) {
    for (SysId id : {SYS_WINDOWS, SYS_WINDOWS_NT, SYS_OS2, SYS_NETWARE}) {
        char text[] = "C:\\";
        char out[16] = "";
        EXPECT_EQ(SysDispatch(id, 0, 11, text, out, 3), 0) << id;
        EXPECT_EQ(SysDispatch(id, 0, -1, text, out, 3), 0) << id;
        EXPECT_STREQ(out, "");
    }
}

// Name lists and added listing text take the same road on every PC host.
TEST(PcHosts, NameListsAndAddedTextAreHandled) {
    const struct {
        SysId id;
        const char *sample;
        // clang-format off
    } hosts[] = {
        {SYS_WINDOWS, "windows.txt"}, {SYS_WINDOWS_PCTCP, "pctcp.txt"}, {SYS_NT_DOSSTYLE, "ntdos.txt"},
        {SYS_WINDOWS_NT, "ntunix.txt"}, {SYS_OS2, "os2.txt"},          {SYS_NETWARE, "netware.txt"},
    };
    // clang-format on
    for (const auto &h : hosts) {
        // The blank line in the middle gives no entry, so three lines make two names, and B C
        // keeps its space because a name line is not split into words.
        std::vector<Entry> names = ParseListing(h.id, "A.TXT\r\n\r\nB C\r\n", true);
        ASSERT_EQ(names.size(), 2u) << h.id;
        EXPECT_EQ(names[1].name, "B C") << h.id;
        EXPECT_EQ(names[1].type, SYS_TYPE_UNKNOWN) << h.id;

        const std::string text = ReadSample(h.sample);
        std::vector<Entry> opened = ParseListing(h.id, text);
        // The lower bound matters: without it, two empty results would agree below and the
        // comparison would prove nothing.
        EXPECT_GE(opened.size(), 4u) << h.sample;
        // The listing is opened empty and gets the whole sample through the add call, so both ways
        // of giving text must end in the same entries.
        int list = ZRSYSListOpen(h.id, "", "", 0);
        EXPECT_EQ(ZRSYSListAdd(h.id, list, "", text.data(), static_cast<unsigned>(text.size())), 1) << h.id;
        // The entries are collected before the close, since the handle is no longer valid after
        // it.
        std::vector<Entry> added = ListEntries(list);
        ZRSYSListClose(list);
        // Equal sizes must be certain here, because the loop uses one index for both vectors.
        ASSERT_EQ(added.size(), opened.size()) << h.sample;
        for (size_t i = 0; i < added.size(); ++i) EXPECT_EQ(added[i].line, opened[i].line) << h.sample;
    }
}

}  // namespace
