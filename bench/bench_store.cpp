// The store at scale: FileFind and FileDelete per call in listings of 10^3
// to 10^6 entries, one open+close while 10 to 10^5 listings stay open, and
// the heap bytes an entry costs. Each cost is also given as a ratio to the
// same operation at the smallest scale, measured in the same benchmark.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "listings.h"

namespace {

// Visits every name once, in an order that jumps through the listing:
// 7919 is prime and divides none of the sizes used.
size_t Spread(size_t k, size_t n) { return (k * 7919) % n; }

bool Find(int list, const std::string &want) {
    SysFileInfo info;
    char name[256];
    memcpy(name, want.c_str(), want.size() + 1);
    return ZRSYSFileFind(list, &info, name) == 1;
}

// Nanoseconds per FileFind over `calls` names of a listing of n lines.
double FindNs(size_t n, size_t calls) {
    int list = OpenListing(Form::Unix, GenerateListing(Form::Unix, n));
    std::vector<std::string> names = NamesOf(list);
    Stopwatch watch;
    for (size_t k = 0; k < calls; ++k) benchmark::DoNotOptimize(Find(list, names[Spread(k, names.size())]));
    double ns = watch.Seconds() * 1e9 / static_cast<double>(calls);
    ZRSYSListClose(list);
    return ns;
}

// Nanoseconds per FileDelete of every name of a listing of n lines.
double DeleteNs(size_t n) {
    int list = OpenListing(Form::Unix, GenerateListing(Form::Unix, n));
    std::vector<std::string> names = NamesOf(list);
    Stopwatch watch;
    for (size_t k = 0; k < names.size(); ++k) ZRSYSFileDelete(list, names[Spread(k, names.size())].c_str());
    double ns = watch.Seconds() * 1e9 / static_cast<double>(names.size());
    ZRSYSListClose(list);
    return ns;
}

constexpr size_t kReference = 10000;

void FileFind(benchmark::State &state) {
    const double reference = FindNs(kReference, 20000);
    int list = OpenListing(Form::Unix, CachedListing(Form::Unix, static_cast<size_t>(state.range(0))));
    std::vector<std::string> names = NamesOf(list);
    size_t k = 0, found = 0;
    Stopwatch watch;
    for (auto _ : state) found += Find(list, names[Spread(k++, names.size())]);
    const double ns = watch.Seconds() * 1e9 / static_cast<double>(state.iterations());
    ZRSYSListClose(list);
    if (found != static_cast<size_t>(state.iterations())) state.SkipWithError("a listed name was not found");
    state.counters["ns/call"] = ns;
    state.counters["over_1e4"] = ns / reference;
}

void FileDelete(benchmark::State &state) {
    const double reference = DeleteNs(kReference);
    const std::string &text = CachedListing(Form::Unix, static_cast<size_t>(state.range(0)));
    int list = OpenListing(Form::Unix, text);
    std::vector<std::string> names = NamesOf(list);
    size_t k = 0;
    double seconds = 0;
    Stopwatch watch;
    for (auto _ : state) {
        if (k == names.size()) {  // every name deleted: the same listing again, untimed
            seconds += watch.Seconds();
            ZRSYSListClose(list);
            list = OpenListing(Form::Unix, text);
            k = 0;
            watch = Stopwatch();
        }
        ZRSYSFileDelete(list, names[Spread(k++, names.size())].c_str());
    }
    seconds += watch.Seconds();
    ZRSYSListClose(list);
    const double ns = seconds * 1e9 / static_cast<double>(state.iterations());
    state.counters["ns/call"] = ns;
    state.counters["over_1e4"] = ns / reference;
}

const char kOneLine[] = "-rw-r--r--   1 owner    group        1234 Jan 12 10:00 notes.txt\r\n";

int OpenOne() { return ZRSYSListOpen(SYS_UNIX, "/", kOneLine, sizeof kOneLine - 1); }

double OpenCloseNs(size_t calls) {
    Stopwatch watch;
    for (size_t k = 0; k < calls; ++k) ZRSYSListClose(OpenOne());
    return watch.Seconds() * 1e9 / static_cast<double>(calls);
}

// One listing opened and closed while range(0) listings stay open.
void OpenClose(benchmark::State &state) {
    const size_t open = static_cast<size_t>(state.range(0));
    constexpr size_t kFewOpen = 10;
    std::vector<int> lists;
    while (lists.size() < kFewOpen) lists.push_back(OpenOne());
    const double reference = OpenCloseNs(20000);
    while (lists.size() < open) lists.push_back(OpenOne());
    Stopwatch watch;
    for (auto _ : state) ZRSYSListClose(OpenOne());
    const double ns = watch.Seconds() * 1e9 / static_cast<double>(state.iterations());
    for (int list : lists) ZRSYSListClose(list);
    state.counters["ns/call"] = ns;
    state.counters["over_10_open"] = ns / reference;
}

// Heap bytes in use, from the C library's own count, mapped blocks too.
bool HeapInUse(size_t *bytes) {
#if defined(__GLIBC__) && (__GLIBC__ > 2 || __GLIBC_MINOR__ >= 33)
    struct mallinfo2 m = mallinfo2();
    *bytes = m.uordblks + m.hblkhd;
    return true;
#else
    (void)bytes;
    return false;
#endif
}

// What an entry must hold at least: its raw line, name and date, each with a
// terminator, and 48 bytes of record.
double NeededPerEntry(int list) {
    SysFileInfo info;
    char name[256];
    double bytes = 0, entries = 0;
    for (int ok = ZRSYSFindFirst(list, &info, name); ok; ok = ZRSYSFindNext(list, &info, name)) {
        bytes += static_cast<double>(strlen(info.line) + strlen(name) + strlen(info.date) + 48);
        ++entries;
    }
    return entries > 0 ? bytes / entries : 0;
}

void HeapPerEntry(benchmark::State &state, Form form) {
    const std::string &text = CachedListing(form, static_cast<size_t>(state.range(0)));
    size_t before = 0, after = 0;
    double perEntry = 0, needed = 0;
    for (auto _ : state) {
        if (!HeapInUse(&before)) {
            state.SkipWithError("no heap count on this C library");
            break;
        }
        int list = OpenListing(form, text);
        HeapInUse(&after);
        size_t entries = NamesOf(list).size();
        needed = NeededPerEntry(list);
        ZRSYSListClose(list);
        perEntry = entries ? static_cast<double>(after - before) / static_cast<double>(entries) : 0;
    }
    state.counters["heap_B/entry"] = perEntry;
    state.counters["needed_B/entry"] = needed;
    state.counters["over_needed"] = needed > 0 ? perEntry / needed : 0;
}

int Register() {
    for (const char *name : {"FileFind", "FileDelete"}) {
        benchmark::RegisterBenchmark(name, name[4] == 'F' ? FileFind : FileDelete)
            ->Arg(1000)
            ->Arg(10000)
            ->Arg(200000)
            ->Arg(1000000)
            ->Unit(benchmark::kMicrosecond);
    }
    benchmark::RegisterBenchmark("OpenClose", OpenClose)
        ->Arg(10)
        ->Arg(500)
        ->Arg(8000)
        ->Arg(100000)
        ->Unit(benchmark::kMicrosecond);
    for (const FormInfo &f : AllForms()) {
        benchmark::RegisterBenchmark((std::string("HeapPerEntry/") + f.label).c_str(), HeapPerEntry, f.form)
            ->Arg(100000)
            ->Iterations(1);
    }
    return 0;
}
const int kRegistered = Register();

}  // namespace
