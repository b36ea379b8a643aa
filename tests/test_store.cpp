// The listing store through the public functions: handles, walking,
// lookup, deletion, name lists, and copy-out limits.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "store/handles.h"
#include "store/store.h"
#include "support.h"
#include "zrftpsn.h"

using namespace zrsys;  // the library's internals

namespace {

// A listing of the fallback host: one entry per line, named by nothing;
// name lists give entries named by their lines.
int OpenNames(const std::string &text) {
    return ZRSYSNameListOpen(SYS_OTHER, "/", text.data(), static_cast<unsigned>(text.size()));
}

std::string Walked(int list, int(ZRSYSCALL *step)(int, SysFileInfo *, char *)) {
    SysFileInfo info;
    char name[256];
    return step(list, &info, name) ? name : "<none>";
}

TEST(Store, ClosedHandlesAreReusedLowestFirst) {
    int a = OpenNames("x"), b = OpenNames("y"), c = OpenNames("z");
    EXPECT_EQ(b, a + 1);
    EXPECT_EQ(c, a + 2);
    EXPECT_EQ(ZRSYSListClose(b), 0);
    int d = OpenNames("w");
    EXPECT_EQ(d, b);
    EXPECT_EQ(Walked(d, ZRSYSFindFirst), "w");
    EXPECT_EQ(Walked(c, ZRSYSFindFirst), "z");
    ZRSYSNameListClose(a);
    ZRSYSListClose(c);  // either close works on either kind
    ZRSYSListClose(d);
    EXPECT_EQ(ZRSYSListClose(d), 0);  // not open any more: still 0
    EXPECT_EQ(SysListFind(d), nullptr);
}

TEST(Store, CursorStartsOnTheFirstEntry) {
    int l = OpenNames("a\nb\nc\n");
    EXPECT_EQ(Walked(l, ZRSYSFindNext), "b");  // right after opening
    EXPECT_EQ(Walked(l, ZRSYSFindFirst), "a");
    EXPECT_EQ(Walked(l, ZRSYSFindNext), "b");
    EXPECT_EQ(Walked(l, ZRSYSFindLast), "c");
    EXPECT_EQ(Walked(l, ZRSYSFindNext), "<none>");  // stays on the last
    EXPECT_EQ(Walked(l, ZRSYSFindNext), "<none>");
    ZRSYSListClose(l);
}

TEST(Store, DeletingTheCurrentEntryMovesTheCursorToItsSuccessor) {
    int l = OpenNames("a\nb\nc\nd\n");
    EXPECT_EQ(Walked(l, ZRSYSFindNext), "b");
    EXPECT_EQ(ZRSYSFileDelete(l, "b"), 1);
    // c became current, so the next step passes over it.
    EXPECT_EQ(Walked(l, ZRSYSFindNext), "d");
    EXPECT_EQ(ZRSYSFileDelete(l, "d"), 1);  // the last: no current entry
    EXPECT_EQ(Walked(l, ZRSYSFindNext), "<none>");
    EXPECT_EQ(Walked(l, ZRSYSFindLast), "c");
    ZRSYSListClose(l);
}

TEST(Store, DeletingAnAbsentNameChangesNothing) {
    int l = OpenNames("a\nb\nc\n");
    EXPECT_EQ(Walked(l, ZRSYSFindNext), "b");
    EXPECT_EQ(ZRSYSFileDelete(l, "zz"), 1);
    EXPECT_EQ(Walked(l, ZRSYSFindNext), "c");
    EXPECT_EQ(ZRSYSFileDelete(l + 1000, "a"), 0);  // not open
    ZRSYSListClose(l);
}

TEST(Store, DeletingTheOnlyEntryEmptiesTheListing) {
    int l = OpenNames("only");
    EXPECT_EQ(ZRSYSFileDelete(l, "only"), 1);
    EXPECT_EQ(Walked(l, ZRSYSFindFirst), "<none>");
    EXPECT_EQ(Walked(l, ZRSYSFindLast), "<none>");
    EXPECT_EQ(Walked(l, ZRSYSFindNext), "<none>");
    SysList *list = SysListFind(l);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->first, nullptr);
    EXPECT_EQ(list->last, nullptr);
    EXPECT_EQ(list->current, nullptr);
    ZRSYSListClose(l);
}

