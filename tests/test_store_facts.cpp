// What a listing keeps of each entry's line: packed facts read back as
// they were given, every bundled sample's kept facts equal to what its
// host's line reader reads from the stored entry, and facts a parser hands
// over rebased into the stored copy.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "frame/host_table.h"
#include "frame/sys.h"
#include "store/facts.h"
#include "store/handles.h"
#include "store/store.h"
#include "support.h"

using namespace zrsys;  // the library's internals

namespace {

std::string RunText(const SysRun &run) { return run.len ? std::string(run.text, run.len) : std::string("(none)"); }

// Every member the C++ interface reads, as text, so that a difference
// names itself.
std::string Show(const SysLineFacts &f) {
    std::string s;
    if (f.hasSize) s += "size " + std::to_string(f.size) + "; ";
    if (f.hasTime) {
        const SysTimestamp &t = f.time;
        s += "time " + std::to_string(t.year) + "-" + std::to_string(t.month) + "-" + std::to_string(t.day) + " " +
             std::to_string(t.hour) + ":" + std::to_string(t.minute) + ":" + std::to_string(t.second) + "." +
             std::to_string(t.nanosecond) + "/" + std::to_string(t.fractionDigits) + " p" +
             std::to_string(static_cast<int>(t.precision)) + (t.utc ? " utc" : "") + "; ";
    }
    if (f.hasMode) s += "mode " + std::to_string(f.mode) + "; ";
    s += "permissions " + RunText(f.permissions) + "; owner " + RunText(f.owner) + "; group " + RunText(f.group) +
         "; unique " + RunText(f.unique) + "; rights " + RunText(f.rights) + "; type " + std::to_string(f.type);
    return s;
}

// The runs must also point at the same places, not only at equal text.
bool SamePlaces(const SysLineFacts &a, const SysLineFacts &b) {
    const SysRun *x[] = {&a.permissions, &a.owner, &a.group, &a.unique, &a.rights};
    const SysRun *y[] = {&b.permissions, &b.owner, &b.group, &b.unique, &b.rights};
    for (int i = 0; i < 5; ++i) {
        if (x[i]->len != y[i]->len || (x[i]->len && x[i]->text != y[i]->text)) return false;
    }
    return true;
}

SysTimestamp Time(int32_t year, uint8_t month, uint8_t day, uint8_t hour, uint8_t minute, uint8_t second,
                  SysTimePrecision precision, uint32_t ns = 0, uint8_t digits = 0, bool utc = false) {
    SysTimestamp t{};
    t.year = year;
    t.month = month;
    t.day = day;
    t.hour = hour;
    t.minute = minute;
    t.second = second;
    t.nanosecond = ns;
    t.fractionDigits = digits;
    t.precision = precision;
    t.utc = utc;
    return t;
}

SysLineFacts TimeAlone(const SysTimestamp &t) {
    SysLineFacts f;
    f.hasTime = true;
    f.time = t;
    return f;
}

TEST(StoreFacts, PackedFactsReadBackAsGiven) {
    const std::string texts = "-rw-r--r--   1 owner    group        1234 Jan 12 10:00 notes.txt" +
                              std::string(300, ' ') + "unique-id-far-along";
    const char *t = texts.data();
    const uint64_t stored = 1234;
    struct Row {
        const char *label;
        SysLineFacts facts;
        bool kept;
    };
    auto ls = [&] {
        SysLineFacts f;
        f.hasSize = true;
        f.size = stored;
        f.hasTime = true;
        f.time = Time(2024, 1, 12, 10, 0, 0, SysTimePrecision::Minute);
        f.permissions = {t, 10};
        f.owner = {t + 15, 5};
        f.group = {t + 24, 5};
        f.hasMode = true;
        f.mode = 0644;
        return f;
    };
    Row rows[] = {
        {"ls_line", ls(), true},
        {"nothing_shown", SysLineFacts(), true},
        {"own_size_and_a_utc_fraction",
         [&] {
             SysLineFacts f;
             f.hasSize = true;
             f.size = UINT64_MAX - 1;
             f.hasTime = true;
             f.time = Time(1999, 12, 31, 23, 59, 59, SysTimePrecision::Second, 999999999, 9, true);
             return f;
         }(),
         true},
        {"runs_far_apart_a_unique_and_a_type",
         [&] {
             SysLineFacts f = ls();
             f.unique = {t + texts.size() - 9, 9};
             f.group = {t + 15, 5};  // before the owner
             f.owner = {t + 24, 5};
             f.type = SYS_TYPE_LINK;
             f.hasMode = true;
             f.mode = 0177777;
             return f;
         }(),
         true},
        {"every_run_far_apart_rights_last",
         [&] {
             SysLineFacts f = ls();
             f.unique = {t + 40, 4};
             f.rights = {t + texts.size() - 19, 19};
             return f;
         }(),
         true},
        {"rights_near_the_others",
         [&] {
             SysLineFacts f;
             f.permissions = {t, 10};
             f.rights = {t + 15, 5};
             return f;
         }(),
         true},
        {"the_whole_texts_as_one_run",
         [&] {
             SysLineFacts f;
             f.permissions = {t, texts.size()};
             return f;
         }(),
         true},
        {"year_0_at_day_precision", TimeAlone(Time(0, 1, 1, 0, 0, 0, SysTimePrecision::Day)), true},
        {"a_date_alone", TimeAlone(Time(16383, 12, 31, 0, 0, 0, SysTimePrecision::Day)), true},
        {"a_day_with_a_clock_kept", TimeAlone(Time(2003, 5, 15, 23, 0, 59, SysTimePrecision::Day)), true},
        {"last_year_packed", TimeAlone(Time(16383, 12, 31, 23, 59, 0, SysTimePrecision::Minute)), true},
        {"year_beyond_the_packed_range", TimeAlone(Time(16384, 1, 1, 0, 0, 0, SysTimePrecision::Day)), false},
        {"year_before_0", TimeAlone(Time(-1, 1, 1, 0, 0, 0, SysTimePrecision::Day)), false},
        {"run_outside_the_texts",
         [&] {
             SysLineFacts f = ls();
             f.owner = {"elsewhere", 9};
             return f;
         }(),
         false},
        {"run_past_the_end_of_the_texts",
         [&] {
             SysLineFacts f = ls();
             f.unique = {t + texts.size() - 2, 3};
             return f;
         }(),
         false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.label);
        unsigned char packed[kSysFactsMostBytes + 8];
        memset(packed, 0xa5, sizeof packed);
        const size_t bytes = SysFactsPack(row.facts, t, texts.size(), stored, packed);
        EXPECT_EQ(bytes != 0, row.kept);
        if (!row.kept) continue;
        EXPECT_LE(bytes, kSysFactsMostBytes);
        EXPECT_EQ(packed[bytes], 0xa5);  // nothing written past what it says
        SysLineFacts back;
        SysFactsUnpack(packed, t, stored, back);
        EXPECT_EQ(Show(back), Show(row.facts));
        EXPECT_TRUE(SamePlaces(back, row.facts));
    }
    // An ls line's facts, whose runs follow each other closely, are small,
    // and so is a date alone (MVS).
    unsigned char packed[kSysFactsMostBytes];
    EXPECT_EQ(SysFactsPack(ls(), t, texts.size(), stored, packed), 12u);
    EXPECT_EQ(
        SysFactsPack(TimeAlone(Time(2003, 5, 15, 0, 0, 0, SysTimePrecision::Day)), t, texts.size(), stored, packed),
        5u);
}

// A listing as the C++ interface makes one: every entry keeps its facts,
// read once by the host's line reader as the entry is stored.
SysList *FactsListing(const SysHostRow &row, int64_t now) {
    SysList *l = SysListNew();
    if (!l) return nullptr;
    l->keepsFacts = true;
    l->factsReader = row.ops->readLine;
    l->factsContext = SysLineContext{row.id, now, row.ops->readDate};
    return l;
}

TEST(StoreFacts, EveryBundledSampleKeepsWhatItsLineReaderReads) {
    constexpr int64_t kNow = 1700000000;
    for (const BundledSample &s : BundledSamples()) {
        if (s.names) continue;
        SCOPED_TRACE(s.file);
        const SysHostRow *row = SysHostOf(s.id);
        ASSERT_NE(row, nullptr);
        ASSERT_NE(row->ops->readLine, nullptr);
        SysList *l = FactsListing(*row, kNow);
        ASSERT_NE(l, nullptr);
        SysParseList(s.id, *l, SYSOP_LISTOPEN, s.text.data(), s.dirPath.c_str(), static_cast<unsigned>(s.text.size()));
        ASSERT_GT(l->entries, 0u);
        for (const SysEntry *e = l->first; e; e = e->next) {
            SCOPED_TRACE(std::string(e->Raw(), e->RawLen()));
            SysLineFacts kept, read;
            ASSERT_TRUE(SysEntryFacts(*e, kept));
            row->ops->readLine(*e, l->factsContext, read);
            EXPECT_EQ(Show(kept), Show(read));
            EXPECT_TRUE(SamePlaces(kept, read));
        }
        SysListFree(l);
    }
}

// Facts a parser hands over point into its own text; the listing keeps
// them as the same runs of its stored copy, or none where a run lies
// outside the entry's texts. A listing of the C interface keeps none.
TEST(StoreFacts, HandedFactsPointIntoTheStoredCopy) {
    const std::string raw = "NOTES.TXT;3  2  12-JAN-1995 10:11:12", more = "  [SMITH]  (RWED,RWED,RE,)";
    SysLineFacts facts;
    facts.owner = {more.data() + 3, 5};
    facts.permissions = {more.data() + 11, 15};
    facts.hasTime = true;
    facts.time = Time(1995, 1, 12, 10, 11, 12, SysTimePrecision::Second);
    SysNewEntry entry;
    entry.raw = raw.data();
    entry.rawLen = raw.size();
    entry.name = raw.data();
    entry.nameLen = 11;
    entry.date = raw.data() + 16;
    entry.dateLen = 20;
    entry.more = more.data();
    entry.moreLen = more.size();
    entry.facts = &facts;

    SysList *l = SysListNew();
    ASSERT_NE(l, nullptr);
    l->keepsFacts = true;
    ASSERT_EQ(SysEntryAdd(*l, entry), 1);
    SysLineFacts kept;
    ASSERT_TRUE(SysEntryFacts(*l->last, kept));
    EXPECT_EQ(kept.owner.text, l->last->More().begin + 3);
    EXPECT_EQ(RunText(kept.owner), "SMITH");
    EXPECT_EQ(RunText(kept.permissions), "(RWED,RWED,RE,)");
    EXPECT_EQ(Show(kept), Show(facts));

    SysLineFacts outside = facts;
    const std::string elsewhere = "SOMEONE";
    outside.owner = {elsewhere.data(), elsewhere.size()};
    entry.facts = &outside;
    ASSERT_EQ(SysEntryAdd(*l, entry), 1);
    EXPECT_FALSE(SysEntryFacts(*l->last, kept));
    EXPECT_EQ(std::string(l->last->Date(), l->last->DateLen()), "12-JAN-1995 10:11:12");

    // Runs of the raw line, the rights among them, point into the stored
    // raw line, whatever the parser's text holds once the entry is added.
    std::string line = raw + more;
    SysLineFacts inLine;
    inLine.owner = {line.data() + raw.size() + 3, 5};
    inLine.rights = {line.data() + raw.size() + 11, 15};
    entry.raw = line.data();
    entry.rawLen = line.size();
    entry.name = line.data();
    entry.date = line.data() + 16;
    entry.moreLen = 0;
    entry.facts = &inLine;
    ASSERT_EQ(SysEntryAdd(*l, entry), 1);
    line.assign(line.size(), '#');
    ASSERT_TRUE(SysEntryFacts(*l->last, kept));
    EXPECT_EQ(kept.owner.text, l->last->Raw() + raw.size() + 3);
    EXPECT_EQ(RunText(kept.owner), "SMITH");
    EXPECT_EQ(RunText(kept.rights), "(RWED,RWED,RE,)");
    SysListFree(l);

    SysList *plain = SysListNew();
    ASSERT_NE(plain, nullptr);
    entry.facts = &facts;
    ASSERT_EQ(SysEntryAdd(*plain, entry), 1);
    EXPECT_FALSE(SysEntryFacts(*plain->last, kept));
    SysListFree(plain);
}

}  // namespace
