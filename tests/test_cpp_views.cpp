// Entry views of the C++ interface: the same entries as the owning walk,
// texts in the listing's own store, through a move of the listing and a
// walk that prunes as it goes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support.h"
#include "zrftpsn.hpp"

namespace zr = zrftpsn;

namespace {

zr::Listing Parsed(const BundledSample &s) {
    zr::ParseOptions options;
    options.now = std::chrono::system_clock::time_point(std::chrono::hours(24 * 19797));  // 2024-03-15
    const auto id = zr::SysId(s.id);
    return s.names ? zr::parse_names(id, s.text, s.dirPath, options) : zr::parse(id, s.text, s.dirPath, options);
}

TEST(CppViews, EverySampleGivesTheEntriesOfTheOwningWalk) {
    for (const BundledSample &s : BundledSamples()) {
        const zr::Listing listing = Parsed(s);
        auto it = listing.begin();
        size_t seen = 0;
        for (const zr::EntryView v : listing.views()) {
            ASSERT_TRUE(it != listing.end()) << s.file << ": more views than entries";
            EXPECT_EQ(zr::to_entry(v), *it) << s.file << " entry " << seen;
            // A lookup gives the first entry of the name, in the same place.
            const std::optional<zr::EntryView> found = listing.find_view(v.name);
            ASSERT_TRUE(found.has_value()) << s.file << ": " << it->name;
            EXPECT_EQ(zr::to_entry(*found), *listing.find(v.name)) << s.file;
            ++it, ++seen;
        }
        EXPECT_TRUE(it == listing.end()) << s.file << ": fewer views than entries";
        EXPECT_EQ(seen, listing.size()) << s.file;
        EXPECT_FALSE(listing.find_view("no such entry in any sample").has_value());
    }
}

const char kReply[] =
    "drwxr-xr-x 2 ftp ftp 4096 Mar 14 09:21 pub\n"
    "-rw-r--r-- 1 ftp ftp 5368709120 Sep 30  2023 disk.img\n"
    "lrwxrwxrwx 1 ftp ftp 6 Feb  1 09:15 latest -> pub/v2\n";

TEST(CppViews, TextsLieInTheListingAndOutliveItsMove) {
    zr::Listing first = zr::parse(zr::SysId::Unix, kReply);
    const zr::EntryView link = *std::next(first.views().begin(), 2);
    EXPECT_EQ(link.name, "latest");
    EXPECT_EQ(link.target, "pub/v2");
    EXPECT_EQ(link.owner, "ftp");
    EXPECT_EQ(link.permissions, "lrwxrwxrwx");
    // The texts are views of the line the listing keeps, not copies.
    EXPECT_GE(link.name.data(), link.line.data());
    EXPECT_LE(link.target.data() + link.target.size(), link.line.data() + link.line.size());
    auto at = first.views().begin();
    const zr::Listing moved = std::move(first);
    EXPECT_EQ(at->name, "pub");
    EXPECT_EQ(link.line, "lrwxrwxrwx 1 ftp ftp 6 Feb  1 09:15 latest -> pub/v2");
    EXPECT_EQ(moved.views().begin()->line.data(), at->line.data());
    // NOLINTNEXTLINE(bugprone-use-after-move): a listing moved from is empty, as the header says
    EXPECT_TRUE(first.views().begin() == first.views().end());
}

TEST(CppViews, AWalkOfViewsMayEraseAsItGoes) {
    zr::Listing listing = zr::parse(zr::SysId::Unix, kReply);
    auto views = listing.views();
    for (auto it = views.begin(); it != views.end();) {
        it = it->type == zr::EntryType::File ? listing.erase(it) : std::next(it);
    }
    std::vector<std::string> left;
    for (const zr::EntryView v : listing.views()) left.emplace_back(v.name);
    EXPECT_EQ(left, (std::vector<std::string>{"pub", "latest"}));
    EXPECT_TRUE(listing.erase(zr::Listing::view_iterator()) == zr::Listing::view_iterator());
    // Post-increment gives the place it left.
    auto it = listing.views().begin();
    EXPECT_EQ((it++)->name, "pub");
    EXPECT_EQ(it->name, "latest");
}

}  // namespace
