// The store at scale: FileFind and FileDelete per call in listings of 10^3
// to 10^6 entries, names taken in listing order and scattered; the index
// of 10^5 and 10^6 equal names beside as many distinct ones, and of names
// chosen to collide beside random ones; one
// open+close while 10 to 10^5 listings stay open; the cost of a walk step
// beside the copy-out it does; and the bytes an entry costs. Each cost at
// scale is also given as a ratio to the same operation at a small scale,
// measured in the same benchmark.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

#include "colliding_names.h"
#include "listings.h"
#include "store/handles.h"
#include "store/memory.h"
#include "zrftpsn.hpp"

using namespace zrsys;  // the library's internals

namespace {

// The order in which a benchmark visits the names: listing order, as a
// client that syncs a directory might, or scattered through the listing,
// as a crawler looking up arbitrary names would (each lookup then meets
// memory the last one did not bring into the cache). Both visit every name
// once before any twice: 7919 is prime and divides none of the sizes used.
enum Order { kListingOrder, kScattered };
size_t Pick(Order order, size_t k, size_t n) { return order == kScattered ? (k * 7919) % n : k % n; }

bool Find(int list, const std::string &want) {
    SysFileInfo info;
    char name[256];
    memcpy(name, want.c_str(), want.size() + 1);
    return ZRSYSFileFind(list, &info, name) == 1;
}

// Nanoseconds per FileFind over `calls` names of a listing of n lines,
// after the first lookup (which may build an index) has been made.
double FindNs(size_t n, Order order, size_t calls) {
    int list = OpenListing(Form::Unix, GenerateListing(Form::Unix, n));
    std::vector<std::string> names = NamesOf(list);
    Find(list, names.back());
    Stopwatch watch;
    for (size_t k = 0; k < calls; ++k) benchmark::DoNotOptimize(Find(list, names[Pick(order, k, names.size())]));
    double ns = watch.Seconds() * 1e9 / static_cast<double>(calls);
    ZRSYSListClose(list);
    return ns;
}

// Nanoseconds per FileDelete of every name of a listing of n lines, after
// a first lookup.
double DeleteNs(size_t n, Order order) {
    int list = OpenListing(Form::Unix, GenerateListing(Form::Unix, n));
    std::vector<std::string> names = NamesOf(list);
    Find(list, names.back());
    Stopwatch watch;
    for (size_t k = 0; k < names.size(); ++k) ZRSYSFileDelete(list, names[Pick(order, k, names.size())].c_str());
    double ns = watch.Seconds() * 1e9 / static_cast<double>(names.size());
    ZRSYSListClose(list);
    return ns;
}

constexpr size_t kReference = 10000;

// range(0) lines, range(1) the order. The first lookup is timed on its own:
// it is where a store may build its index.
void FileFind(benchmark::State &state) {
    const auto order = static_cast<Order>(state.range(1));
    const double reference = FindNs(kReference, order, 20000);
    int list = OpenListing(Form::Unix, CachedListing(Form::Unix, static_cast<size_t>(state.range(0))));
    std::vector<std::string> names = NamesOf(list);
    Stopwatch first;
    bool firstFound = Find(list, names.back());
    const double firstMs = first.Seconds() * 1e3;
    size_t k = 0, found = 0;
    Stopwatch watch;
    for (auto _ : state) found += Find(list, names[Pick(order, k++, names.size())]);
    const double ns = watch.Seconds() * 1e9 / static_cast<double>(state.iterations());
    ZRSYSListClose(list);
    if (!firstFound || found != static_cast<size_t>(state.iterations())) {
        state.SkipWithError("a listed name was not found");
    }
    state.counters["first_call_ms"] = firstMs;
    state.counters["ns/call"] = ns;
    state.counters["over_1e4"] = ns / reference;
}

void FileDelete(benchmark::State &state) {
    const auto order = static_cast<Order>(state.range(1));
    const double reference = DeleteNs(kReference, order);
    const std::string &text = CachedListing(Form::Unix, static_cast<size_t>(state.range(0)));
    int list = OpenListing(Form::Unix, text);
    std::vector<std::string> names = NamesOf(list);
    Find(list, names.back());
    size_t k = 0;
    double seconds = 0;
    Stopwatch watch;
    for (auto _ : state) {
        if (k == names.size()) {  // every name deleted: the same listing again, untimed
            seconds += watch.Seconds();
            ZRSYSListClose(list);
            list = OpenListing(Form::Unix, text);
            Find(list, names.back());
            k = 0;
            watch = Stopwatch();
        }
        ZRSYSFileDelete(list, names[Pick(order, k++, names.size())].c_str());
    }
    seconds += watch.Seconds();
    ZRSYSListClose(list);
    const double ns = seconds * 1e9 / static_cast<double>(state.iterations());
    state.counters["ns/call"] = ns;
    state.counters["over_1e4"] = ns / reference;
}

// A name list of n names, each distinct or all the same one.
std::string NameList(size_t n, bool equal) {
    std::string text;
    text.reserve(n * 16);
    for (size_t i = 0; i < n; ++i) text.append(equal ? "a" : "name-" + std::to_string(i)).append("\r\n");
    return text;
}

struct IndexCosts {
    double firstMs;   // the first FileFind, which makes the index
    double deleteNs;  // a FileDelete, every name in listing order
};

// Opens the list, finds its first name, then deletes every entry by name.
IndexCosts IndexCostsOf(const std::string &text) {
    int list = ZRSYSNameListOpen(SYS_OTHER, "/", text.data(), static_cast<unsigned>(text.size()));
    std::vector<std::string> names = NamesOf(list);
    IndexCosts costs{0, 0};
    Stopwatch first;
    Find(list, names.front());
    costs.firstMs = first.Seconds() * 1e3;
    Stopwatch watch;
    for (const std::string &name : names) ZRSYSFileDelete(list, name.c_str());
    costs.deleteNs = watch.Seconds() * 1e9 / static_cast<double>(names.size());
    ZRSYSListClose(list);
    return costs;
}

// range(0) names, all equal, against as many distinct names in the same
// benchmark: making the index and deleting every entry by name cost about
// the same per entry whether the names repeat or not.
void EqualNames(benchmark::State &state) {
    const auto n = static_cast<size_t>(state.range(0));
    const std::string equal = NameList(n, true), distinct = NameList(n, false);
    IndexCosts same{0, 0}, apart{0, 0};
    for (auto _ : state) {
        same = IndexCostsOf(equal);
        apart = IndexCostsOf(distinct);
    }
    state.counters["first_call_ms"] = same.firstMs;
    state.counters["delete_ns"] = same.deleteNs;
    state.counters["distinct_first_call_ms"] = apart.firstMs;
    state.counters["distinct_delete_ns"] = apart.deleteNs;
    state.counters["first_over_distinct"] = same.firstMs / apart.firstMs;
    state.counters["delete_over_distinct"] = same.deleteNs / apart.deleteNs;
}

std::string NameListOf(const std::vector<std::string> &names) {
    std::string text;
    for (const std::string &name : names) text.append(name).append("\r\n");
    return text;
}

// 2^range(0) names that share one 32-bit FNV-1a hash, which an index
// hashing names without a key would have put on one probe path, against
// as many random names of the same length in the same benchmark: the first
// lookup (which makes the index) and deleting every name cost about the
// same for both.
void CollidingNames(benchmark::State &state) {
    const std::vector<std::string> names = FnvCollidingNames(static_cast<unsigned>(state.range(0)));
    const std::string chosen = NameListOf(names), random = NameListOf(RandomNames(names.size(), names[0].size()));
    IndexCosts bad{0, 0}, fair{0, 0};
    for (auto _ : state) {
        bad = IndexCostsOf(chosen);
        fair = IndexCostsOf(random);
    }
    state.counters["names"] = static_cast<double>(names.size());
    state.counters["first_call_ms"] = bad.firstMs;
    state.counters["random_first_call_ms"] = fair.firstMs;
    state.counters["first_over_random"] = bad.firstMs / fair.firstMs;
    state.counters["delete_over_random"] = bad.deleteNs / fair.deleteNs;
}

const char kOneLine[] = "-rw-r--r--   1 owner    group        1234 Jan 12 10:00 notes.txt\r\n";

int OpenOne() { return ZRSYSListOpen(SYS_UNIX, "/", kOneLine, sizeof kOneLine - 1); }

double OpenCloseNs(size_t calls) {
    Stopwatch watch;
    for (size_t k = 0; k < calls; ++k) ZRSYSListClose(OpenOne());
    return watch.Seconds() * 1e9 / static_cast<double>(calls);
}

// Closes one of the first listings, so each new listing takes a handle low
// down, a closed one reused.
void PunchLowHole(std::vector<int> &lists) {
    ZRSYSListClose(lists[1]);
    lists.erase(lists.begin() + 1);
}

// One listing opened and closed while range(0) listings stay open.
void OpenClose(benchmark::State &state) {
    const size_t open = static_cast<size_t>(state.range(0));
    constexpr size_t kFewOpen = 10;
    std::vector<int> lists;
    while (lists.size() < kFewOpen) lists.push_back(OpenOne());
    PunchLowHole(lists);
    const double reference = OpenCloseNs(20000);
    while (lists.size() < open) lists.push_back(OpenOne());
    PunchLowHole(lists);
    Stopwatch watch;
    for (auto _ : state) ZRSYSListClose(OpenOne());
    const double ns = watch.Seconds() * 1e9 / static_cast<double>(state.iterations());
    for (int list : lists) ZRSYSListClose(list);
    state.counters["ns/call"] = ns;
    state.counters["over_10_open"] = ns / reference;
}

// One FindNext step, handle lookup and lock included ...
void WalkStep(benchmark::State &state) {
    int list = OpenListing(Form::Unix, CachedListing(Form::Unix, 100000));
    SysFileInfo info;
    char name[256];
    ZRSYSFindFirst(list, &info, name);
    for (auto _ : state) {
        if (!ZRSYSFindNext(list, &info, name)) ZRSYSFindFirst(list, &info, name);
    }
    ZRSYSListClose(list);
}

// ... and the same step on the entry chain directly: the copy-out alone.
void WalkStepWithoutHandle(benchmark::State &state) {
    int list = OpenListing(Form::Unix, CachedListing(Form::Unix, 100000));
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

// The budget of an entry: its raw line, name and date, and 32 bytes for the
// record, the terminators and what else it keeps.
constexpr double kBudgetBytes = 32;

double NeededPerEntry(const SysList &l) {
    double bytes = 0, entries = 0;
    for (const SysEntry *e = l.first; e; e = e->next) {
        bytes += static_cast<double>(e->RawLen() + e->NameLen() + e->DateLen()) + kBudgetBytes;
        ++entries;
    }
    return entries > 0 ? bytes / entries : 0;
}

// The same over the entries of a C++ listing, from what each Entry shows:
// a link's stored name is "name -> target".
double NeededPerEntry(const zrftpsn::Listing &listing) {
    double bytes = 0, entries = 0;
    for (const zrftpsn::Entry &e : listing) {
        const size_t name = e.name.size() + (e.target.empty() ? 0 : 4 + e.target.size());
        bytes += static_cast<double>(e.line.size() + name + e.date.size()) + kBudgetBytes;
        ++entries;
    }
    return entries > 0 ? bytes / entries : 0;
}

// The store's own count of the bytes a parsed listing holds, per entry
// (kept chunks it takes up count as they are taken), over the budget: a
// listing of the C interface, or one that keeps every entry's facts, as
// the C++ interface's listings do (`facts`). (The C heap's own count no
// longer sees it all: full chunks come from the store's own regions on
// Linux.)
void BytesPerEntry(benchmark::State &state, Form form, bool facts) {
    const FormInfo &info = InfoOf(form);
    const std::string &text = CachedListing(form, static_cast<size_t>(state.range(0)));
    ZRSYSListClose(OpenListing(form, ""));  // the handle table made beforehand
    double store = 0, needed = 0;
    for (auto _ : state) {
        SysStoreFreeKeptChunks();
        const size_t storeBefore = SysStoreBytesInUse();
        double entries;
        size_t storeHeld;
        if (facts) {
            const zrftpsn::Listing listing = zrftpsn::parse(static_cast<zrftpsn::SysId>(info.id), text, info.dir);
            storeHeld = SysStoreBytesInUse() - storeBefore;
            entries = static_cast<double>(listing.size());
            needed = NeededPerEntry(listing);
        } else {
            const int list = OpenListing(form, text);
            storeHeld = SysStoreBytesInUse() - storeBefore;
            const SysList *l = SysListFind(list);
            entries = static_cast<double>(l->entries);
            needed = NeededPerEntry(*l);
            ZRSYSListClose(list);
        }
        store = entries > 0 ? static_cast<double>(storeHeld) / entries : 0;
    }
    state.counters["store_B/entry"] = store;
    state.counters["needed_B/entry"] = needed;
    state.counters["store_over_needed"] = needed > 0 ? store / needed : 0;
}

int Register() {
    for (const char *name : {"FileFind", "FileDelete"}) {
        benchmark::RegisterBenchmark(name, name[4] == 'F' ? FileFind : FileDelete)
            ->ArgNames({"entries", "scattered"})
            ->ArgsProduct({{1000, 10000, 200000, 1000000}, {kListingOrder, kScattered}})
            ->Unit(benchmark::kMicrosecond);
    }
    benchmark::RegisterBenchmark("EqualNames", EqualNames)
        ->ArgName("entries")
        ->Arg(100000)
        ->Arg(1000000)
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("CollidingNames", CollidingNames)
        ->ArgName("levels")
        ->Arg(14)
        ->Arg(16)
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("OpenClose", OpenClose)
        ->Arg(10)
        ->Arg(500)
        ->Arg(8000)
        ->Arg(100000)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("WalkStep", WalkStep);
    benchmark::RegisterBenchmark("WalkStepWithoutHandle", WalkStepWithoutHandle);
    for (bool facts : {false, true}) {
        for (const FormInfo &f : AllForms()) {
            const std::string name = std::string(facts ? "BytesPerEntryWithFacts/" : "BytesPerEntry/") + f.label;
            benchmark::RegisterBenchmark(name.c_str(), BytesPerEntry, f.form, facts)
                ->Arg(1000)
                ->Arg(1000000)
                ->Iterations(1);
        }
    }
    return 0;
}
const int kRegistered = Register();

}  // namespace