TEST(Store, LookupIsExactAndFindsTheFirstOfEqualNames) {
    int l = ZRSYSListOpen(SYS_OTHER, "", "", 0);
    ASSERT_NE(l, 0);
    const char *lines[] = {"readme-1", "README-2", "readme-3"};
    const char *names[] = {"readme", "README", "readme"};
    for (int i = 0; i < 3; ++i) {
        ASSERT_EQ(AddStoredEntry(l, lines[i], names[i], {}, static_cast<uint64_t>(i)), 1);
    }
    SysFileInfo info;
    char name[256] = "README";
    ASSERT_EQ(ZRSYSFileFind(l, &info, name), 1);
    EXPECT_STREQ(info.line, "README-2");
    std::strcpy(name, "readme");
    ASSERT_EQ(ZRSYSFileFind(l, &info, name), 1);
    EXPECT_STREQ(info.line, "readme-1");
    std::strcpy(name, "Readme");
    EXPECT_EQ(ZRSYSFileFind(l, &info, name), 0);
    EXPECT_EQ(Walked(l, ZRSYSFindNext), "README");  // lookup leaves the cursor
    EXPECT_EQ(ZRSYSFileDelete(l, "readme"), 1);     // removes the first one
    std::vector<Entry> left = ListEntries(l);
    ASSERT_EQ(left.size(), 2u);
    EXPECT_EQ(left[0].line, "README-2");
    EXPECT_EQ(left[1].line, "readme-3");
    ZRSYSListClose(l);
}

// Entries of one name after the first wait in the index in listing order;
// taking one out from the middle or the end of them, or adding another,
// keeps that order.
TEST(Store, DeletingALaterEntryOfANameKeepsTheRestInOrder) {
    int l = ZRSYSListOpen(SYS_OTHER, "", "", 0);
    ASSERT_NE(l, 0);
    for (const char *line : {"a-1", "b", "a-2", "a-3", "a-4"}) {
        ASSERT_EQ(AddStoredEntry(l, line, line[0] == 'a' ? "a" : "b"), 1);
    }
    SysList *list = SysListFind(l);
    ASSERT_NE(list, nullptr);
    SysEntry *first = SysEntryLookup(*list, "a", 1);  // makes the index
    ASSERT_NE(first, nullptr);
    EXPECT_STREQ(first->Raw(), "a-1");
    SysEntry *a3 = first->next->next->next, *a4 = a3->next;
    ASSERT_STREQ(a3->Raw(), "a-3");
    SysEntryDelete(*list, a3);
    SysEntryDelete(*list, a4);
    ASSERT_EQ(AddStoredEntry(l, "a-5", "a"), 1);
    std::string found;
    SysFileInfo info;
    char name[256] = "a";
    while (ZRSYSFileFind(l, &info, name) == 1) {
        found += std::string(info.line) + " ";
        ASSERT_EQ(ZRSYSFileDelete(l, "a"), 1);
    }
    EXPECT_EQ(found, "a-1 a-2 a-5 ");
    EXPECT_EQ(Walked(l, ZRSYSFindFirst), "b");
    ZRSYSListClose(l);
}

