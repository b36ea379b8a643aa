// The store at sizes real clients reach: a listing of a million lines, ten
// thousand listings open at once, a line of a megabyte and a name of
// 100,000 characters.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "store/handles.h"
#include "store/memory.h"
#include "support.h"
#include "zrftpsn.h"

using namespace zrsys;  // the library's internals

namespace {

std::string UnixName(int i) { return "file-" + std::to_string(i) + (i % 7 == 0 ? " with spaces" : ".txt"); }

std::string UnixLine(int i) {
    char line[128];
    std::snprintf(line, sizeof line, "%s owner    group  %llu %s %s", i % 5 == 0 ? "drwxr-xr-x   2" : "-rw-r--r--   1",
                  i * 37ull % 10000000000ull, i % 2 ? "Jan 12 10:00" : "Dec  3  1996", UnixName(i).c_str());
    return line;
}

// A million entries open, walk from end to end, are found by name, and go
// back at close; their memory is at most their texts and 48 bytes each.
TEST(StoreScale, AMillionLineListingOpensWalksAndCloses) {
    const int lines = 1000000;
    std::string text;
    text.reserve(static_cast<size_t>(lines) * 70);
    for (int i = 0; i < lines; ++i) text.append(UnixLine(i)).append("\r\n");
    ZRSYSListClose(ZRSYSListOpen(SYS_OTHER, "", "", 0));  // the handle table is made
    size_t before = SysStoreBytesInUse();

    int l = ZRSYSListOpen(SYS_UNIX, "/", text.data(), static_cast<unsigned>(text.size()));
    ASSERT_NE(l, 0);
    SysList *list = SysListFind(l);
    ASSERT_NE(list, nullptr);
    size_t bound = 0;
    for (const SysEntry *e = list->first; e; e = e->next) bound += e->RawLen() + e->NameLen() + e->DateLen() + 48;
    EXPECT_LE(SysStoreBytesInUse() - before, bound);

    SysFileInfo info;
    char name[256];
    int walked = 0;
    for (int ok = ZRSYSFindFirst(l, &info, name); ok; ok = ZRSYSFindNext(l, &info, name)) ++walked;
    EXPECT_EQ(walked, lines);
    EXPECT_EQ(name, UnixName(lines - 1));
    EXPECT_STREQ(info.line, UnixLine(999999).c_str());

    for (int i : {0, 1, 500000, 999999}) {
        std::snprintf(name, sizeof name, "%s", UnixName(i).c_str());
        ASSERT_EQ(ZRSYSFileFind(l, &info, name), 1) << i;
        EXPECT_EQ(info.line, UnixLine(i));
        EXPECT_EQ(ZRSYSFileDelete(l, name), 1);
        EXPECT_EQ(ZRSYSFileFind(l, &info, name), 0) << i;
    }
    ZRSYSListClose(l);
    EXPECT_EQ(SysStoreBytesInUse(), before);
}

// A name list of one name a million times (3 MB of "a\r\n"): the index is
// made, every entry is found and deleted by name in listing order, and
// entries of that name added later queue behind, each step costing what
// one of distinct names does, so this runs in seconds (a probe path shared
// by equal names made it hours).
TEST(StoreScale, AMillionEqualNamesAreFoundAndDeletedInListingOrder) {
    const size_t copies = 1000000;
    std::string text;
    text.reserve(copies * 3 + 3);
    for (size_t i = 0; i < copies; ++i) text += "a\r\n";
    text += "b\r\n";
    int l = ZRSYSNameListOpen(SYS_OTHER, "/", text.data(), static_cast<unsigned>(text.size()));
    ASSERT_NE(l, 0);
    SysList *list = SysListFind(l);
    ASSERT_NE(list, nullptr);
    const size_t added = 1000;
    for (size_t i = 0; i < copies; ++i) {
        ASSERT_EQ(SysEntryLookup(*list, "a", 1), list->first) << i;
        ASSERT_EQ(ZRSYSFileDelete(l, "a"), 1);
        // Halfway, more of the name at the end of the listing.
        for (size_t k = 0; i == copies / 2 && k < added; ++k) {
            ASSERT_EQ(AddStoredEntry(l, "added " + std::to_string(k) + " a", "a"), 1);
        }
    }
    ASSERT_STREQ(list->first->Raw(), "b");
    for (size_t k = 0; k < added; ++k) {
        const SysEntry *e = SysEntryLookup(*list, "a", 1);
        ASSERT_NE(e, nullptr);
        ASSERT_EQ(e->Raw(), "added " + std::to_string(k) + " a");
        ASSERT_EQ(ZRSYSFileDelete(l, "a"), 1);
    }
    EXPECT_EQ(SysEntryLookup(*list, "a", 1), nullptr);
    ASSERT_NE(SysEntryLookup(*list, "b", 1), nullptr);
    EXPECT_EQ(list->entries, 1u);
    ZRSYSListClose(l);
}

// Ten thousand listings hold their own entries; closed handles come back
// lowest first.
TEST(StoreScale, TenThousandListingsOpenAtOnceAndClose) {
    const int count = 10000;
    std::vector<int> handles;
    auto open = [](int i) {
        std::string text = "name-" + std::to_string(i) + "\n";
        return ZRSYSNameListOpen(SYS_OTHER, "", text.data(), static_cast<unsigned>(text.size()));
    };
    for (int i = 0; i < count; ++i) {
        handles.push_back(open(i));
        ASSERT_NE(handles.back(), 0);
    }
    std::vector<int> sorted = handles;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end());  // all distinct
    EXPECT_EQ(handles, sorted);  // each the lowest free one when it was made

