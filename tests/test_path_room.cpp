// The room the public header promises for path outputs holds on every host:
// each output is written into a heap buffer of exactly that size, so the
// address sanitizer reports any write beyond it.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "zrftpsn.h"

namespace {

// clang-format off
const SysId kIds[] = {
    SYS_UNIX, SYS_WINDOWS, SYS_VM, SYS_BULL, SYS_MACINTOSH, SYS_TOPS20, SYS_VMS, SYS_OS2,
    SYS_MVS_IBM, SYS_MVS_INTERLINK, SYS_OTHER, SYS_WINDOWS_NT, SYS_TANDEM, SYS_AS400, SYS_OS9,
    SYS_NETWARE, SYS_UNIX_SUNOS, SYS_WINDOWS_PCTCP, SYS_NT_DOSSTYLE, SYS_NT_TARVOLLEN32,
    SYS_VMS_MULTINET, 401, 402, SYS_MAC_VERSATERM, SYS_MAC_XELQA,
};
// clang-format on

// clang-format off
const char *kPaths[] = {
    "", "/", "//", "a", "/a/b/c", "/home/user/", "C:", "C:\\", "C:\\dir\\sub", "\\\\srv\\share",
    "DISK1:[USER]", "DISK1:[USER.SUB]X.DIR;1", "[A.B]", "[]", "X.DIR;1", "'USER.DATA'", "USER.",
    "A.B.C", "'A'", "VOL:", "VOL:DIR", ":a:b:", "Mac HD:Folder:", "SYS:PUBLIC/X", "SYS:\\A",
    "\\", "x]y[", "...", ";", "'", "''", "a'b", "[", "]",
};
// clang-format on

TEST(PathRoom, OutputsFitTheRoomTheHeaderPromises) {
    std::vector<std::string> paths(std::begin(kPaths), std::end(kPaths));
    paths.push_back(std::string(300, 'a') + "/" + std::string(300, 'b'));
    paths.push_back("DISK:[" + std::string(280, 'D') + "]" + std::string(280, 'F') + ".DIR;1");
    // Short paths made of the characters the hosts' rules look at.
    const char alphabet[] = "/\\:[].;'*=-aZ .<>\"";
    std::mt19937 rng(7);
    for (int i = 0; i < 3000; ++i) {
        std::string p;
        for (int n = static_cast<int>(rng() % 12); n > 0; --n) p += alphabet[rng() % (sizeof alphabet - 1)];
        paths.push_back(p);
    }
    using Op = int(ZRSYSCALL *)(SysId, const char *, char *);
    // Each output and the room the header gives it beyond strlen(path).
    const struct {
        Op op;
        size_t extra;
    } ops[] = {{ZRSYSCutTail, 1}, {ZRSYSDirClipName, 6}, {ZRSYSDirName, 1}};
    for (SysId id : kIds) {
        for (const std::string &path : paths) {
            for (const auto &o : ops) {
                std::vector<char> out(path.size() + o.extra, '\0');
                o.op(id, path.c_str(), out.data());
                EXPECT_LT(std::strlen(out.data()), out.size()) << id << " " << path;
            }
            for (const char *name : {"", "n", "name.txt", "NEW.DIR;1", "a b"}) {
                std::vector<char> buf(path.size() + std::strlen(name) + 2, '\0');
                std::memcpy(buf.data(), path.c_str(), path.size() + 1);
                ZRSYSCatTail(id, buf.data(), name);
                EXPECT_LT(std::strlen(buf.data()), buf.size()) << id << " " << path << " + " << name;
            }
        }
    }
}

}  // namespace
