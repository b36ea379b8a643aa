// Parsing from several threads at once, each its own listing, through the
// C and the C++ interface: with one thread the two cost the same; with
// more, any lock taken per entry shows as the C++ figure falling behind
// the C one. Compare C++/4 with C/4 in the same run.
#include <benchmark/benchmark.h>

#include <string>

#include "listings.h"
#include "zrftpsn.h"
#include "zrftpsn.hpp"

namespace {

const std::string &Text() {
    static const std::string text = GenerateListing(Form::Unix, 100000);
    return text;
}

void ThreadsParseC(benchmark::State &state) {
    const std::string &text = Text();
    for (auto _ : state) {
        int list = OpenListing(Form::Unix, text);
        benchmark::DoNotOptimize(list);
        ZRSYSListClose(list);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}

void ThreadsParseCpp(benchmark::State &state) {
    const std::string &text = Text();
    for (auto _ : state) {
        zrftpsn::Listing listing =
            zrftpsn::parse(static_cast<zrftpsn::SysId>(InfoOf(Form::Unix).id), text, InfoOf(Form::Unix).dir);
        benchmark::DoNotOptimize(listing.empty());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}

}  // namespace

BENCHMARK(ThreadsParseC)->Threads(1)->Threads(4)->UseRealTime();
BENCHMARK(ThreadsParseCpp)->Threads(1)->Threads(4)->UseRealTime();