// The name index against the plain rule (the first entry of that name in
// listing order), over adds, lookups and deletes mixed so that the index
// grows, is made anew over deleted slots, and meets many equal names.
TEST(Store, LookupAndDeleteFollowListingOrderThroughIndexGrowth) {
    int l = ZRSYSListOpen(SYS_OTHER, "", "", 0);
    ASSERT_NE(l, 0);
    struct Stored {
        std::string name, line;
    };
    std::vector<Stored> model;  // the listing as it should be, in order
    uint32_t seed = 12345;
    auto next = [&seed](uint32_t bound) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 8) % bound;
    };
    auto nameOf = [](uint32_t k) { return k < 40 ? "dup" + std::to_string(k) : "u" + std::to_string(k); };
    SysFileInfo info;
    char name[256];
    for (int step = 0; step < 20000; ++step) {
        uint32_t op = next(10);
        std::string n = nameOf(next(step < 10000 ? 5000 : 60));
        if (op < 5) {
            std::string line = "line " + std::to_string(step) + " " + n;
            ASSERT_EQ(AddStoredEntry(l, line, n), 1);
            model.push_back({n, line});
            continue;
        }
        auto first = model.begin();
        while (first != model.end() && first->name != n) ++first;
        if (op < 8) {
            std::snprintf(name, sizeof name, "%s", n.c_str());
            ASSERT_EQ(ZRSYSFileFind(l, &info, name), first != model.end() ? 1 : 0) << "step " << step;
            if (first != model.end()) {
                ASSERT_EQ(info.line, first->line) << "step " << step;
            }
        } else {
            ASSERT_EQ(ZRSYSFileDelete(l, n.c_str()), 1);
            if (first != model.end()) model.erase(first);
        }
    }
    std::vector<Entry> left = ListEntries(l);
    ASSERT_EQ(left.size(), model.size());
    for (size_t i = 0; i < left.size(); ++i) EXPECT_EQ(left[i].line, model[i].line) << i;
    ZRSYSListClose(l);
}

TEST(Store, EntriesForAListingThatIsNotOpenAreRefused) {
    EXPECT_EQ(AddStoredEntry(987654, "x", "x"), 0);
    // ListAdd on a closed handle answers as usual and opens nothing.
    EXPECT_EQ(ZRSYSListAdd(SYS_OTHER, 987654, "", "a\r\nb", 4), 1);
    EXPECT_EQ(SysListFind(987654), nullptr);
}

TEST(Store, ListAddAppendsWithoutMovingTheCursor) {
    int l = OpenNames("a\nb");
    EXPECT_EQ(Walked(l, ZRSYSFindNext), "b");
    EXPECT_EQ(ZRSYSListAdd(SYS_OTHER, l, "", "row", 3), 1);
    std::vector<Entry> all = ListEntries(l);
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[2].line, "row");
    EXPECT_EQ(all[2].name, "");
    ZRSYSListClose(l);
}

TEST(Store, RawLineIsStoredWithExactlyItsLength) {
    int l = ZRSYSListOpen(SYS_OTHER, "", "", 0);
    const char text[] = "first-line-and-more";
    ASSERT_EQ(AddStoredEntry(l, {text, 10}, {text, 5}, {"Jan 12 10:00 and beyond", 12}), 1);
    std::vector<Entry> all = ListEntries(l);
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0].line, "first-line");
    EXPECT_EQ(all[0].name, "first");
    EXPECT_EQ(all[0].date, "Jan 12 10:00");
    ZRSYSListClose(l);
}

TEST(Store, LineEntryStoresTheLineAndTheRunsItIsGiven) {
    int l = ZRSYSListOpen(SYS_OTHER, "", "", 0);
    const char text[] = "-rw 77 Jan 12 notes.txt|beyond";
    SysLine line{text, text + 23};
    SysList &list = *SysListFind(l);
    ASSERT_EQ(SysEntryAddLine(list, line, SYS_TYPE_FILE, {text + 14, text + 23}, {text + 7, text + 13}, 77), 1);
    ASSERT_EQ(SysEntryAddLine(list, line, SYS_TYPE_DIR, {text, text + 3}), 1);  // no date, no size
    std::vector<Entry> all = ListEntries(l);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].line, "-rw 77 Jan 12 notes.txt");
    EXPECT_EQ(all[0].name, "notes.txt");
    EXPECT_EQ(all[0].date, "Jan 12");
    EXPECT_EQ(all[0].size64, 77u);
    EXPECT_EQ(all[0].type, SYS_TYPE_FILE);
    EXPECT_EQ(all[1].name, "-rw");
    EXPECT_EQ(all[1].date, "");
    EXPECT_EQ(all[1].size64, 0u);
    EXPECT_EQ(all[1].type, SYS_TYPE_DIR);
    ZRSYSListClose(l);
}

