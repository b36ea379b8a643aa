// Walking a parsed listing: the C interface's copy-out of each entry, and
// the C++ interface's Entry, which also runs the host's line reader (size,
// time, permissions, owner, group). Same listing, same run, so the two
// figures compare directly.
#include <benchmark/benchmark.h>

#include <string>

#include "listings.h"
#include "zrftpsn.h"
#include "zrftpsn.hpp"

namespace {

constexpr size_t kLines = 10000;

void WalkC(benchmark::State &state, Form form) {
    int list = OpenListing(form, CachedListing(form, kLines));
    SysFileInfo info;
    char name[256];
    size_t entries = 0;
    for (auto _ : state) {
        for (int ok = ZRSYSFindFirst(list, &info, name); ok; ok = ZRSYSFindNext(list, &info, name)) ++entries;
        benchmark::DoNotOptimize(entries);
    }
    ZRSYSListClose(list);
    state.SetItemsProcessed(static_cast<int64_t>(entries));
}

void WalkCpp(benchmark::State &state, Form form) {
    const FormInfo &info = InfoOf(form);
    zrftpsn::Listing listing =
        zrftpsn::parse(static_cast<zrftpsn::SysId>(info.id), CachedListing(form, kLines), info.dir);
    size_t entries = 0;
    for (auto _ : state) {
        for (const zrftpsn::Entry &e : listing) {
            benchmark::DoNotOptimize(e.size);
            ++entries;
        }
    }
    state.SetItemsProcessed(static_cast<int64_t>(entries));
}

const bool kRegistered = [] {
    for (Form form : {Form::Unix, Form::NtDos, Form::Vms}) {
        const std::string label = InfoOf(form).label;
        benchmark::RegisterBenchmark(("Entries/C/" + label).c_str(), WalkC, form);
        benchmark::RegisterBenchmark(("Entries/Cpp/" + label).c_str(), WalkCpp, form);
    }
    return true;
}();

}  // namespace