    SysFileInfo info;
    char name[256];
    for (int i = 0; i < count; ++i) {
        ASSERT_EQ(ZRSYSFindFirst(handles[i], &info, name), 1);
        EXPECT_EQ(name, "name-" + std::to_string(i));
    }
    // Every third closed, then as many opened: they take exactly those
    // handles, smallest first.
    std::vector<int> closed;
    for (int i = 0; i < count; i += 3) {
        ZRSYSListClose(handles[i]);
        closed.push_back(handles[i]);
    }
    for (int h : closed) {
        int again = open(-h);
        EXPECT_EQ(again, h);
    }
    for (int h : handles) EXPECT_EQ(ZRSYSListClose(h), 0);
    for (int h : handles) EXPECT_EQ(SysListFind(h), nullptr);
}

// A line of a megabyte and a name of 100,000 characters are kept whole and
// cut on copy-out to 255 characters (the date to 65), terminated.
TEST(StoreScale, AHugeLineAndNameFollowTheCopyOutCut) {
    std::string line(1 << 20, 'l');
    const std::string longName(100000, 'n');
    const std::string date(100, 'd');
    line.replace(line.size() - 40, 40, "the line's own name at its very end.....");
    int l = ZRSYSListOpen(SYS_OTHER, "", "", 0);
    ASSERT_NE(l, 0);
    const std::string ownName = line.substr(line.size() - 40);
    struct Added {
        const std::string &raw, &name;
    } added[] = {{line, longName}, {line, ownName}, {longName, longName}};
    for (const Added &a : added) {
        ASSERT_EQ(AddStoredEntry(l, a.raw, a.name, date), 1);
    }
    std::vector<char> name(256 + 8, '\x5a');
    SysFileInfo info;
    int i = 0;
    for (int ok = ZRSYSFindFirst(l, &info, name.data()); ok; ok = ZRSYSFindNext(l, &info, name.data()), ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(std::string(name.data()), added[i].name.substr(0, 255));
        EXPECT_EQ(std::string(info.line), added[i].raw.substr(0, 255));
        EXPECT_EQ(std::string(info.date), date.substr(0, 65));
        EXPECT_EQ(name[256], '\x5a');
    }
    EXPECT_EQ(i, 3);
    SysEntry *whole = SysEntryLookup(*SysListFind(l), longName.data(), longName.size());
    ASSERT_NE(whole, nullptr);
    EXPECT_EQ(whole->RawLen(), line.size());
    EXPECT_EQ(std::memcmp(whole->Name(), longName.data(), longName.size()), 0);
    EXPECT_EQ(whole->Name()[longName.size()], '\0');
    SysEntry *own = SysEntryLookup(*SysListFind(l), ownName.data(), ownName.size());
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(std::string(own->Name()), ownName);
    EXPECT_EQ(ZRSYSFileDelete(l, longName.c_str()), 1);
    // The next of that name.
    EXPECT_EQ(SysEntryLookup(*SysListFind(l), longName.data(), longName.size())->RawLen(), longName.size());
    ZRSYSListClose(l);
}

}  // namespace
