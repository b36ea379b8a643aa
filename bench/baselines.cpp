#include "baselines.h"

#include <benchmark/benchmark.h>

#include <cstring>

#include "listings.h"

size_t MemchrLines(const std::string &text) {
    const char *p = text.data();
    const char *end = p + text.size();
    size_t lines = 0;
    while (p < end) {
        const char *nl = static_cast<const char *>(memchr(p, '\n', static_cast<size_t>(end - p)));
        ++lines;
        if (!nl) break;
        p = nl + 1;
    }
    return lines;
}

size_t WordBoundaries(const std::string &text) {
    const char *p = text.data();
    const char *end = p + text.size();
    const char *bounds[64];
    size_t total = 0;
    while (p < end) {
        const char *nl = static_cast<const char *>(memchr(p, '\n', static_cast<size_t>(end - p)));
        const char *lineEnd = nl ? nl : end;
        size_t n = 0;
        bool inWord = false;
        for (const char *q = p; q < lineEnd; ++q) {
            bool word = *q != ' ' && *q != '\r';
            if (word != inWord) {
                bounds[n & 63] = q;
                ++n;
                inWord = word;
            }
        }
        benchmark::DoNotOptimize(bounds);
        total += n;
        p = lineEnd + 1;
    }
    return total;
}

double BaselineSeconds(const std::string &text, size_t (*reader)(const std::string &)) {
    Stopwatch run;
    benchmark::DoNotOptimize(reader(text));
    return run.Seconds();
}

void ReportOverMemchr(benchmark::State &state, const std::string &text, double best, double bestMemchr) {
    const double bytes = static_cast<double>(text.size());
    state.SetBytesProcessed(static_cast<int64_t>(text.size()) * state.iterations());
    state.counters["MB/s"] = bytes / best / 1e6;
    state.counters["memchr_MB/s"] = bytes / bestMemchr / 1e6;
    state.counters["over_memchr"] = bestMemchr / best;
}

void TimeOverMemchr(benchmark::State &state, const std::string &text, const std::function<void()> &run,
                    const std::function<void()> &prepare) {
    Fastest best, bestMemchr;
    for (auto _ : state) {
        if (prepare) {
            state.PauseTiming();
            prepare();
            state.ResumeTiming();
        }
        Stopwatch watch;
        run();
        best.Keep(watch.Seconds());
        state.PauseTiming();
        bestMemchr.Keep(BaselineSeconds(text, MemchrLines));
        state.ResumeTiming();
    }
    ReportOverMemchr(state, text, best.seconds, bestMemchr.seconds);
}
