// Reading entries through views allocates nothing, from C++ and from C:
// every operator new of the program is counted, and a walk of every member
// of a parsed listing must leave the count as it found it; a walk of the
// owning entries allocates only while its texts' room grows. A program of its
// own, since counting replaces the allocation functions of the whole
// program.
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>

#include "zrftpsn.hpp"
#include "zrftpsn_entries.h"

namespace {
std::atomic<unsigned long> allocations{0};
}

void *operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void *p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void *p) noexcept { std::free(p); }
void operator delete(void *p, std::size_t) noexcept { std::free(p); }

namespace {

// Lines of several hosts' kinds: a link, a size beyond 32 bits, both date
// forms.
std::string Reply() {
    std::string text;
    for (int i = 0; i < 200; ++i) {
        const std::string n = std::to_string(i);
        text += "-rw-r--r--   1 owner" + n + " group 5368709120 Sep 30  2023 file" + n + ".img\n";
        text += "lrwxrwxrwx   1 owner group        6 Feb  1 09:15 link" + n + " -> target" + n + "\n";
    }
    return text;
}

size_t Sum(std::string_view text) { return text.size() + (text.empty() ? 0 : static_cast<unsigned char>(text[0])); }

int Fail(const char *what, unsigned long count) {
    std::fprintf(stderr, "%s allocated %lu times\n", what, count);
    return 1;
}

}  // namespace

int main() {
    const std::string text = Reply();
    zrftpsn::ParseOptions options;
    options.zone = "+0100";
    const zrftpsn::Listing listing = zrftpsn::parse(zrftpsn::SysId::Unix, text, "/", options);
    size_t sum = 0, entries = 0;
    unsigned long before = allocations.load();
    for (const zrftpsn::EntryView v : listing.views()) {
        sum += Sum(v.name) + Sum(v.target) + Sum(v.line) + Sum(v.date) + Sum(v.permissions) + Sum(v.owner) +
               Sum(v.group) + Sum(v.unique) + v.size.value_or(0) + v.mode.value_or(0) + (v.time ? v.time->minute : 0u) +
               static_cast<unsigned>(v.type);
        ++entries;
    }
    if (allocations.load() != before) return Fail("the C++ view walk", allocations.load() - before);

    // The Entry walk fills one Entry in turn, in the memory its texts
    // already hold: allocations while that room grows, not one an entry.
    before = allocations.load();
    for (const zrftpsn::Entry &e : listing) sum += Sum(e.line) + Sum(e.name) + (e.owner ? e.owner->size() : 0);
    if (allocations.load() - before > entries / 10) return Fail("the C++ Entry walk", allocations.load() - before);

    int list = 0;
    SysListingOptions o{};
    o.zone = "+0100";
    if (ZRSYSListingOpen(SYS_UNIX, "/", text.data(), static_cast<unsigned>(text.size()), &o, &list) != SYS_OK) {
        return Fail("the C open failed and", 0);
    }
    SysEntryInfo e;
    before = allocations.load();
    for (int r = ZRSYSEntryFirst(list, &e); r == 1; r = ZRSYSEntryNext(list, &e)) {
        sum += e.name.len + e.owner.len + e.size + e.time.minute;
    }
    if (allocations.load() != before) return Fail("the C walk", allocations.load() - before);
    ZRSYSListingClose(list);
    if (entries != 400) {
        std::fprintf(stderr, "walked %zu entries of 400\n", entries);
        return 1;
    }
    std::printf("%zu entries walked as views and through C without an allocation (%zu)\n", entries, sum);
    return 0;
}
