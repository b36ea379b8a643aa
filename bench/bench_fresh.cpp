// A first parse of a large listing as a user meets it, from fresh memory
// (nothing kept from an earlier listing): the C interface's open+close, and
// the C++ interface's parse with every member of every entry read, each as
// a ratio to the memchr line split of the same bytes in the same run.
#include <benchmark/benchmark.h>

#include <string>

#include "baselines.h"
#include "listings.h"
#include "store/memory.h"
#include "zrftpsn.hpp"

namespace {

// Reads every member of every entry, as a program showing the listing does.
size_t ReadWhole(const zrftpsn::Listing &listing) {
    size_t seen = 0;
    for (const zrftpsn::Entry &e : listing) {
        seen += static_cast<size_t>(e.type) + e.size.value_or(0) + e.date.size() + e.name.size() + e.target.size() +
                e.line.size() + (e.time ? e.time->second : 0U) + (e.permissions ? e.permissions->size() : 0) +
                e.mode.value_or(0) + (e.owner ? e.owner->size() : 0) + (e.group ? e.group->size() : 0) +
                (e.unique ? e.unique->size() : 0);
    }
    return seen;
}

// range(0) lines; cpp: the C++ parse and the whole of every entry, else
// the C open+close. Before each timed run the store gives back what it
// keeps, so the run takes all its memory anew from the system.
void Fresh(benchmark::State &state, Form form, bool cpp) {
    const FormInfo &info = InfoOf(form);
    const std::string &text = CachedListing(form, static_cast<size_t>(state.range(0)));
    double best = 0, bestMemchr = 0;
    auto keepFastest = [](double &fastest, double seconds) {
        if (fastest == 0 || seconds < fastest) fastest = seconds;
    };
    for (auto _ : state) {
        state.PauseTiming();
        SysStoreFreeKeptChunks();
        state.ResumeTiming();
        Stopwatch watch;
        if (cpp) {
            const zrftpsn::Listing listing = zrftpsn::parse(static_cast<zrftpsn::SysId>(info.id), text, info.dir);
            benchmark::DoNotOptimize(ReadWhole(listing));
        } else {
            int list = OpenListing(form, text);
            benchmark::DoNotOptimize(list);
            ZRSYSListClose(list);
        }
        keepFastest(best, watch.Seconds());
        state.PauseTiming();
        keepFastest(bestMemchr, BaselineSeconds(text, MemchrLines));
        state.ResumeTiming();
    }
    const double bytes = static_cast<double>(text.size());
    state.SetBytesProcessed(static_cast<int64_t>(text.size()) * state.iterations());
    state.counters["MB/s"] = bytes / best / 1e6;
    state.counters["memchr_MB/s"] = bytes / bestMemchr / 1e6;
    state.counters["over_memchr"] = bestMemchr / best;
}

const bool kRegistered = [] {
    for (bool cpp : {false, true}) {
        for (Form form : {Form::Unix, Form::NtDos}) {
            const std::string name = std::string(cpp ? "FreshCppWhole/" : "FreshOpenClose/") + InfoOf(form).label;
            benchmark::RegisterBenchmark(name.c_str(), Fresh, form, cpp)
                ->Arg(1000000)
                ->Iterations(5)
                ->Unit(benchmark::kMillisecond);
        }
    }
    return true;
}();

}  // namespace
