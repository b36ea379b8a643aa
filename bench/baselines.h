// What the parsers are measured against: reading the same bytes with the
// least work a listing parser must do.
#pragma once

#include <functional>
#include <string>

namespace benchmark {
class State;
}

// Lines found with memchr: the limit of any line-by-line reader.
size_t MemchrLines(const std::string &text);
// Lines found with memchr and, within each, every word boundary found with
// a plain byte loop and recorded, as a tokenizer would before it reads any
// field.
size_t WordBoundaries(const std::string &text);

// The processor seconds of one run of one of the above over text.
double BaselineSeconds(const std::string &text, size_t (*reader)(const std::string &));

// The fastest of a benchmark's timed runs: the one least disturbed by
// other work, which the ratios compare.
struct Fastest {
    double seconds = 0;
    void Keep(double s) {
        if (seconds == 0 || s < seconds) seconds = s;
    }
};

// The counters of a run over text against the memchr split of the same
// bytes: MB/s of each and their ratio (over_memchr).
void ReportOverMemchr(benchmark::State &state, const std::string &text, double best, double bestMemchr);

// The loop of such a benchmark: each iteration times run(), then a memchr
// split of text untimed, and the counters compare the fastest of each.
// prepare() runs untimed before each timed run.
void TimeOverMemchr(benchmark::State &state, const std::string &text, const std::function<void()> &run,
                    const std::function<void()> &prepare = {});
