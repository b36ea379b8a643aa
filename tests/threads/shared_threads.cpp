// One const Listing read from several threads at once, as the standard
// library allows for its containers: each reader searches and walks the
// same listings in the same order, so the first find of each, which makes
// its name index, meets the others' finds and walks.
#include <cstddef>
#include <string>
#include <vector>

#include "threads.h"
#include "zrftpsn.hpp"

namespace zr = zrftpsn;

namespace {

constexpr int kNames = 40;

std::vector<zr::Listing> gShared;

std::string NameOf(size_t listing, int k) { return "s" + std::to_string(listing) + "-" + std::to_string(k); }

}  // namespace

void MakeSharedListings(size_t count) {
    for (size_t i = 0; i < count; ++i) {
        std::string text;
        for (int k = 0; k < kNames; ++k) {
            text += "-rw-r--r--   1 ftp      ftp   " + std::to_string(k) + " Mar 14 09:20 " + NameOf(i, k) + "\n";
        }
        text += "lrwxrwxrwx   1 ftp      ftp   7 Mar 14 09:20 " + NameOf(i, kNames) + " -> " + NameOf(i, 0) + "\n";
        gShared.push_back(zr::parse(zr::SysId::Unix, text));
    }
}

void RunSharedThread(int thread, long rounds) {
    for (long round = 0; round < rounds; ++round) {
        for (size_t i = 0; i < gShared.size(); ++i) {
            const zr::Listing &listing = gShared[i];
            // Each reader asks for other names, so that no two find the
            // same slot first.
            const int k =
                static_cast<int>((static_cast<long>(thread) * 7 + round + static_cast<long>(i)) % (kNames + 1));
            std::optional<zr::Entry> e = listing.find(NameOf(i, k));
            Expect(e && e->name == NameOf(i, k) && (k == kNames ? e->target == NameOf(i, 0) : e->size == size_t(k)),
                   thread, round, "shared find");
            size_t walked = 0;
            for (const auto &entry : listing) walked += entry.name.compare(0, 1, "s") == 0;
            Expect(walked == kNames + 1 && listing.size() == kNames + 1, thread, round, "shared walk");
        }
    }
}
