// The name index against names a server chooses: its keyed hash, names
// that share one plain FNV-1a hash, and names chosen to share one slot by
// someone who knew the process's key.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "bench/colliding_names.h"
#include "store/handles.h"
#include "store/index.h"
#include "store/keyed_hash.h"
#include "support.h"
#include "zrftpsn.h"
#include "zrftpsn.hpp"

using namespace zrsys;  // the library's internals

namespace {

TEST(StoreIndex, TheHashIsSipHashUnderAKeyOfItsOwn) {
    // The reference's vector: key 00..0f, the 15 bytes 00..0e, SipHash-2-4.
    const SysHashKey key{0x0706050403020100u, 0x0f0e0d0c0b0a0908u};
    char bytes[15];
    for (int i = 0; i < 15; ++i) bytes[i] = static_cast<char>(i);
    EXPECT_EQ(SysSipHash(key, bytes, sizeof bytes, 2, 4), 0xa129ca6149be45e5u);
    // The index's rounds, and a change of key changes the hash.
    EXPECT_EQ(SysKeyedHash(key, bytes, sizeof bytes), SysSipHash(key, bytes, sizeof bytes, 1, 3));
    EXPECT_NE(SysKeyedHash(key, bytes, sizeof bytes),
              SysKeyedHash(SysHashKey{key.k0 ^ 1, key.k1}, bytes, sizeof bytes));
    // Every round's key is the process's own, and each another.
    EXPECT_EQ(SysHashKeyFor(0).k0, SysProcessHashKey().k0);
    EXPECT_EQ(SysHashKeyFor(0).k1, SysProcessHashKey().k1);
    EXPECT_NE(SysHashKeyFor(1).k0, SysHashKeyFor(0).k0);
    EXPECT_NE(SysHashKeyFor(2).k0, SysHashKeyFor(1).k0);
}

std::string NameList(const std::vector<std::string> &names) {
    std::string text;
    for (const std::string &name : names) text += name + "\r\n";
    return text;
}

// 4096 names that share one plain FNV-1a hash, every third listed twice:
// each is found, the C interface's delete and the C++ erase take the
// first of a name and then the second, and no name lies further from its
// slot than the bound.
TEST(StoreIndex, NamesSharingAPlainHashAreFoundAndDeletedAsListed) {
    const std::vector<std::string> names = FnvCollidingNames(12);
    ASSERT_EQ(names.size(), 4096u);
    for (const std::string &name : names) ASSERT_EQ(Fnv1a(name), Fnv1a(names[0])) << name;
    std::vector<std::string> listed = names;
    for (size_t i = 0; i < names.size(); i += 3) listed.push_back(names[i]);
    const std::string text = NameList(listed);

    int l = ZRSYSNameListOpen(SYS_OTHER, "/", text.data(), static_cast<unsigned>(text.size()));
    ASSERT_NE(l, 0);
    SysFileInfo info;
    char name[256];
    for (const std::string &n : names) {
        std::snprintf(name, sizeof name, "%s", n.c_str());
        ASSERT_EQ(ZRSYSFileFind(l, &info, name), 1) << n;
        EXPECT_EQ(std::string(info.line), n);
    }
    const SysList *list = SysListFind(l);
    ASSERT_TRUE(list && list->index);
    EXPECT_LE(SysIndexLongestProbe(*list->index), kSysIndexLongestProbe);
    for (size_t i = 0; i < names.size(); ++i) {
        ASSERT_EQ(ZRSYSFileDelete(l, names[i].c_str()), 1);
        std::snprintf(name, sizeof name, "%s", names[i].c_str());
        EXPECT_EQ(ZRSYSFileFind(l, &info, name), i % 3 == 0 ? 1 : 0) << "the second of a name is left: " << i;
    }
    ZRSYSListClose(l);

    zrftpsn::Listing cpp = zrftpsn::parse_names(zrftpsn::SysId::Other, text);
    for (size_t i = 0; i < names.size(); ++i) {
        ASSERT_TRUE(cpp.find(names[i]).has_value()) << names[i];
        EXPECT_TRUE(cpp.erase(names[i]));
        EXPECT_EQ(cpp.erase(names[i]), i % 3 == 0) << i;
        EXPECT_FALSE(cpp.find(names[i]).has_value());
    }
    EXPECT_TRUE(cpp.empty());
}

// Names someone who knew the key chose for one slot of a table of 256:
// the index takes a new key rather than let a probe run past the bound,
// whether it meets them when it is made or as they are added to it.
TEST(StoreIndex, NamesChosenWithTheKeyForOneSlotAreSpreadAgain) {
    constexpr size_t kChosen = 100;  // a table of 256 slots holds them
    int seed = ZRSYSNameListOpen(SYS_OTHER, "/", "seed", 4);
    SysList *seedList = SysListFind(seed);
    ASSERT_TRUE(seedList && SysListMakeIndex(*seedList));
    ASSERT_EQ(seedList->index->round, 0u);
    std::vector<std::string> chosen;
    for (const std::string &n : RandomNames(200000, 12)) {
        if ((SysIndexHash(*seedList->index, n.data(), n.size()) & 255) == 0) chosen.push_back(n);
        if (chosen.size() == kChosen) break;
    }
    ZRSYSListClose(seed);
    ASSERT_EQ(chosen.size(), kChosen);

    for (bool madeFirst : {false, true}) {
        SCOPED_TRACE(madeFirst ? "added after the first lookup" : "there when the first lookup makes the index");
        int l = ZRSYSNameListOpen(SYS_OTHER, "/", "", 0);
        SysList *list = SysListFind(l);
        ASSERT_NE(list, nullptr);
        if (madeFirst) {
            ASSERT_TRUE(SysListMakeIndex(*list));
        }
        for (const std::string &n : chosen) ASSERT_EQ(AddStoredEntry(l, n, n), 1);
        ASSERT_NE(SysEntryLookup(*list, chosen[0].data(), chosen[0].size()), nullptr);
        ASSERT_NE(list->index, nullptr);
        EXPECT_GT(list->index->round, 0u) << "the names took a new key";
        EXPECT_LE(SysIndexLongestProbe(*list->index), kSysIndexLongestProbe);
        for (const std::string &n : chosen) {
            const SysEntry *e = SysEntryLookup(*list, n.data(), n.size());
            ASSERT_NE(e, nullptr) << n;
            EXPECT_EQ(std::string(e->Raw()), n);
        }
        EXPECT_EQ(SysEntryLookup(*list, "absent", 6), nullptr);
        ZRSYSListClose(l);
    }
}

}  // namespace
