// The process's memory, not only the store's count: closing large
// listings leaves the process resident within the bound of what the store
// keeps, also when the listings were parsed and closed on many threads
// (the C heap kept such memory, its per-thread arenas more of it).
#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#if defined(__linux__)
#include <unistd.h>
#endif

#include "store/handles.h"
#include "store/memory.h"
#include "support.h"
#include "zrftpsn.h"

using namespace zrsys;  // the library's internals

namespace {

// The bytes the process has resident, where the system tells them.
std::optional<size_t> ResidentBytes() {
#if defined(__linux__)
    FILE *statm = fopen("/proc/self/statm", "r");
    if (!statm) return std::nullopt;
    unsigned long pages = 0, resident = 0;
    int read = fscanf(statm, "%lu %lu", &pages, &resident);
    fclose(statm);
    if (read != 2) return std::nullopt;
    return resident * static_cast<size_t>(sysconf(_SC_PAGESIZE));
#else
    return std::nullopt;
#endif
}

void OpenAndClose(const std::string &text, size_t lines) {
    int l = ZRSYSListOpen(SYS_UNIX, "/", text.data(), static_cast<unsigned>(text.size()));
    const SysList *list = SysListFind(l);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->entries, lines);
    ZRSYSListClose(l);
}

// What the process may hold on top after the closes: the kept chunks, and
// room for what a run of the test moves (the sanitizers' own bookkeeping,
// the test framework). Each case stores five times the bound or more, of
// which the C heap kept several times the bound resident.
constexpr size_t kNoise = size_t{8} << 20;

struct Case {
    const char *label;
    size_t lines;  // of each listing
    int threads;
};

TEST(StoreResident, ClosedListingsLeaveTheProcessWithinTheKeptBound) {
    if (!ResidentBytes()) GTEST_SKIP() << "the system does not tell the resident size";
    const Case cases[] = {
        {"one_listing", 400000, 1},
        {"eight_threads", 200000, 8},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        const std::string text = ManyUnixLines(c.lines);
        ZRSYSListClose(ZRSYSListOpen(SYS_UNIX, "/", "", 0));  // the handle table made beforehand
        const size_t before = *ResidentBytes();
        std::vector<std::thread> threads;
        threads.reserve(static_cast<size_t>(c.threads));
        for (int t = 0; t < c.threads; ++t) threads.emplace_back([&text, &c] { OpenAndClose(text, c.lines); });
        for (std::thread &t : threads) t.join();
        const size_t after = *ResidentBytes();
        EXPECT_LE(SysStoreBytesKept(), kSysStoreKeptBytesBound);
        EXPECT_LE(after, before + kSysStoreKeptBytesBound + kNoise)
            << "resident " << (after - before) / 1024 << " KiB more after the closes";
    }
}

}  // namespace
