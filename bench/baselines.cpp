#include "baselines.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>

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

double BaselineRate(const std::string &text, size_t (*reader)(const std::string &)) {
    using Clock = std::chrono::steady_clock;
    auto start = Clock::now();
    double best = 0;
    size_t runs = 0;
    for (; runs < 3 || std::chrono::duration<double>(Clock::now() - start).count() < 0.2; ++runs) {
        auto runStart = Clock::now();
        benchmark::DoNotOptimize(reader(text));
        double seconds = std::chrono::duration<double>(Clock::now() - runStart).count();
        if (runs == 0 || seconds < best) best = seconds;
    }
    return static_cast<double>(text.size()) / best;
}
