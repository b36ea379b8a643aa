// Unix hosts: the slash path rules, the handler's operations and the
// long-listing parser.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "hosts/slash.h"
#include "support.h"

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
    const Case cases[] = {
        {"/home/user/docs", "/.../docs"}, {"/docs", "/.../docs"}, {"docs", "/...docs"},
        {"/", "/.../"},                   {"", "/..."},           {"/home/user/", "/.../"},
    };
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

}  // namespace
