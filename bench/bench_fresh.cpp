// A first parse of a large listing as a user meets it, from fresh memory
// (nothing kept from an earlier listing): the C interface's open+close as a
// ratio to the memchr line split of the same bytes in the same run. (The
// complete entries of the C++ interface: bench_complete.cpp.)
#include <benchmark/benchmark.h>

#include <string>

#include "baselines.h"
#include "listings.h"
#include "store/memory.h"

using namespace zrsys;  // the library's internals

namespace {

// range(0) lines. Before each timed run the store gives back what it
// keeps, so the run takes all its memory anew from the system.
void Fresh(benchmark::State &state, Form form) {
    const std::string &text = CachedListing(form, static_cast<size_t>(state.range(0)));
    TimeOverMemchr(
        state, text,
        [&] {
            int list = OpenListing(form, text);
            benchmark::DoNotOptimize(list);
            ZRSYSListClose(list);
        },
        SysStoreFreeKeptChunks);
}

const bool kRegistered = [] {
    for (Form form : {Form::Unix, Form::NtDos}) {
        benchmark::RegisterBenchmark((std::string("FreshOpenClose/") + InfoOf(form).label).c_str(), Fresh, form)
            ->Arg(1000000)
            ->Iterations(5)
            ->Unit(benchmark::kMillisecond);
    }
    return true;
}();

}  // namespace
