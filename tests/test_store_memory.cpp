// The store's memory: what an entry costs, that closing gives everything
// back, and that a refused allocation loses at most the one entry it was
// for while the listing stays whole.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "store/handles.h"
#include "store/memory.h"
#include "support.h"
#include "zrftpsn.h"
#include "zrftpsn.hpp"

using namespace zrsys;  // the library's internals

namespace {

// The store's bytes with the handle table made (it stays once made) and no
// listing of this test open.
size_t BytesBeforeOpening() {
    ZRSYSListClose(ZRSYSListOpen(SYS_OTHER, "", "", 0));
    return SysStoreBytesInUse();
}

TEST(StoreMemory, BlocksAreZeroFilledAndCounted) {
    size_t before = SysStoreBytesInUse();
    auto *p = static_cast<unsigned char *>(SysStoreAllocZero(64));
    ASSERT_NE(p, nullptr);
    for (int i = 0; i < 64; ++i) EXPECT_EQ(p[i], 0);
    EXPECT_EQ(SysStoreBytesInUse(), before + 64);
    SysStoreFree(p, 64);
    EXPECT_EQ(SysStoreBytesInUse(), before);
    EXPECT_EQ(SysStoreAlloc(0), nullptr);
    EXPECT_EQ(SysStoreAllocZero(0), nullptr);
}

// The bound of one entry: its texts and 48 bytes, arena chunks and their
// headers included, whatever the shape of the entry.
TEST(StoreMemory, AnEntryCostsItsTextsAndAtMost48Bytes) {
    const std::string line81 = "-rw-r--r--   1 owner    group       1234567 Jan 12 10:00 a-file-name-of-twenty";
    const std::string longLine(3000, 'x');
    struct Shape {
        const char *label;
        std::string raw, name, date;
    } shapes[] = {
        {"name_ends_the_line", line81, line81.substr(line81.size() - 20), "Jan 12 10:00"},
        {"name_apart_from_the_line", line81, "a-file-name", "Jan 12 10:00"},
        {"no_name_no_date", line81, "", ""},
        {"one_character_everything", "x", "y", "z"},
        {"empty_line", "", "", ""},
        {"long_line_in_a_block_of_its_own", longLine, "name", "d"},
    };
    for (const Shape &s : shapes) {
        SCOPED_TRACE(s.label);
        size_t closed = BytesBeforeOpening();
        int l = ZRSYSListOpen(SYS_OTHER, "", "", 0);
        ASSERT_NE(l, 0);
        size_t before = SysStoreBytesInUse();
        // Enough entries that the unused end of the last chunk counts for
        // less than a byte each.
        const size_t n = 12000000 / (s.raw.size() + 48);
        for (size_t i = 0; i < n; ++i) {
            ASSERT_EQ(AddStoredEntry(l, s.raw, s.name, s.date), 1);
        }
        size_t perEntryBound = s.raw.size() + s.name.size() + s.date.size() + 48;
        EXPECT_LE(SysStoreBytesInUse() - before, perEntryBound * n);
        ZRSYSListClose(l);
        EXPECT_EQ(SysStoreBytesInUse(), closed);
    }
}

// A parsed listing, its name index, deletions and further text: all of it
// goes back at close.
TEST(StoreMemory, ClosingGivesBackEverything) {
    std::string text;
    for (int i = 0; i < 5000; ++i) text += "name-" + std::to_string(i) + "\r\n";
    size_t before = BytesBeforeOpening();
    int l = ZRSYSNameListOpen(SYS_OTHER, "", text.data(), static_cast<unsigned>(text.size()));
    ASSERT_NE(l, 0);
    EXPECT_GT(SysStoreBytesInUse(), before);
    EXPECT_EQ(ZRSYSFileDelete(l, "name-17"), 1);
    EXPECT_EQ(ZRSYSListAdd(SYS_OTHER, l, "", "more\r\n", 6), 1);
    ZRSYSListClose(l);
    EXPECT_EQ(SysStoreBytesInUse(), before);
}

// A closed listing's full chunks are kept and the next listing takes them
// up instead of asking the heap; no more stay kept than the listing closed
// last held, so kept and in use together never pass what was in use.
int OpenUnix(const std::string &text) {
    return ZRSYSListOpen(SYS_UNIX, "/", text.data(), static_cast<unsigned>(text.size()));
}

TEST(StoreMemory, AClosedListingsChunksServeTheNextAndNoMoreAreKept) {
    auto open = OpenUnix;
    const std::string big = ManyUnixLines(5000), small = ManyUnixLines(1000);
    SysStoreFreeKeptChunks();
    const size_t before = BytesBeforeOpening();

    int l = open(big);
    const size_t bigInUse = SysStoreBytesInUse() - before;
    ZRSYSListClose(l);
    const size_t kept = SysStoreBytesKept();
    EXPECT_GT(kept, bigInUse / 2);
    EXPECT_LE(kept, bigInUse);
    EXPECT_EQ(SysStoreBytesInUse(), before);

    l = open(big);
    EXPECT_EQ(SysStoreBytesKept(), 0u);
    EXPECT_EQ(SysStoreBytesInUse() - before, bigInUse);
    ZRSYSListClose(l);
    EXPECT_EQ(SysStoreBytesKept(), kept);

    l = open(small);
    const size_t smallInUse = SysStoreBytesInUse() - before;
    ZRSYSListClose(l);
    EXPECT_GT(SysStoreBytesKept(), 0u);
    EXPECT_LE(SysStoreBytesKept(), smallInUse);

    SysStoreFreeKeptChunks();
    EXPECT_EQ(SysStoreBytesKept(), 0u);
    EXPECT_EQ(SysStoreBytesInUse(), before);
}

// Closing a listing far larger than the bound keeps chunks up to the bound
// that the header states and gives the rest back; release_memory gives back
// those too and leaves open listings whole.
TEST(StoreMemory, KeptChunksStayWithinTheBoundUntilReleased) {
    constexpr size_t kStatedBound = size_t{8} << 20;  // 8 MiB
    const std::string huge = ManyUnixLines(200000);
    SysStoreFreeKeptChunks();
    const size_t before = BytesBeforeOpening();
    int l = OpenUnix(huge);
    ASSERT_GT(SysStoreBytesInUse() - before, 2 * kStatedBound);
    ZRSYSListClose(l);
    EXPECT_EQ(SysStoreBytesInUse(), before);
    EXPECT_LE(SysStoreBytesKept(), kStatedBound);
    EXPECT_GT(SysStoreBytesKept(), kStatedBound - kSysStoreChunkBytes);

    // The next listing fills them; closing it keeps them once more.
    l = OpenUnix(huge);
    EXPECT_EQ(SysStoreBytesKept(), 0u);
    ZRSYSListClose(l);
    EXPECT_GT(SysStoreBytesKept(), kStatedBound - kSysStoreChunkBytes);

    zrftpsn::Listing open = zrftpsn::parse(zrftpsn::SysId::Unix, ManyUnixLines(3000), "/");
    zrftpsn::release_memory();
    EXPECT_EQ(SysStoreBytesKept(), 0u);
    EXPECT_EQ(open.size(), 3000u);
    EXPECT_TRUE(open.find("file-2999").has_value());
}

// The names of a listing as walked.
std::vector<std::string> Names(int list) {
    std::vector<std::string> names;
    for (const Entry &e : ListEntries(list)) names.push_back(e.fullName);
    return names;
}

// Opens a Unix listing, looks a name up (making the index), adds more text
// (growing it), deletes a name. Long lines make the arena take chunks of
// their own on the way.
struct Scenario {
    std::string first, more;
    Scenario() {
        for (int i = 0; i < 300; ++i) {
            std::string name = "f" + std::to_string(i % 250);  // some names twice
            if (i % 97 == 5) name += std::string(700, 'L');
            first += "-rw-r--r--   1 u g " + std::to_string(i) + " Jan 12 10:00 " + name + "\r\n";
        }
        for (int i = 0; i < 200; ++i) more += "drwxr-xr-x   2 u g 512 Feb  3  2001 d" + std::to_string(i) + "\r\n";
    }
    // The handle (0 when the open was refused) and the names left.
    int Run(std::vector<std::string> *names) const {
        int l = ZRSYSListOpen(SYS_UNIX, "/", first.data(), static_cast<unsigned>(first.size()));
        if (l == 0) return 0;
        SysFileInfo info;
        char name[256] = "f3";
        ZRSYSFileFind(l, &info, name);
        ZRSYSListAdd(SYS_UNIX, l, "/", more.data(), static_cast<unsigned>(more.size()));
        ZRSYSFileDelete(l, "f4");
        *names = Names(l);
        return l;
    }
};

std::vector<std::string> Without(std::vector<std::string> names, size_t at) {
    names.erase(names.begin() + static_cast<std::ptrdiff_t>(at));
    return names;
}

TEST(StoreMemory, EveryRefusedAllocationLosesAtMostItsEntry) {
    const Scenario scenario;
    std::vector<std::string> whole;
    size_t before = BytesBeforeOpening();
    size_t start = SysStoreAllocations();
    int l = scenario.Run(&whole);
    size_t count = SysStoreAllocations() - start;
    ASSERT_NE(l, 0);
    ZRSYSListClose(l);
    ASSERT_GT(count, 8u);  // record, chunks, own chunks, index and its growth

    for (size_t nth = 1; nth <= count; ++nth) {
        SCOPED_TRACE("allocation " + std::to_string(nth) + " of " + std::to_string(count));
        SysStoreFailAllocation(SysStoreAllocations() + nth);
        std::vector<std::string> names;
        l = scenario.Run(&names);
        SysStoreFailAllocation(0);
        if (nth == 1) {
            // The listing's own record.
            EXPECT_EQ(l, 0);
            EXPECT_EQ(SysStoreBytesInUse(), before);
            continue;
        }
        ASSERT_NE(l, 0);
        ASSERT_GE(names.size() + 1, whole.size());
        ASSERT_LE(names.size(), whole.size());
        // At most one name is missing, and the rest keep their order.
        if (names.size() < whole.size()) {
            size_t at = 0;
            while (at < names.size() && names[at] == whole[at]) ++at;
            EXPECT_EQ(names, Without(whole, at));
        } else {
            EXPECT_EQ(names, whole);
        }
        // The listing still works: every name is found, and deleting each
        // one empties it.
        SysFileInfo info;
        char name[256];
        for (const std::string &n : names) {
            if (n.size() > 255) continue;
            snprintf(name, sizeof name, "%s", n.c_str());
            EXPECT_EQ(ZRSYSFileFind(l, &info, name), 1) << n;
        }
        for (const std::string &n : names) EXPECT_EQ(ZRSYSFileDelete(l, n.c_str()), 1);
        EXPECT_EQ(ZRSYSFindFirst(l, &info, name), 0);
        EXPECT_EQ(ZRSYSFindLast(l, &info, name), 0);
        ZRSYSListClose(l);
        EXPECT_EQ(SysStoreBytesInUse(), before);
    }
}

// The C interface loses the one entry in silence, as its header says; the
// C++ parse must not hand over a listing that looks whole but is not.
TEST(StoreMemory, ACppParseThatLosesAnEntryRaises) {
    namespace zr = zrftpsn;
    std::string text;
    for (int i = 0; i < 300; ++i) {
        text +=
            "-rw-r--r--   1 owner    group   " + std::to_string(i) + " Jan 12 10:00 file" + std::to_string(i) + "\r\n";
    }
    text += "-rw-r--r--   1 owner    group   7 Jan 12 10:00 " + std::string(700, 'n') + "\r\n";  // a block of its own
    struct Use {
        const char *what;
        zr::Listing (*run)(const std::string &);
    };
    const Use uses[] = {
        {"parse", [](const std::string &t) { return zr::parse(zr::SysId::Unix, t); }},
        {"parse_names", [](const std::string &t) { return zr::parse_names(zr::SysId::Unix, t); }},
        {"add",
         [](const std::string &t) {
             zr::Listing l = zr::parse(zr::SysId::Unix, "");
             l.add(t);
             return l;
         }},
    };
    for (const Use &use : uses) {
        SCOPED_TRACE(use.what);
        size_t before = BytesBeforeOpening();
        size_t start = SysStoreAllocations();
        const size_t whole = use.run(text).size();
        size_t count = SysStoreAllocations() - start;
        ASSERT_EQ(whole, 301u);
        int raised = 0;
        for (size_t nth = 1; nth <= count; ++nth) {
            SCOPED_TRACE("allocation " + std::to_string(nth) + " of " + std::to_string(count));
            SysStoreFailAllocation(SysStoreAllocations() + nth);
            try {
                EXPECT_EQ(use.run(text).size(), whole);
            } catch (const std::bad_alloc &) {
                ++raised;
            }
            SysStoreFailAllocation(0);
            EXPECT_EQ(SysStoreBytesInUse(), before);
        }
        // Every allocation is the listing's record or one its entries need.
        EXPECT_EQ(raised, static_cast<int>(count));
    }
}

// An open that needs the handle table to grow is refused when it cannot
// grow; the listings open stay as they were and the next open works.
TEST(StoreMemory, AnOpenIsRefusedWhenTheHandleTableCannotGrow) {
    std::vector<int> open;
    int refused = 0;
    // Enough opens to pass a doubling of the table, whatever it holds now.
    for (int i = 0; i < 40000 && refused < 2; ++i) {
        // The record is an empty listing's first allocation; a growing
        // table its second.
        SysStoreFailAllocation(SysStoreAllocations() + 2);
        int h = ZRSYSListOpen(SYS_OTHER, "", "", 0);
        SysStoreFailAllocation(0);
        if (h == 0) {
            ++refused;
            h = ZRSYSListOpen(SYS_OTHER, "", "", 0);
            ASSERT_NE(h, 0);
        }
        open.push_back(h);
    }
    EXPECT_EQ(refused, 2);
    for (int h : open) {
        SysList *l = SysListFind(h);
        ASSERT_NE(l, nullptr);
        EXPECT_EQ(l->handle, h);
        ZRSYSListClose(h);
    }
}

}  // namespace

