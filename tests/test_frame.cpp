// The dispatcher and the exports around it, and the fallback host for
// systems the library does not know.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "frame/sys.h"
#include "support.h"
#include "zrftpsn.h"

using namespace zrsys;  // the library's internals

namespace {

TEST(Dispatch, AutoAndUnknownIdsReachNoHandler) {
    char path[16] = "/a";
    for (SysId id : {SYS_AUTO, 0, 99, 403, 2399, 2417, -1}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(SysDispatch(id, 0, SYSOP_ISCASE, nullptr, nullptr, 0), 0);
        EXPECT_EQ(SysDispatch(id, 0, SYSOP_ISROOT, path, nullptr, 0), 0);
        EXPECT_EQ(ZRSYSCatTail(id, path, "b"), 0);
        EXPECT_STREQ(path, "/a");
        EXPECT_EQ(ZRSYSIsRoot(id, "/"), 0);
        // Opening still gives a fresh, empty listing.
        int l = ZRSYSListOpen(id, "/", "a\r\nb\r\n", 6);
        ASSERT_NE(l, 0);
        EXPECT_TRUE(ListEntries(l).empty());
        EXPECT_EQ(ZRSYSListAdd(id, l, "/", "a\r\n", 3), 0);
        ZRSYSListClose(l);
        l = ZRSYSNameListOpen(id, "/", "a\r\n", 3);
        ASSERT_NE(l, 0);
        EXPECT_TRUE(ListEntries(l).empty());
        ZRSYSNameListClose(l);
    }
}

TEST(Dispatch, OpsAboveTheTableGiveZero) {
    char text[] = "x";
    EXPECT_EQ(SysDispatch(SYS_OTHER, 0, 11, text, text, 0), 0);
    EXPECT_EQ(SysDispatch(SYS_OTHER, 0, -1, text, text, 0), 0);
}

TEST(Exports, NullTextsAreTurnedAwayOrTakenAsEmpty) {
    char buf[16] = "keep";
    EXPECT_EQ(ZRSYSCatTail(SYS_OTHER, nullptr, "a"), 0);
    EXPECT_EQ(ZRSYSCatTail(SYS_OTHER, buf, nullptr), 0);
    EXPECT_EQ(ZRSYSCutTail(SYS_OTHER, nullptr, buf), 0);
    EXPECT_EQ(ZRSYSCutTail(SYS_OTHER, "/a", nullptr), 0);
    EXPECT_EQ(ZRSYSDirClipName(SYS_OTHER, nullptr, buf), 0);
    EXPECT_EQ(ZRSYSDirName(SYS_OTHER, "/a", nullptr), 0);
    EXPECT_EQ(ZRSYSIsRoot(SYS_OTHER, nullptr), 0);  // even where every path is the root
    EXPECT_EQ(ZRSYSIsDirUp(SYS_OTHER, nullptr), 0);
    EXPECT_EQ(ZRSYSIsWild(SYS_OTHER, nullptr), 0);
    EXPECT_STREQ(buf, "keep");

    int l = ZRSYSListOpen(SYS_OTHER, nullptr, nullptr, 50);
    ASSERT_NE(l, 0);
    EXPECT_TRUE(ListEntries(l).empty());
    EXPECT_EQ(ZRSYSListAdd(SYS_OTHER, l, nullptr, nullptr, 50), 1);
    EXPECT_TRUE(ListEntries(l).empty());
    ZRSYSListClose(l);
    l = ZRSYSNameListOpen(SYS_OTHER, nullptr, nullptr, 7);
    ASSERT_NE(l, 0);
    EXPECT_TRUE(ListEntries(l).empty());
    ZRSYSNameListClose(l);
}

// The listing text is read only up to its length, with no terminator.
TEST(Exports, ListingTextIsReadOnlyToItsLength) {
    const char text[] = "one\r\ntwo\r\nthree";
    std::vector<Entry> got = ParseListing(SYS_OTHER, std::string(text, 7));
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].line, "one");
    EXPECT_EQ(got[1].line, "tw");
}

struct OtherCase {
    const char *label;
    std::string text;
    std::vector<std::string> lines;
};

TEST(OtherHost, EveryLineBecomesANamelessEntry) {
    const OtherCase cases[] = {
        {"whole_listing",
         "total 2\r\ndrwx 2 u 512 x\r\n-rw 1 u 12 y\r\n",
         {"total 2", "drwx 2 u 512 x", "-rw 1 u 12 y"}},
        {"empty_text", "", {}},
        {"one_line_no_terminator", "only", {"only"}},
        {"lf_endings", "a\nb\n", {"a", "b"}},
        {"cr_endings", "a\rb\r", {"a", "b"}},
        {"blank_lines_give_nothing", "a\r\n\r\n\n\nb", {"a", "b"}},
        {"spaces_line_kept", "   \r\nx", {"   ", "x"}},
        {"leading_terminator_gives_one_empty_entry", "\r\n\r\na", {"", "a"}},
        {"nul_ends_a_line", std::string("a\0b", 3), {"a", "b"}},
    };
    for (const OtherCase &c : cases) {
        SCOPED_TRACE(c.label);
        std::vector<Entry> got = ParseListing(SYS_OTHER, c.text);
        ASSERT_EQ(got.size(), c.lines.size());
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].line, c.lines[i]);
            EXPECT_EQ(got[i].name, "");
            EXPECT_EQ(got[i].type, SYS_TYPE_UNKNOWN);
            EXPECT_EQ(got[i].size, 0u);
            EXPECT_EQ(got[i].date, "");
        }
    }
}

TEST(OtherHost, LookupByTheEmptyNameFindsTheFirstLine) {
    const std::string text = "first\r\nsecond\r\n";
    int l = ZRSYSListOpen(SYS_OTHER, "", text.data(), static_cast<unsigned>(text.size()));
    SysFileInfo info;
    char name[256] = "";
    ASSERT_EQ(ZRSYSFileFind(l, &info, name), 1);
    EXPECT_STREQ(info.line, "first");
    ZRSYSListClose(l);
}

TEST(OtherHost, PathsAreOpaque) {
    ExpectOpaquePathOps(SYS_OTHER, "SYS$DISK", "name");
    ExpectOpaquePathOps(SYS_OTHER, "/a/b", "name");
    EXPECT_EQ(ZRSYSIsRoot(SYS_OTHER, "anything"), 1);
    EXPECT_EQ(ZRSYSIsRoot(SYS_OTHER, ""), 1);
    EXPECT_EQ(ZRSYSIsDirUp(SYS_OTHER, ".."), 0);
    EXPECT_EQ(ZRSYSIsCase(SYS_OTHER), 0);
    EXPECT_EQ(ZRSYSIsWild(SYS_OTHER, "*"), 0);
}

}  // namespace