// A line entry is stored as the general add stores the same entry, record
// and bytes alike, whichever way its name and date lie: the usual line has
// a shorter way in, which must lay out what the general one lays out. Each
// row is added a few hundred times, so chunks fill and new ones are cut.
TEST(Store, LineEntriesAreStoredAsTheGeneralAddStoresThem) {
    const std::string line = "-rw 77 Jan 12 notes.txt", elsewhere = "notes.txt Jan 12", longLine(600, 'x');
    const char *t = line.data();
    struct Row {
        const char *label;
        SysLine line, name, date;
    } rows[] = {
        {"name ending the line, date within it", {t, t + 23}, {t + 14, t + 23}, {t + 7, t + 13}},
        {"no date", {t, t + 23}, {t + 14, t + 23}, {}},
        {"no name", {t, t + 23}, {}, {t + 7, t + 13}},
        {"name beginning the line", {t, t + 23}, {t, t + 3}, {t + 7, t + 13}},
        {"name kept apart", {t, t + 23}, {elsewhere.data(), elsewhere.data() + 5}, {t + 7, t + 13}},
        {"name equal to the line's end elsewhere", {t, t + 23}, {elsewhere.data(), elsewhere.data() + 9}, {}},
        {"date kept apart", {t, t + 23}, {t + 14, t + 23}, {elsewhere.data() + 10, elsewhere.data() + 16}},
        {"line of a block of its own",
         {longLine.data(), longLine.data() + 600},
         {longLine.data() + 590, longLine.data() + 600},
         {longLine.data(), longLine.data() + 3}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.label);
        SysList *byLine = SysListNew(), *general = SysListNew();
        ASSERT_TRUE(byLine && general);
        for (int i = 0; i < 300; ++i) {
            ASSERT_EQ(SysEntryAddLine(*byLine, row.line, SYS_TYPE_FILE, row.name, row.date, 77 + i), 1);
            SysNewEntry entry;
            entry.raw = row.line.begin;
            entry.rawLen = row.line.Length();
            entry.type = SYS_TYPE_FILE;
            entry.name = row.name.begin;
            entry.nameLen = row.name.Length();
            entry.date = row.date.begin;
            entry.dateLen = row.date.Length();
            entry.size = 77 + i;
            ASSERT_EQ(SysEntryAdd(*general, entry), 1);
        }
        EXPECT_EQ(byLine->arena.bytesCut, general->arena.bytesCut);
        EXPECT_EQ(byLine->ownBlocks, general->ownBlocks);
        for (const SysEntry *a = byLine->first, *b = general->first; a || b; a = a->next, b = b->next) {
            ASSERT_TRUE(a && b);
            ASSERT_EQ(a->form, b->form);
            ASSERT_EQ(a->type, b->type);
            ASSERT_EQ(uint64_t{a->size}, uint64_t{b->size});
            ASSERT_EQ(std::string(a->Raw(), a->RawLen()), std::string(b->Raw(), b->RawLen()));
            ASSERT_EQ(std::string(a->Name(), a->NameLen()), std::string(b->Name(), b->NameLen()));
            ASSERT_EQ(std::string(a->Date(), a->DateLen()), std::string(b->Date(), b->DateLen()));
        }
        SysListFree(byLine);
        SysListFree(general);
    }
}