namespace {

// A continuation line lies after the entry's other texts, whole and
// NUL-terminated; the name and the date before it keep their places, the
// C copy-out shows none of it, and deleting an entry in a block of its own
// gives back its bytes with the continuation's.
TEST(StoreMemory, AContinuationLineIsKeptAfterTheOtherTexts) {
    const std::string more = "                          40  13-JAN-1995 09:00:00  [SMITH]  (RWED,RWED,RE,)";
    const std::string longMore(2000, 'm');
    for (const std::string *cont : {&more, &longMore}) {
        for (bool nameApart : {false, true}) {
            SCOPED_TRACE(std::to_string(cont->size()) + (nameApart ? " name apart" : " name in line"));
            size_t closed = BytesBeforeOpening();
            int l = ZRSYSListOpen(SYS_OTHER, "", "", 0);
            SysList *list = SysListFind(l);
            ASSERT_NE(list, nullptr);
            const std::string raw = "A_RATHER_LONG_NAME.TXT;12";
            SysNewEntry e;
            e.raw = raw.data();
            e.rawLen = raw.size();
            e.name = nameApart ? "NAME" : raw.data();
            e.nameLen = nameApart ? 4 : raw.size();
            e.date = "d";
            e.dateLen = 1;
            e.more = cont->data();
            e.moreLen = cont->size();
            ASSERT_EQ(SysEntryAdd(*list, e), 1);
            const SysEntry &stored = *list->first;
            EXPECT_EQ(std::string(stored.More().begin, stored.More().end), *cont);
            EXPECT_EQ(*stored.More().end, '\0');
            EXPECT_EQ(std::string(stored.Name(), stored.NameLen()), nameApart ? "NAME" : raw);
            EXPECT_EQ(std::string(stored.Date(), stored.DateLen()), "d");
            SysFileInfo info;
            char name[256];
            ASSERT_EQ(ZRSYSFindFirst(l, &info, name), 1);
            EXPECT_EQ(std::string(info.line), raw);
            EXPECT_EQ(ZRSYSFileDelete(l, nameApart ? "NAME" : raw.c_str()), 1);
            ZRSYSListClose(l);
            EXPECT_EQ(SysStoreBytesInUse(), closed);
        }
    }
    // An entry without one has an empty continuation.
    int l = ZRSYSListOpen(SYS_OTHER, "", "x\n", 2);
    ASSERT_NE(SysListFind(l), nullptr);
    EXPECT_EQ(SysListFind(l)->first->More().Length(), 0u);
    ZRSYSListClose(l);
}

}  // namespace

