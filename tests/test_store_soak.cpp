// Long use of the store: rounds of open, walk, find, add, delete and close
// over a listing of every bundled sample, its host's own, with the bytes
// the store holds and keeps read after every thousand rounds. A leak or a
// kept block that is never taken up again shows as a count that creeps.
//
// The suite runs ZRFTPSN_SOAK_ROUNDS rounds (default 20,000, a few seconds
// under the sanitizers); ./dev soak runs 100,000.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "store/memory.h"
#include "support.h"
#include "zrftpsn.h"

using namespace zrsys;  // the library's internals

namespace {

using Sample = BundledSample;

// The sample repeated to at least 40 KiB, so that its listing fills whole
// arena chunks, the ones the store keeps at close.
std::string Large(const std::string &text) {
    std::string large;
    while (large.size() < size_t{40} << 10) large += text.empty() || text.back() == '\n' ? text : text + "\r\n";
    return large;
}

int Open(const Sample &s, const std::string &text) {
    auto open = s.names ? ZRSYSNameListOpen : ZRSYSListOpen;
    return open(s.id, s.dirPath.c_str(), text.data(), static_cast<unsigned>(text.size()));
}

std::vector<std::string> Walk(int list) {
    std::vector<std::string> names;
    SysFileInfo info;
    char name[256];
    for (int ok = ZRSYSFindFirst(list, &info, name); ok; ok = ZRSYSFindNext(list, &info, name)) names.push_back(name);
    return names;
}

// One round over one text: every name is found, the text is added once
// more (the index then meets every name twice), every other name of the
// first text is deleted, and the walk shows what is left.
void Round(const Sample &s, const std::string &text, const std::vector<std::string> &names) {
    int list = Open(s, text);
    ASSERT_NE(list, 0);
    ASSERT_EQ(Walk(list), names);
    SysFileInfo info;
    char name[256];
    for (const std::string &n : names) {
        std::snprintf(name, sizeof name, "%s", n.c_str());
        ASSERT_EQ(ZRSYSFileFind(list, &info, name), 1) << n;
    }
    if (!s.names) {
        ASSERT_EQ(ZRSYSListAdd(s.id, list, s.dirPath.c_str(), text.data(), static_cast<unsigned>(text.size())), 1);
    }
    size_t left = s.names ? names.size() : 2 * names.size();
    for (size_t i = 0; i < names.size(); i += 2) {
        ASSERT_EQ(ZRSYSFileDelete(list, names[i].c_str()), 1) << names[i];
        --left;
    }
    EXPECT_EQ(Walk(list).size(), left);
    ZRSYSListClose(list);
}

size_t SoakRounds() {
    const char *rounds = std::getenv("ZRFTPSN_SOAK_ROUNDS");
    return rounds ? std::strtoul(rounds, nullptr, 10) : 20000;
}

TEST(StoreSoak, RoundsOverEveryHostKeepTheByteCountsFlat) {
    std::vector<Sample> samples = BundledSamples();
    ASSERT_GE(samples.size(), 20u);
    std::vector<std::string> large;
    std::vector<std::vector<std::string>> names, largeNames;
    for (const Sample &s : samples) {
        large.push_back(Large(s.text));
        int list = Open(s, s.text);
        names.push_back(Walk(list));
        ZRSYSListClose(list);
        list = Open(s, large.back());
        largeNames.push_back(Walk(list));
        ZRSYSListClose(list);
        ASSERT_FALSE(names.back().empty()) << s.file;
        for (const std::string &n : largeNames.back())
            ASSERT_LT(n.size(), 256u) << s.file << " has a name FileFind cannot take";
    }

    // Each thousand rounds runs the same order of samples, so the last
    // listing closed, whose full chunks stay kept, is the same each time.
    const size_t rounds = SoakRounds(), block = 1000;
    size_t heldAfterFirst = 0, keptAfterFirst = 0, largeRounds = 0;
    for (size_t r = 0; r < rounds; ++r) {
        const size_t k = r % block, s = k % samples.size();
        // Every seventh round the large form of the listing.
        const bool big = k % 7 == 6;
        largeRounds += big;
        Round(samples[s], big ? large[s] : samples[s].text, big ? largeNames[s] : names[s]);
        if (HasFatalFailure()) FAIL() << "round " << r << ", " << samples[s].file << (big ? " (large)" : "");
        if (k != block - 1) continue;
        if (r == block - 1) {
            heldAfterFirst = SysStoreBytesInUse();
            keptAfterFirst = SysStoreBytesKept();
            ASSERT_GT(keptAfterFirst, 0u) << "the large listings keep no chunks: the soak would not see them";
            continue;
        }
        ASSERT_EQ(SysStoreBytesInUse(), heldAfterFirst) << "held after round " << r;
        ASSERT_EQ(SysStoreBytesKept(), keptAfterFirst) << "kept after round " << r;
    }
    EXPECT_GE(rounds, 2 * block);
    EXPECT_GT(largeRounds, 0u);
}

}  // namespace
