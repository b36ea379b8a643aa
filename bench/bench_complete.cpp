// Complete entries at scale: a listing parsed and every member of every
// entry read, through the C records of zrftpsn_entries.h, the C++ views and
// the owning C++ entries, each as a ratio of the memchr line split of the
// same bytes, timed in the same run as Parse/ times ListOpen+ListClose.
#include <benchmark/benchmark.h>

#include <string>

#include "baselines.h"
#include "listings.h"
#include "zrftpsn.hpp"
#include "zrftpsn_entries.h"

namespace {

size_t Text(const SysTextSpan &t) { return t.len + (t.len ? static_cast<unsigned char>(t.text[0]) : 0u); }
size_t Text(std::string_view t) { return t.size() + (t.empty() ? 0u : static_cast<unsigned char>(t[0])); }
size_t Text(const std::string &t) { return Text(std::string_view(t)); }
size_t Text(const std::optional<std::string> &t) { return t ? Text(std::string_view(*t)) : 0; }

// Every member read: a text's length and first byte, the numbers whole.
uint64_t Members(const SysEntryInfo &e) {
    return Text(e.name) + Text(e.target) + Text(e.line) + Text(e.date) + Text(e.permissions) + Text(e.owner) +
           Text(e.group) + Text(e.unique) + e.type + e.size + e.mode + static_cast<uint64_t>(e.time.seconds) +
           static_cast<uint64_t>(e.time.year) + e.time.minute + e.time.nanosecond;
}

template <typename E>
uint64_t Members(const E &e) {
    uint64_t sum = Text(e.name) + Text(e.target) + Text(e.line) + Text(e.date) + Text(e.permissions) + Text(e.owner) +
                   Text(e.group) + Text(e.unique) + static_cast<unsigned>(e.type) + e.size.value_or(0) +
                   e.mode.value_or(0);
    if (e.time) sum += static_cast<uint64_t>(e.time->year) + e.time->minute + e.time->nanosecond;
    return sum;
}

uint64_t ThroughC(const FormInfo &f, const std::string &text) {
    int list = 0;
    ZRSYSListingOpen(f.id, f.dir, text.data(), static_cast<unsigned>(text.size()), nullptr, &list);
    uint64_t sum = 0;
    SysEntryInfo e;
    for (int r = ZRSYSEntryFirst(list, &e); r == 1; r = ZRSYSEntryNext(list, &e)) sum += Members(e);
    ZRSYSListingClose(list);
    return sum;
}

uint64_t ThroughViews(const FormInfo &f, const std::string &text) {
    const zrftpsn::Listing listing = zrftpsn::parse(static_cast<zrftpsn::SysId>(f.id), text, f.dir);
    uint64_t sum = 0;
    for (const zrftpsn::EntryView v : listing.views()) sum += Members(v);
    return sum;
}

uint64_t ThroughEntries(const FormInfo &f, const std::string &text) {
    const zrftpsn::Listing listing = zrftpsn::parse(static_cast<zrftpsn::SysId>(f.id), text, f.dir);
    uint64_t sum = 0;
    for (const zrftpsn::Entry &e : listing) sum += Members(e);
    return sum;
}

// As Parse/: each timed run is followed by a memchr split of the same
// bytes, and the ratio compares the fastest of each.
void Complete(benchmark::State &state, Form form, uint64_t (*read)(const FormInfo &, const std::string &)) {
    const FormInfo &f = InfoOf(form);
    const std::string &text = CachedListing(form, static_cast<size_t>(state.range(0)));
    TimeOverMemchr(state, text, [&] { benchmark::DoNotOptimize(read(f, text)); });
}

const bool kRegistered = [] {
    const struct {
        const char *label;
        uint64_t (*read)(const FormInfo &, const std::string &);
    } ways[] = {{"C", ThroughC}, {"CppView", ThroughViews}, {"CppEntry", ThroughEntries}};
    for (Form form : {Form::Unix, Form::NtDos}) {
        for (const auto &way : ways) {
            const std::string name = std::string("Complete/") + way.label + "/" + InfoOf(form).label;
            benchmark::RegisterBenchmark(name.c_str(), Complete, form, way.read)
                ->Arg(10000)
                ->Arg(1000000)
                ->Unit(benchmark::kMillisecond);
        }
    }
    return true;
}();

}  // namespace
