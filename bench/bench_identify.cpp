// Naming a listing's form from its text against parsing the same text: the
// shape tests of every form run over its first 400 non-blank lines, so a
// listing of 1000 lines and one of 10^5 cost the same to identify. Both are
// timed in the same run; over_parse is identification's time over the
// parse's.
#include <benchmark/benchmark.h>

#include <string>

#include "ident/shapes.h"
#include "listings.h"

using namespace zrsys;  // the library's internals

namespace {

void Identify(benchmark::State &state, Form form) {
    const std::string &text = CachedListing(form, static_cast<size_t>(state.range(0)));
    double best = 0, bestParse = 0;
    auto keepFastest = [](double &fastest, double seconds) {
        if (fastest == 0 || seconds < fastest) fastest = seconds;
    };
    for (auto _ : state) {
        Stopwatch watch;
        SysListingForm found = SysIdentifyListingForm(text.data(), text.size());
        benchmark::DoNotOptimize(found);
        keepFastest(best, watch.Seconds());
        // The generated Windows NT listing has Unix owners, and so the Unix
        // form: any form will do, none is not.
        if (found.passed == 0) {
            state.SkipWithError("no form was recognised");
            break;
        }
        state.PauseTiming();
        Stopwatch parse;
        ZRSYSListClose(OpenListing(form, text));
        keepFastest(bestParse, parse.Seconds());
        state.ResumeTiming();
    }
    state.counters["lines/s"] = kSysShapeLinesRead / best;
    state.counters["over_parse"] = best / bestParse;
}

int Register() {
    for (const FormInfo &f : AllForms()) {
        benchmark::RegisterBenchmark((std::string("Identify/") + f.label).c_str(), Identify, f.form)
            ->Arg(1000)
            ->Arg(100000)
            ->Unit(benchmark::kMicrosecond);
    }
    return 0;
}
const int kRegistered = Register();

}  // namespace
