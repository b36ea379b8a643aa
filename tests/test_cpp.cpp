// The C++ interface: what it adds over the C one (whole texts and sizes,
// the link split, ownership, iteration, lookup) on top of the same parsers,
// which the host tables test already.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <iterator>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "support.h"
#include "zrftpsn.hpp"

namespace zrftpsn {
// Failures name an entry by its line.
void PrintTo(const Entry &e, std::ostream *out) { *out << '"' << e.line << '"'; }
}  // namespace zrftpsn

namespace {

namespace zr = zrftpsn;

// A Unix ls -l line of a regular file.
std::string UnixFile(const std::string &size, const std::string &name) {
    return "-rw-r--r--   1 ftp      ftp      " + size + " Mar 14 09:20 " + name + "\n";
}

const std::string kThree = UnixFile("10", "a") + UnixFile("20", "b") + UnixFile("30", "a");

std::vector<std::string> Names(const zr::Listing &listing) {
    std::vector<std::string> names;
    for (const zr::Entry &e : listing) names.push_back(e.name);
    return names;
}

TEST(CppListing, IteratesEveryEntryInListingOrder) {
    zr::Listing listing = zr::parse(zr::SysId::Unix, kThree);
    EXPECT_EQ(Names(listing), (std::vector<std::string>{"a", "b", "a"}));
    EXPECT_EQ(listing.size(), 3u);
    EXPECT_FALSE(listing.empty());
    EXPECT_EQ(listing.system(), zr::SysId::Unix);
    // Standard algorithms walk it like any input range.
    EXPECT_EQ(std::distance(listing.begin(), listing.end()), 3);
    auto it = listing.begin();
    EXPECT_EQ((*it++).size, 10u);
    EXPECT_EQ((*it).size, 20u);
}

TEST(CppListing, AddParsesFurtherTextAsTheSameKindOfReply) {
    zr::Listing listing = zr::parse(zr::SysId::Unix, UnixFile("10", "a"));
    listing.add(UnixFile("20", "b"));
    EXPECT_EQ(Names(listing), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(listing.find("b")->size, 20u);

    // A name list stays one: a further piece gives names, not ls lines.
    zr::Listing names = zr::parse_names(zr::SysId::Unix, "one\n");
    names.add(UnixFile("20", "b"));
    ASSERT_EQ(names.size(), 2u);
    EXPECT_EQ(names.find("one")->type, zr::EntryType::Unknown);
    EXPECT_EQ(Names(names)[1], UnixFile("20", "b").substr(0, UnixFile("20", "b").size() - 1));
}

TEST(CppListing, FindAndEraseTakeTheFirstEntryOfAName) {
    zr::Listing listing = zr::parse(zr::SysId::Unix, kThree);
    EXPECT_EQ(listing.find("a")->size, 10u);
    EXPECT_FALSE(listing.find("c").has_value());
    EXPECT_FALSE(listing.find("").has_value());
    EXPECT_FALSE(listing.find("A").has_value()) << "case counts";

    EXPECT_TRUE(listing.erase("a"));
    EXPECT_EQ(listing.find("a")->size, 30u) << "the next entry of that name is found after the first goes";
    EXPECT_EQ(Names(listing), (std::vector<std::string>{"b", "a"}));
    EXPECT_TRUE(listing.erase("a"));
    EXPECT_FALSE(listing.erase("a"));
    EXPECT_FALSE(listing.erase(""));
    EXPECT_TRUE(listing.erase("b"));
    EXPECT_TRUE(listing.empty());
    EXPECT_EQ(listing.size(), 0u);
    EXPECT_EQ(listing.begin(), listing.end());
}

TEST(CppListing, EraseKeepsIteratorsToOtherEntries) {
    zr::Listing listing = zr::parse(zr::SysId::Unix, kThree);
    auto it = listing.begin();
    ++it;  // at "b"
    EXPECT_TRUE(listing.erase("a"));
    EXPECT_EQ((*it).name, "b");
    ++it;
    EXPECT_EQ((*it).size, 30u);
    EXPECT_EQ(++it, listing.end());
}

// Iteration once gave each Entry as a temporary, which for (auto &e :
// listing) could not bind; an iterator now keeps the entry it is at.
TEST(CppListing, RangeForTakesEveryKindOfReference) {
    static_assert(std::is_same_v<decltype(*std::declval<zr::Listing::iterator>()), const zr::Entry &>);
    static_assert(std::is_same_v<std::iterator_traits<zr::Listing::iterator>::reference, const zr::Entry &>);
    const zr::Listing listing = zr::parse(zr::SysId::Unix, kThree);
    std::vector<std::string> names;
    for (auto &e : listing) names.push_back(e.name);
    for (const auto &e : listing) names.push_back(e.name);
    for (auto e : listing) names.push_back(std::move(e.name));
    EXPECT_EQ(names, (std::vector<std::string>{"a", "b", "a", "a", "b", "a", "a", "b", "a"}));
    auto it = listing.begin();
    const zr::Entry &first = *it;
    EXPECT_EQ(&first, &*it) << "one entry for the iterator's place";
    EXPECT_EQ(it->size, 10u);
    EXPECT_EQ((it++)->size, 10u);
    EXPECT_EQ(it->size, 20u);
}

// erase(iterator) gives the entry after the removed one, so a walk prunes
// as it goes.
TEST(CppListing, EraseAtAnIteratorGivesTheNext) {
    zr::Listing listing = zr::parse(zr::SysId::Unix, kThree + UnixFile("40", "c"));
    for (auto it = listing.begin(); it != listing.end();) it = it->name == "a" ? listing.erase(it) : std::next(it);
    EXPECT_EQ(Names(listing), (std::vector<std::string>{"b", "c"}));
    EXPECT_FALSE(listing.find("a").has_value()) << "the index forgets what the iterator removed";
    auto last = std::next(listing.begin());
    EXPECT_EQ(listing.erase(last), listing.end());
    EXPECT_EQ(listing.erase(listing.end()), listing.end());
    EXPECT_EQ(listing.erase(listing.begin()), listing.end());
    EXPECT_TRUE(listing.empty());
    EXPECT_EQ(zr::Listing().erase(zr::Listing::iterator()), zr::Listing::iterator());
}

TEST(CppListing, EntryTypesHaveTheirNames) {
    const std::pair<zr::EntryType, const char *> cases[] = {
        {zr::EntryType::Unknown, "unknown"}, {zr::EntryType::Dir, "dir"},   {zr::EntryType::File, "file"},
        {zr::EntryType::Link, "link"},       {zr::EntryType::Disk, "disk"}, {zr::EntryType(3), "unknown"},
    };
    for (const auto &c : cases) EXPECT_EQ(zr::to_string(c.first), c.second) << static_cast<int>(c.first);
}

TEST(CppListing, TextsLongerThanTheCCopyOutComeWhole) {
    const std::string name(300, 'n');
    const std::string line = UnixFile("1", name);
    zr::Listing listing = zr::parse(zr::SysId::Unix, line);
    ASSERT_EQ(listing.size(), 1u);
    zr::Entry e = *listing.begin();
    EXPECT_EQ(e.name, name);
    EXPECT_EQ(e.line, line.substr(0, line.size() - 1));
    EXPECT_EQ(listing.find(name)->name, name);
    EXPECT_FALSE(listing.find(name.substr(0, 255)).has_value()) << "the whole name, not a cut copy, is found";
    // A name list keeps its lines whole, however long.
    const std::string longLine(70000, 'x');
    zr::Listing names = zr::parse_names(zr::SysId::Unix, longLine + "\r\n");
    EXPECT_EQ(names.begin()->name.size(), 70000u);
    EXPECT_EQ((*names.begin()).line, longLine);
}

TEST(CppListing, SizesComeWholeAndNoneIsEmpty) {
    const struct {
        const char *size;
        std::optional<std::uint64_t> want;
    } cases[] = {
        {"4294967295", 4294967295u},
        {"4294967296", 4294967296u},                      // 2^32: the C record reads 4294967295
        {"5368709120", 5368709120u},                      // 5 GiB
        {"18446744073709551614", 18446744073709551614u},  // 2^64 - 2
        {"0", 0u},
    };
    for (const auto &c : cases) {
        zr::Listing listing = zr::parse(zr::SysId::Unix, UnixFile(c.size, "f"));
        ASSERT_EQ(listing.size(), 1u) << c.size;
        EXPECT_EQ(listing.begin()->size, c.want) << c.size;
    }
    // A size field that is not a number, and a name list, give none.
    zr::Listing grouped =
        zr::parse(zr::SysId::NetWare, "- [RWCEAFMS] SUPERVISOR                1,234 Jan 16 09:05    A\r\n");
    ASSERT_EQ(grouped.size(), 1u);
    EXPECT_FALSE(grouped.begin()->size.has_value()) << grouped.begin()->line;
    EXPECT_FALSE(zr::parse_names(zr::SysId::Unix, "f\n").begin()->size.has_value());
}

TEST(CppListing, LinksSplitAtTheFirstArrow) {
    const struct {
        const char *line, *name, *target;
    } cases[] = {
        {"lrwxrwxrwx   1 root     wheel   11 Feb  1 09:15 lib -> usr/lib", "lib", "usr/lib"},
        {"lrwxrwxrwx   1 root     wheel   11 Feb  1 09:15 a b -> c -> d", "a b", "c -> d"},
        {"lrwxrwxrwx   1 root     wheel   11 Feb  1 09:15 dangling", "dangling", ""},
        {"lrwxrwxrwx   1 root     wheel   11 Feb  1 09:15 empty -> ", "empty", ""},
        // A file's name keeps its arrow: only links have targets.
        {"-rw-r--r--   1 root     wheel   11 Feb  1 09:15 x -> y", "x -> y", ""},
    };
    for (const auto &c : cases) {
        zr::Listing listing = zr::parse(zr::SysId::Unix, c.line);
        ASSERT_EQ(listing.size(), 1u) << c.line;
        zr::Entry e = *listing.begin();
        EXPECT_EQ(e.name, c.name) << c.line;
        EXPECT_EQ(e.target, c.target) << c.line;
        EXPECT_EQ(e.line, c.line);
        EXPECT_EQ(listing.find(e.name), e) << c.line;
        EXPECT_TRUE(listing.erase(e.name)) << c.line;
        EXPECT_TRUE(listing.empty()) << c.line;
    }
}

// Lookup once took a link's whole "name -> target", a text an MLSD server
// never sends, and find(e.name) missed every link. It takes Entry::name;
// the C interface keeps finding links as it lists them.
TEST(CppListing, LinksAreFoundByTheirOwnName) {
    const std::string text =
        "lrwxrwxrwx   1 root     wheel   11 Feb  1 09:15 a -> t\n"
        "-rw-r--r--   1 root     wheel   12 Feb  1 09:15 a\n"
        "-rw-r--r--   1 root     wheel   13 Feb  1 09:15 b -> u\n"
        "lrwxrwxrwx   1 root     wheel   14 Feb  1 09:15 b -> v\n";
    zr::Listing listing = zr::parse(zr::SysId::Unix, text);
    EXPECT_EQ(listing.find("a")->size, 11u) << "the link comes first";
    EXPECT_FALSE(listing.find("a -> t").has_value());
    EXPECT_EQ(listing.find("b -> u")->size, 13u) << "a file's arrow is part of its name";
    EXPECT_EQ(listing.find("b")->target, "v");
    EXPECT_TRUE(listing.erase("a"));
    EXPECT_EQ(listing.find("a")->size, 12u);
    // Found through the index and without it alike: added after the first
    // lookup made it.
    listing.add("lrwxrwxrwx   1 root     wheel   15 Feb  1 09:15 c -> w\n");
    EXPECT_EQ(listing.find("c")->size, 15u);
    EXPECT_TRUE(listing.erase("c"));
    EXPECT_FALSE(listing.find("c").has_value());

    zr::Listing mlsd = zr::parse(zr::SysId::Mlsd, "type=OS.unix=slink:/srv/pub;size=9; latest\r\n");
    ASSERT_EQ(mlsd.size(), 1u);
    EXPECT_EQ(mlsd.find(mlsd.begin()->name), *mlsd.begin()) << mlsd.begin()->name;

    int c = ZRSYSListOpen(SYS_UNIX, "", text.c_str(), static_cast<unsigned>(text.size()));
    SysFileInfo info;
    char name[256] = "a";
    EXPECT_EQ(ZRSYSFileFind(c, &info, name), 1);
    EXPECT_EQ(info.size, 12u) << "the C interface takes the name as listed";
    std::snprintf(name, sizeof name, "a -> t");
    EXPECT_EQ(ZRSYSFileFind(c, &info, name), 1);
    EXPECT_EQ(info.size, 11u);
    ZRSYSListClose(c);
}

TEST(CppListing, MovingHandsTheEntriesOver) {
    static_assert(!std::is_copy_constructible_v<zr::Listing>);
    static_assert(!std::is_copy_assignable_v<zr::Listing>);
    static_assert(std::is_nothrow_move_constructible_v<zr::Listing>);
    static_assert(std::is_nothrow_move_assignable_v<zr::Listing>);

    zr::Listing first = zr::parse(zr::SysId::Unix, kThree);
    zr::Listing second(std::move(first));
    EXPECT_EQ(second.size(), 3u);
    EXPECT_TRUE(first.empty());  // NOLINT(bugprone-use-after-move): moved from is empty
    first.add(kThree);
    EXPECT_TRUE(first.empty()) << "add gives a listing moved from nothing";

    zr::Listing third = zr::parse(zr::SysId::Unix, UnixFile("1", "z"));
    third = std::move(second);  // frees z's listing
    EXPECT_EQ(Names(third), (std::vector<std::string>{"a", "b", "a"}));
    EXPECT_TRUE(second.empty());  // NOLINT(bugprone-use-after-move)
    third = std::move(third);
    // NOLINTNEXTLINE(bugprone-use-after-move): a listing moved onto itself is the case under test
    EXPECT_EQ(third.size(), 3u) << "moving a listing onto itself keeps it";

    // Listings in a container move as the container grows.
    std::vector<zr::Listing> many;
    // NOLINTNEXTLINE(performance-inefficient-vector-operation): not reserved, since growing moves them
    for (int i = 0; i < 20; ++i) many.push_back(zr::parse(zr::SysId::Unix, UnixFile(std::to_string(i), "f")));
    for (int i = 0; i < 20; ++i) EXPECT_EQ(many[i].begin()->size, static_cast<std::uint64_t>(i));

    zr::Listing none;
    EXPECT_TRUE(none.empty());
    EXPECT_EQ(none.system(), zr::SysId::Auto);
    EXPECT_FALSE(none.erase("a"));
}

TEST(CppListing, UnknownIdsAndAutoGiveEmptyListings) {
    for (zr::SysId id : {zr::SysId::Auto, zr::SysId(0), zr::SysId(9999)}) {
        EXPECT_TRUE(zr::parse(id, kThree).empty());
        EXPECT_TRUE(zr::parse_names(id, "a\nb\n").empty());
    }
}

TEST(CppListing, TextIsReadWithinItsView) {
    const std::string text = UnixFile("10", "a") + UnixFile("20", "b");
    // The view ends before the last line's terminator and the name's last
    // letter.
    zr::Listing listing = zr::parse(zr::SysId::Unix, std::string_view(text.data(), text.size() - 2));
    ASSERT_EQ(listing.size(), 2u);
    EXPECT_EQ(listing.find("b"), std::nullopt);
    EXPECT_TRUE(zr::parse(zr::SysId::Unix, std::string_view()).empty());
}

TEST(CppIds, EnumeratorsAreTheCIds) {
    EXPECT_EQ(zr::SysId(2400), zr::SysId::Unix);
    EXPECT_EQ(static_cast<int>(zr::SysId::NetWare), SYS_NETWARE);
    EXPECT_EQ(static_cast<int>(zr::SysId::NtDosStyle), SYS_NT_DOSSTYLE);
    EXPECT_EQ(static_cast<int>(zr::SysId::Mlsd), 600);
    EXPECT_EQ(static_cast<int>(zr::SysId::Eplf), 601);
    EXPECT_EQ(static_cast<int>(zr::EntryType::Disk), SYS_TYPE_DISK);
}

TEST(CppIdentify, TextsNeedNoTerminator) {
    const std::string greeting = "220 host (SunOS 5.8) ready";
    EXPECT_EQ(zr::identify_greeting(greeting), zr::SysId::UnixSunos);
    // Only the view is read: "SunOS" lies past its end.
    EXPECT_EQ(zr::identify_greeting(std::string_view(greeting.data(), 10)), zr::SysId::Other);
    EXPECT_EQ(zr::identify_greeting("220 ready", zr::SysId::Vms), zr::SysId::Vms);
    EXPECT_EQ(zr::identify_syst("215 UNIX Type: L8"), zr::SysId::Unix);
    EXPECT_EQ(zr::identify_dirstyle("200 MSDOS-like directory output is off"), zr::SysId::Unix);
    EXPECT_EQ(zr::identify_path("DISK1:[USER]"), zr::SysId::Vms);
}

TEST(CppCatalogue, NamesIdsAndVersion) {
    std::vector<zr::System> all = zr::systems();
    ASSERT_EQ(all.size(), 17u);
    EXPECT_EQ(all.front().id, zr::SysId::Unix);
    EXPECT_EQ(all.front().name, "Unix");
    EXPECT_EQ(all[8].name, "MVS (IBM)");
    for (const zr::System &s : all) EXPECT_EQ(zr::system_id(s.name), s.id) << s.name;
    EXPECT_EQ(zr::system_id("mvs (interlink)"), zr::SysId::MvsInterlink);
    EXPECT_EQ(zr::system_id("auto"), zr::SysId::Auto);
    EXPECT_FALSE(zr::system_id("").has_value());
    EXPECT_FALSE(zr::system_id("Plan 9").has_value());
    EXPECT_EQ(zr::system_name(zr::SysId::WindowsNt), "Windows NT");
    // 100 is also the version's string id: a variant has no name.
    EXPECT_EQ(zr::system_name(zr::SysId::UnixSunos), "");
    EXPECT_EQ(zr::system_name(zr::SysId(9999)), "");
    EXPECT_EQ(zr::version(), ZRFTPSN_EXPECTED_VERSION);
}

// The tool's and the Python module's reading of system names, and the
// labels the tool prints.
TEST(CppSystems, NamesAliasesNumbersAndLabels) {
    const struct {
        const char *name;
        std::optional<zr::SysId> id;
        // clang-format off
    } names[] = {
        {"unix", zr::SysId::Unix},        {"MVS (IBM)", zr::SysId::MvsIbm},  {"mvs (interlink)", zr::SysId::MvsInterlink},
        {"SunOS", zr::SysId::UnixSunos},  {"nt-dos", zr::SysId::NtDosStyle}, {"VMCMS", zr::SysId::Vm},
        {"mlsd", zr::SysId::Mlsd},        {"auto", zr::SysId::Auto},         {"Auto", zr::SysId::Auto},
        {"2400", zr::SysId::Unix},        {"401", zr::SysId::Vms401},        {"000100", zr::SysId::UnixSunos},
        {"2411", zr::SysId::Auto},        {"0000100", std::nullopt},         {"403", std::nullopt},
        {"2417", std::nullopt},           {"", std::nullopt},                {"Plan 9", std::nullopt},
        {"-1", std::nullopt},
    };
    // clang-format on
    for (const auto &n : names) EXPECT_EQ(zr::system_from_name(n.name), n.id) << n.name;
    for (const std::string &alias : zr::system_aliases()) EXPECT_TRUE(zr::system_from_name(alias)) << alias;

    const struct {
        zr::SysId id;
        zr::SysId base;
        const char *label;
    } ids[] = {
        {zr::SysId::Unix, zr::SysId::Unix, "Unix"},
        {zr::SysId::MvsIbm, zr::SysId::MvsIbm, "MVS (IBM)"},
        {zr::SysId::UnixSunos, zr::SysId::Unix, "Unix (variant)"},
        {zr::SysId::Vms402, zr::SysId::Vms, "VMS (variant)"},
        {zr::SysId::MacXelqa, zr::SysId::Macintosh, "Macintosh (variant)"},
        {zr::SysId::Mlsd, zr::SysId::Mlsd, "MLSD"},
        {zr::SysId::Auto, zr::SysId::Auto, "Auto"},
        {zr::SysId(9999), zr::SysId(9999), ""},
    };
    for (const auto &i : ids) {
        EXPECT_EQ(zr::base_of(i.id), i.base) << static_cast<int>(i.id);
        EXPECT_EQ(zr::system_label(i.id), i.label) << static_cast<int>(i.id);
    }
}

TEST(CppPath, OperationsReturnTheirWholeOutput) {
    const std::string longDir = "/" + std::string(600, 'd');
    const struct {
        const char *what;
        std::string got, want;
    } cases[] = {
        {"cat unix", zr::cat_tail(zr::SysId::Unix, "/home/user", "docs"), "/home/user/docs"},
        {"cat long", zr::cat_tail(zr::SysId::Unix, longDir, "x"), longDir + "/x"},
        {"cat unknown id", zr::cat_tail(zr::SysId(9999), "/a", "b"), "/a"},
        {"cut unix", zr::cut_tail(zr::SysId::Unix, "/home/user/docs"), "docs"},
        {"cut long", zr::cut_tail(zr::SysId::Unix, longDir), longDir.substr(1)},
        {"cut unknown id", zr::cut_tail(zr::SysId::Auto, "/a/b"), ""},
        {"clip unix", zr::clip_name(zr::SysId::Unix, "/home/user/docs"), "/.../docs"},
        {"dirname unix", zr::dir_name(zr::SysId::Unix, "/home/user"), "/home/user"},
        {"dirname unknown id", zr::dir_name(zr::SysId(0), "/a"), ""},
    };
    for (const auto &c : cases) EXPECT_EQ(c.got, c.want) << c.what;
}

TEST(CppPath, TestsAnswerBool) {
    EXPECT_TRUE(zr::is_case(zr::SysId::Unix));
    EXPECT_FALSE(zr::is_case(zr::SysId::Windows));
    EXPECT_FALSE(zr::is_case(zr::SysId(9999)));
    EXPECT_TRUE(zr::is_dir_up(zr::SysId::Unix, ".."));
    EXPECT_FALSE(zr::is_dir_up(zr::SysId::Unix, ""));
    EXPECT_TRUE(zr::is_root(zr::SysId::Unix, "/"));
    EXPECT_FALSE(zr::is_root(zr::SysId::Unix, "/a"));
    // The C function answers the wildcard itself (42 for '*' on MVS): true.
    EXPECT_TRUE(zr::is_wild(zr::SysId::MvsIbm, "A.*"));
    EXPECT_FALSE(zr::is_wild(zr::SysId::MvsIbm, "A.B"));
}

std::vector<zr::Entry> Entries(const zr::Listing &listing) { return {listing.begin(), listing.end()}; }

const zr::ParseOptions kPiecesAt{std::chrono::system_clock::time_point(std::chrono::hours(24 * 365 * 54))};

// The listing a sample is parsed into, of text or in pieces.
zr::Listing Parsed(const BundledSample &s, std::string_view text) {
    const auto id = static_cast<zr::SysId>(s.id);
    return s.names ? zr::parse_names(id, text, s.dirPath, kPiecesAt) : zr::parse(id, text, s.dirPath, kPiecesAt);
}

// The listing of text given to add in the pieces that cut it at the
// offsets, then finish.
zr::Listing InPieces(const BundledSample &s, const std::string &text, const std::vector<size_t> &cuts) {
    zr::Listing listing = Parsed(s, {});
    size_t from = 0;
    for (size_t cut : cuts) {
        listing.add(std::string_view(text).substr(from, cut - from));
        from = cut;
    }
    listing.add(std::string_view(text).substr(from));
    listing.finish();
    return listing;
}

// The offsets just after each LF, and those halfway along each line.
std::vector<size_t> LineEnds(const std::string &text) {
    std::vector<size_t> ends;
    for (size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + 1)) ends.push_back(at + 1);
    return ends;
}

std::vector<size_t> LineMiddles(const std::string &text) {
    std::vector<size_t> middles;
    size_t begin = 0;
    for (size_t end : LineEnds(text)) {
        middles.push_back(begin + (end - 1 - begin) / 2);
        begin = end;
    }
    return middles;
}

// Ways a socket may hand a reply over, each a list of cuttings of the text.
struct Cutting {
    const char *what;
    std::vector<std::vector<size_t>> (*cuts)(const std::string &text);
};

const Cutting kCuttings[] = {
    {"in two, at every offset",
     [](const std::string &text) {
         std::vector<std::vector<size_t>> all;
         for (size_t at = 1; at < text.size(); ++at) all.push_back({at});
         return all;
     }},
    {"in pieces of 1, 2, 3, 7 and 64 bytes, and of all but one",
     [](const std::string &text) {
         std::vector<std::vector<size_t>> all;
         for (size_t piece : {size_t{1}, size_t{2}, size_t{3}, size_t{7}, size_t{64}, text.size() - 1}) {
             std::vector<size_t> cuts;
             for (size_t at = piece; at < text.size(); at += piece) cuts.push_back(at);
             all.push_back(cuts);
         }
         return all;
     }},
    {"a piece per line, and every line cut in its middle",
     [](const std::string &text) {
         return std::vector<std::vector<size_t>>{LineEnds(text), LineMiddles(text)};
     }},
    {"in three: the first ending at a line's end, the second anywhere after",
     [](const std::string &text) {
         std::vector<std::vector<size_t>> all;
         for (size_t first : LineEnds(text)) {
             for (size_t at = first + 1; at < text.size(); ++at) all.push_back({first, at});
         }
         return all;
     }},
};

// The first few offsets of a cutting, for a failure's message.
std::string Offsets(const std::vector<size_t> &cuts) {
    std::string out;
    for (size_t i = 0; i < cuts.size() && i < 8; ++i) out += (i ? "," : "") + std::to_string(cuts[i]);
    return cuts.size() > 8 ? out + ",... (" + std::to_string(cuts.size()) + " cuts)" : out;
}

// A reply read in pieces as a socket hands them over, cut anywhere, gives
// the entries and unread lines of the whole reply, for every bundled
// sample: a line split
// between two pieces is one entry, the last line, held without its line
// end, comes with finish(), and the columns a host learned from the first
// entry line (PC/TCP, Bull, VM/CMS and the other column hosts) hold for
// the pieces after it.
TEST(CppListing, PiecesCutAnywhereGiveTheEntriesOfTheWholeReply) {
    const std::vector<BundledSample> samples = BundledSamples();
    ASSERT_GT(samples.size(), 20u);
    for (const BundledSample &s : samples) {
        const std::string &text = s.text;
        ASSERT_GT(LineEnds(text).size(), 2u) << s.file;
        const zr::Listing all = Parsed(s, text);
        const std::vector<zr::Entry> whole = Entries(all);
        ASSERT_FALSE(whole.empty()) << s.file;
        for (const Cutting &c : kCuttings) {
            // The first cutting that reads otherwise is enough to show.
            for (const std::vector<size_t> &cuts : c.cuts(text)) {
                const zr::Listing pieces = InPieces(s, text, cuts);
                if (Entries(pieces) == whole && pieces.unread_lines() == all.unread_lines()) continue;
                ADD_FAILURE() << s.file << " " << c.what << ": cut at " << Offsets(cuts);
                break;
            }
        }
    }
}

// Where a cut falls among line ends, past a NUL or before the line that
// chooses how a reply reads, the pieces still read as the whole reply does,
// by its host's own rule.
TEST(CppListing, PiecesReadLineEndsAndNulsAsTheWholeReply) {
    const std::string nul(1, '\0');
    const std::string unixSample = ReadSample("unix.txt"), netware = ReadSample("netware.txt");
    const struct {
        const char *what;
        zr::SysId id;
        std::vector<std::string> pieces;
    } cases[] = {
        {"an Other piece that starts with a blank line gives no empty entry", zr::SysId::Other, {"a\r\n", "\r\nb\r\n"}},
        {"an Other piece that starts with the rest of a run of line ends", zr::SysId::Other, {"a\r\n\r", "\n\nb"}},
        {"an Other reply that starts with a blank line keeps its empty entry", zr::SysId::Other, {"", "\r\na\r\n"}},
        {"an AS/400 blank line is an entry wherever the cut falls", zr::SysId::As400, {"A\r\n", "\r\nB\r\n"}},
        {"a NUL ends a Unix reply for the pieces after it too",
         zr::SysId::Unix,
         {UnixFile("10", "a") + nul + "\n", UnixFile("20", "b"), "total 2\n"}},
        {"a NUL within a line ends a NetWare reply",
         zr::SysId::NetWare,
         {netware.substr(0, netware.find("ME.TXT")) + nul + netware.substr(netware.find("ME.TXT"), 100),
          netware.substr(netware.find("ME.TXT") + 100)}},
        {"an MVS reply's total line waits for the Unix line that chooses its form",
         zr::SysId::MvsIbm,
         {"total 56\n", UnixFile("512", "a")}},
        {"an MVS reply's total line waits for a choosing line cut between pieces",
         zr::SysId::MvsIbm,
         {"total 56\n-rw-r--r--   1 ftp      ftp      512 Mar", " 14 09:20 a\n"}},
        {"an MVS reply's total line waits for the member line that chooses its form",
         zr::SysId::MvsIbm,
         {"total 56\n", "PROG1     01.02 95/01/12 95/02/03 10:30   40   38    0 USER1\n"}},
        {"unread lines are counted over the pieces, not clamped per piece",
         zr::SysId::MacXelqa,
         {unixSample.substr(0, 122), unixSample.substr(122)}},
    };
    for (const auto &c : cases) {
        std::string whole;
        zr::Listing pieces = zr::parse(c.id, {}, "", kPiecesAt);
        for (const std::string &piece : c.pieces) {
            whole += piece;
            pieces.add(piece);
        }
        pieces.finish();
        const zr::Listing all = zr::parse(c.id, whole, "", kPiecesAt);
        EXPECT_FALSE(all.empty()) << c.what;
        EXPECT_EQ(Entries(pieces), Entries(all)) << c.what;
        EXPECT_EQ(pieces.unread_lines(), all.unread_lines()) << c.what;
    }
}

// What the first piece's first entry line taught holds for a later piece
// that would teach otherwise, where the C interface's ZRSYSListAdd of that
// piece learns anew (each host's own tests hold it to that).
TEST(CppListing, ColumnsLearnedFromAnEarlierPieceReadTheLaterPieces) {
    const struct {
        zr::SysId id;
        const char *first, *later;
        const char *name;
        zr::EntryType type;
    } cases[] = {
        // A minidisk after the first entry is a disk, not a directory.
        {zr::SysId::Vm, "PROFILE  EXEC     A1 F 80\r\n", "MAINT191 DISK A\r\n", "MAINT191", zr::EntryType::Disk},
        // Name and size at the first line's name column, where a first
        // line would have its size first.
        {zr::SysId::WindowsPctcp, "  <DIR>  PUB\r\n", "         INDEX.TXT  2310  02-11-97  10:04\r\n", "INDEX.TXT",
         zr::EntryType::File},
        // The name after the first line's date and the word after it.
        {zr::SysId::Bull, "drwxr-x---  2 SMITH  512 12.01.95 10:11 DOCS\r\n",
         "-rw-r-----  1 SMITH  512 12.01.95 10:11 REPORT\r\n", "REPORT", zr::EntryType::File},
        // A heading alone teaches nothing: the columns come from the first
        // entry line, in the piece after it.
        {zr::SysId::WindowsNt, "total 2\r\n",
         "-rw-r--r--   1 owner    group        1234 Dec  3  1996 notes and plans.txt\r\n", "notes and plans.txt",
         zr::EntryType::File},
    };
    for (const auto &c : cases) {
        const std::string whole = std::string(c.first) + c.later;
        zr::Listing listing = zr::parse(c.id, c.first, "", kPiecesAt);
        listing.add(c.later);
        listing.finish();
        EXPECT_EQ(Entries(listing), Entries(zr::parse(c.id, whole, "", kPiecesAt))) << c.later;
        const std::optional<zr::Entry> e = listing.find(c.name);
        ASSERT_TRUE(e.has_value()) << c.later;
        EXPECT_EQ(e->type, c.type) << c.later;
    }
}

TEST(CppListing, PiecesOfANameListAndTheLastLineHeldForFinish) {
    zr::Listing names = zr::parse_names(zr::SysId::Unix, {});
    for (const char *piece : {"on", "e\r", "\ntw", "o\n", "thr", "ee"}) names.add(piece);
    EXPECT_EQ(Names(names), (std::vector<std::string>{"one", "two"})) << "three waits for finish";
    names.finish();
    EXPECT_EQ(Names(names), (std::vector<std::string>{"one", "two", "three"}));
    names.finish();
    EXPECT_EQ(names.size(), 3u) << "nothing is held twice";
}

}  // namespace