namespace {

// A continuation met after its entry is stored: the entry keeps its place,
// its name in the index and the C cursor, and shows the same to the C
// interface.
TEST(StoreMemory, AContinuationKeptLaterLeavesTheEntryWhereItWas) {
    const std::string text = "A.TXT;1  1  12-JAN-1995 10:11:12\r\nLONG_NAME.TXT;2\r\n";
    int l = ZRSYSListOpen(SYS_VMS, "", text.data(), static_cast<unsigned>(text.size()));
    SysFileInfo info;
    char name[256] = "LONG_NAME.TXT;2";
    ASSERT_EQ(ZRSYSFileFind(l, &info, name), 1);  // the index is made
    ASSERT_EQ(ZRSYSFindFirst(l, &info, name), 1);
    const std::string more = "        2  13-JAN-1995 09:00:00  [SMITH]\r\n";
    ASSERT_EQ(ZRSYSListAdd(SYS_VMS, l, "", more.data(), static_cast<unsigned>(more.size())), 1);
    SysList *list = SysListFind(l);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(std::string(list->last->More().begin, list->last->More().end),
              "        2  13-JAN-1995 09:00:00  [SMITH]");
    EXPECT_EQ(ZRSYSFindNext(l, &info, name), 1);
    EXPECT_EQ(std::string(name), "LONG_NAME.TXT;2");
    EXPECT_EQ(std::string(info.line), "LONG_NAME.TXT;2");
    EXPECT_EQ(ZRSYSFindNext(l, &info, name), 0);
    std::strcpy(name, "LONG_NAME.TXT;2");
    EXPECT_EQ(ZRSYSFileFind(l, &info, name), 1);
    EXPECT_EQ(std::string(info.line), "LONG_NAME.TXT;2");
    EXPECT_EQ(list->entries, 2u);
    ZRSYSListClose(l);
}

}  // namespace
