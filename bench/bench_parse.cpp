// Parsing and walking generated listings of 10^3 to 10^6 lines: MB/s and
// entries per second of ListOpen+ListClose for each form, and the memchr
// and word-boundary baselines over the same bytes, with their ratios, all
// measured in the same run.
#include <benchmark/benchmark.h>

#include <string>

#include "baselines.h"
#include "listings.h"

namespace {

void Parse(benchmark::State &state, Form form) {
    const std::string &text = CachedListing(form, static_cast<size_t>(state.range(0)));
    int probe = OpenListing(form, text);
    const size_t entries = NamesOf(probe).size();
    ZRSYSListClose(probe);

    // Each parse is followed by one run of each baseline over the same
    // bytes, so all three see the machine alike; the ratios compare the
    // fastest run of each, the one least disturbed by other work.
    double best = 0, bestWords = 0, bestMemchr = 0;
    auto keepFastest = [](double &fastest, double seconds) {
        if (fastest == 0 || seconds < fastest) fastest = seconds;
    };
    for (auto _ : state) {
        Stopwatch watch;
        int list = OpenListing(form, text);
        benchmark::DoNotOptimize(list);
        ZRSYSListClose(list);
        keepFastest(best, watch.Seconds());
        state.PauseTiming();
        keepFastest(bestWords, BaselineSeconds(text, WordBoundaries));
        keepFastest(bestMemchr, BaselineSeconds(text, MemchrLines));
        state.ResumeTiming();
    }
    const double bytes = static_cast<double>(text.size());
    const double parse = bytes / best, words = bytes / bestWords, memchrRate = bytes / bestMemchr;

    state.SetBytesProcessed(static_cast<int64_t>(text.size()) * state.iterations());
    state.counters["entries"] = static_cast<double>(entries);
    state.counters["entries/s"] = static_cast<double>(entries) / best;
    state.counters["MB/s"] = parse / 1e6;
    state.counters["words_MB/s"] = words / 1e6;
    state.counters["memchr_MB/s"] = memchrRate / 1e6;
    state.counters["over_words"] = parse / words;
    state.counters["over_memchr"] = parse / memchrRate;
}

// FindFirst and FindNext over every entry of an open listing.
void Walk(benchmark::State &state, Form form) {
    int list = OpenListing(form, CachedListing(form, static_cast<size_t>(state.range(0))));
    SysFileInfo info;
    char name[256];
    size_t entries = 0;
    for (auto _ : state) {
        for (int ok = ZRSYSFindFirst(list, &info, name); ok; ok = ZRSYSFindNext(list, &info, name)) ++entries;
    }
    ZRSYSListClose(list);
    state.counters["entries/s"] = benchmark::Counter(static_cast<double>(entries), benchmark::Counter::kIsRate);
}

const int kParseSizes[] = {1000, 10000, 100000, 1000000};

int Register() {
    for (const FormInfo &f : AllForms()) {
        auto *b = benchmark::RegisterBenchmark((std::string("Parse/") + f.label).c_str(), Parse, f.form);
        for (int n : kParseSizes) b->Arg(n);
        b->Unit(benchmark::kMillisecond);
    }
    for (const FormInfo &f : AllForms()) {
        benchmark::RegisterBenchmark((std::string("Walk/") + f.label).c_str(), Walk, f.form)
            ->Arg(10000)
            ->Arg(1000000)
            ->Unit(benchmark::kMillisecond);
    }
    return 0;
}
const int kRegistered = Register();

}  // namespace
