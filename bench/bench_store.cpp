// The listing store at scale: lookups and deletes by name at 10^3 to 10^6
// entries, one open and close while 10 to 10^5 listings stay open, the
// cost of a walk step beside the copy-out it does, and heap bytes per
// entry beside (raw line + name + date + 48).
#include <benchmark/benchmark.h>

#include <stdio.h>

#include <string>
#include <vector>

#include "store/memory.h"
#include "store/store.h"
#include "zrftpsn.h"

namespace {

std::string Name(int i) { return "file-" + std::to_string(i) + (i % 7 == 0 ? " with spaces" : ".txt"); }

std::string UnixListing(int lines) {
    std::string text;
    char line[160];
    for (int i = 0; i < lines; ++i) {
        snprintf(line, sizeof line, "%s owner    group  %10llu %s %s\r\n",
                 i % 5 == 0 ? "drwxr-xr-x   2" : "-rw-r--r--   1", i * 37ull % 10000000000ull,
                 i % 2 ? "Jan 12 10:00" : "Dec  3  1996", Name(i).c_str());
        text += line;
    }
    return text;
}

int Open(const std::string &text) {
    return ZRSYSListOpen(SYS_UNIX, "/", text.data(), static_cast<unsigned>(text.size()));
}

// Every name of the listing in listing order, or in an order that jumps
// across it (where each lookup meets the heap's memory cold once the
// listing outgrows the caches).
std::vector<std::string> Names(int n, bool scattered) {
    std::vector<std::string> names;
    for (long i = 0; i < n; ++i) names.push_back(Name(static_cast<int>(scattered ? (i * 7919) % n : i)));
    return names;
}

void FileFind(benchmark::State &state, bool scattered) {
    const int n = static_cast<int>(state.range(0));
    int list = Open(UnixListing(n));
    std::vector<std::string> names = Names(n, scattered);
    SysFileInfo info;
    char name[256] = "";
    ZRSYSFileFind(list, &info, name);  // the index is made by the first lookup
    size_t i = 0;
    for (auto _ : state) {
        const std::string &want = names[i++ % names.size()];
        want.copy(name, want.size());
        name[want.size()] = '\0';
        benchmark::DoNotOptimize(ZRSYSFileFind(list, &info, name));
    }
    ZRSYSListClose(list);
}
BENCHMARK_CAPTURE(FileFind, in_order, false)->Arg(1000)->Arg(10000)->Arg(200000)->Arg(1000000);
BENCHMARK_CAPTURE(FileFind, scattered, true)->Arg(1000)->Arg(10000)->Arg(200000)->Arg(1000000);

// Opens the listing and makes its name index, as a first lookup does.
int OpenIndexed(const std::string &text) {
    int list = Open(text);
    SysFileInfo info;
    char name[256] = "";
    ZRSYSFileFind(list, &info, name);
    return list;
}

// Each name deleted once, in listing order; the listing is opened anew,
// untimed, when all are.
void FileDelete(benchmark::State &state) {
    const int n = static_cast<int>(state.range(0));
    const std::string text = UnixListing(n);
    std::vector<std::string> names = Names(n, false);
    int list = OpenIndexed(text);
    size_t i = 0;
    for (auto _ : state) {
        if (i == names.size()) {
            state.PauseTiming();
            ZRSYSListClose(list);
            list = OpenIndexed(text);
            i = 0;
            state.ResumeTiming();
        }
        benchmark::DoNotOptimize(ZRSYSFileDelete(list, names[i++].c_str()));
    }
    ZRSYSListClose(list);
}
BENCHMARK(FileDelete)->Arg(1000)->Arg(10000)->Arg(200000)->Arg(1000000);

void OpenCloseWhileOthersAreOpen(benchmark::State &state) {
    const int open = static_cast<int>(state.range(0));
    const std::string text = UnixListing(4);
    std::vector<int> held;
    for (int i = 0; i < open; ++i) held.push_back(Open(text));
    // A hole low down, so the new listing reuses a handle.
    ZRSYSListClose(held[0]);
    for (auto _ : state) ZRSYSListClose(Open(text));
    for (size_t i = 1; i < held.size(); ++i) ZRSYSListClose(held[i]);
}
BENCHMARK(OpenCloseWhileOthersAreOpen)->Arg(10)->Arg(500)->Arg(8000)->Arg(100000);

// One FindNext step, handle lookup and lock included ...
void WalkStep(benchmark::State &state) {
    int list = Open(UnixListing(100000));
    SysFileInfo info;
    char name[256];
    ZRSYSFindFirst(list, &info, name);
    for (auto _ : state) {
        if (!ZRSYSFindNext(list, &info, name)) ZRSYSFindFirst(list, &info, name);
    }
    ZRSYSListClose(list);
}
BENCHMARK(WalkStep);

// ... and the same step on the entry chain directly: the copy-out alone.
void WalkStepWithoutHandle(benchmark::State &state) {
    int list = Open(UnixListing(100000));
    SysList *l = SysListFind(list);
    SysFileInfo info;
    char name[256];
    const SysEntry *e = l->first;
    for (auto _ : state) {
        e = e->next ? e->next : l->first;
        SysEntryCopyOut(*e, &info, name);
        benchmark::DoNotOptimize(info);
    }
    ZRSYSListClose(list);
}
BENCHMARK(WalkStepWithoutHandle);

// Heap bytes the store holds for a parsed listing, per entry, and their
// ratio to the entries' texts and 48 bytes each.
void HeapBytesPerEntry(benchmark::State &state) {
    const int n = static_cast<int>(state.range(0));
    const std::string text = UnixListing(n);
    ZRSYSListClose(Open(""));
    double perEntry = 0, ratio = 0;
    for (auto _ : state) {
        size_t before = SysStoreBytesInUse();
        int list = Open(text);
        size_t held = SysStoreBytesInUse() - before;
        size_t bound = 0, entries = 0;
        for (const SysEntry *e = SysListFind(list)->first; e; e = e->next, ++entries) {
            bound += e->rawLen + e->nameLen + e->dateLen + 48;
        }
        perEntry = static_cast<double>(held) / static_cast<double>(entries);
        ratio = static_cast<double>(held) / static_cast<double>(bound);
        ZRSYSListClose(list);
    }
    state.counters["bytes_per_entry"] = perEntry;
    state.counters["over_bound"] = ratio;
    state.counters["line_bytes"] = static_cast<double>(text.size()) / n - 2;
}
BENCHMARK(HeapBytesPerEntry)->Arg(1000)->Arg(1000000)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