// Long names, lines and dates are kept whole; copying out cuts them to the
// caller's fields and writes nothing beyond them.
TEST(Store, LongFieldsAreStoredWholeAndCutOnCopyOut) {
    const std::string longName(300, 'n'), longLine(400, 'l'), longDate(80, 'd');
    int l = ZRSYSListOpen(SYS_OTHER, "", "", 0);
    ASSERT_EQ(AddStoredEntry(l, longLine, longName, longDate, 5ull << 32, SYS_TYPE_FILE), 1);

    struct Guarded {
        char before[16];
        SysFileInfo info;
        char after[16];
    } g;
    char nameBuf[256 + 16];
    std::memset(&g, 0x5a, sizeof g);
    std::memset(nameBuf, 0x5a, sizeof nameBuf);
    ASSERT_EQ(ZRSYSFindFirst(l, &g.info, nameBuf), 1);
    EXPECT_EQ(std::string(nameBuf), longName.substr(0, 255));
    EXPECT_EQ(std::string(g.info.line), longLine.substr(0, 255));
    EXPECT_EQ(std::string(g.info.date), longDate.substr(0, 65));
    EXPECT_EQ(g.info.size, 4294967295u);
    EXPECT_EQ(g.info.type, SYS_TYPE_FILE);
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(g.before[i], 0x5a);
        EXPECT_EQ(g.after[i], 0x5a);
        EXPECT_EQ(nameBuf[256 + i], 0x5a);
    }

    // Lookup compares whole names: the cut copy does not find the entry.
    char cut[256];
    std::memcpy(cut, longName.data(), 255);
    cut[255] = '\0';
    EXPECT_EQ(ZRSYSFileFind(l, &g.info, cut), 0);
    SysEntry *found = SysEntryLookup(*SysListFind(l), longName.data(), longName.size());
    ASSERT_NE(found, nullptr);
    const uint64_t size = found->size;  // the record is packed: its members are read, not referred to
    EXPECT_EQ(size, 5ull << 32);
    EXPECT_EQ(std::string(found->Name(), found->NameLen()), longName);
    EXPECT_EQ(ZRSYSFileDelete(l, cut), 1);
    EXPECT_NE(SysEntryLookup(*SysListFind(l), longName.data(), longName.size()), nullptr);
    ZRSYSListClose(l);
}

TEST(Store, WalkingWithNullBuffersWritesNothingAndKeepsTheCursor) {
    int l = OpenNames("a\nb\nc");
    SysFileInfo info;
    char name[256];
    EXPECT_EQ(ZRSYSFindFirst(l, nullptr, name), 0);
    EXPECT_EQ(ZRSYSFindNext(l, &info, nullptr), 0);
    EXPECT_EQ(ZRSYSFindLast(l, nullptr, nullptr), 0);
    EXPECT_EQ(ZRSYSFileFind(l, &info, nullptr), 0);
    EXPECT_EQ(ZRSYSFileDelete(l, nullptr), 0);
    EXPECT_EQ(Walked(l, ZRSYSFindNext), "b");  // cursor never moved
    ZRSYSListClose(l);
}

TEST(Store, UnknownHandlesGiveZero) {
    SysFileInfo info;
    char name[256] = "x";
    for (int h : {0, -1, 424242}) {
        EXPECT_EQ(ZRSYSFindFirst(h, &info, name), 0);
        EXPECT_EQ(ZRSYSFindLast(h, &info, name), 0);
        EXPECT_EQ(ZRSYSFindNext(h, &info, name), 0);
        EXPECT_EQ(ZRSYSFileFind(h, &info, name), 0);
        EXPECT_EQ(ZRSYSFileDelete(h, name), 0);
        EXPECT_EQ(ZRSYSListClose(h), 0);
        EXPECT_EQ(ZRSYSNameListClose(h), 0);
    }
}

struct NameListCase {
    const char *label;
    std::string text;
    std::vector<std::string> names;
};

TEST(NameList, EachNonEmptyLineIsOneWholeName) {
    const NameListCase cases[] = {
        {"empty_text", "", {}},
        {"crlf_blank_line_no_final_terminator", "a\r\n\r\nb", {"a", "b"}},
        {"three_spaces", "   ", {"   "}},
        {"nul_separators", std::string("one\0\0two", 8), {"one", "two"}},
        {"bare_cr_and_lf", "x\ry\nz", {"x", "y", "z"}},
        {"tabs_and_spaces_kept", " \tname with spaces \r\n", {" \tname with spaces "}},
        {"leading_terminators", "\r\n\r\nfirst", {"first"}},
        {"long_line_kept_whole", std::string(300, 'q'), {std::string(300, 'q')}},
    };
    for (const NameListCase &c : cases) {
        SCOPED_TRACE(c.label);
        std::vector<Entry> got = ParseListing(SYS_OTHER, c.text, true);
        ASSERT_EQ(got.size(), c.names.size());
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].fullName, c.names[i]);
            EXPECT_EQ(got[i].type, SYS_TYPE_UNKNOWN);
            EXPECT_EQ(got[i].size, 0u);
            EXPECT_EQ(got[i].date, "");
            EXPECT_EQ(got[i].line, c.names[i].substr(0, 255));
        }
    }
}

}  // namespace
