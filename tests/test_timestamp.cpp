// Times read from stored date texts: one table per family of forms, each
// row the text a host stores and the time it gives, written as ISO 8601
// ("none" where it gives no time).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "dates/date_scan.h"
#include "dates/ls_dates.h"
#include "dates/timestamp.h"
#include "support.h"
#include "zrftpsn.h"

using namespace zrsys;  // the library's internals

namespace {

// 2024-03-15 12:00:00 UTC: one day later is 2024-03-16 12:00.
constexpr int64_t kNow = 1710504000;

// Writes a time as the tables spell it, and appends only the parts its precision claims:
// "1996-12-30" for a day, "2024-03-14T09:21" for a minute, "1995-01-12T10:11:12.34" for a second
// with two fraction digits. A reader that reports the wrong precision therefore fails the string
// comparison even when its numbers are right.
std::string Iso(const SysTimestamp &t) {
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(t.year), t.month, t.day);
    std::string out = text;
    if (t.precision != SysTimePrecision::Day) {
        std::snprintf(text, sizeof text, "T%02u:%02u", t.hour, t.minute);
        out += text;
    }
    if (t.precision == SysTimePrecision::Second) {
        std::snprintf(text, sizeof text, ":%02u", t.second);
        out += text;
        // The nanoseconds are padded to nine digits and cut to the digits the host wrote.
        // 340000000 with two digits prints ".34", and 5000000 with three would print ".005", which
        // unpadded digits would turn into ".500". The cut holds for a digit count of at most nine.
        if (t.fractionDigits > 0) {
            std::snprintf(text, sizeof text, "%09u", static_cast<unsigned>(t.nanosecond));
            out += "." + std::string(text, t.fractionDigits);
        }
    } else if (t.nanosecond != 0 || t.fractionDigits != 0) {
        // A fraction makes no sense on a time without seconds, so it leaves a mark that matches no
        // expected text instead of being dropped silently.
        out += " (a fraction without seconds)";
    }
    // The letter shows that the time is known to be UTC. A local time stays without it, so mixing
    // up the two fails a row.
    if (t.utc) out += "Z";
    return out;
}

// Turns one stored date text into the string the tables compare, with "none" for a refused text.
// Dates without a year depend on the moment given, so it defaults to the fixed kNow and the
// expected years do not change with the day the tests run.
std::string Read(int32_t sysId, const std::string &date, int64_t now = kNow) {
    SysTimestamp t{};
    // The text is passed in a buffer of its own length, so a read past it
    // shows under the address sanitizer.
    std::vector<char> exact(date.begin(), date.end());
    // The length is passed along because the buffer has no closing zero. An empty date arrives
    // with length 0 and a pointer that may be null.
    return SysReadTimestamp(sysId, exact.data(), exact.size(), now, &t) ? Iso(t) : "none";
}

// One row of a table: the host id chooses the reader, so the same date text may give a time on one
// host and "none" on another.
struct Case {
    const char *what;
    int32_t sysId;
    std::string date;
    const char *expected;
};

// Runs a table through Read with the default moment. The check does not stop at a failure, so one
// run reports all the rows that are wrong, each with its label, text and host id.
void ExpectTimes(const std::vector<Case> &cases) {
    for (const Case &c : cases) {
        EXPECT_EQ(Read(c.sysId, c.date), c.expected) << c.what << ": \"" << c.date << "\" on " << c.sysId;
    }
}

// A date with a clock has no year and gets the latest one that puts it no more than a day after
// the moment given. With kNow the limit is 2024-03-16 12:00: "Mar 16 09:21" stays in 2024, "Mar 16
// 12:01" falls back to 2023, and so does "Sep 30 23:59". Trailing spaces are accepted, as the
// NetWare row shows, but other trailing text is refused.
TEST(Timestamp, MonthDatesOfLsAndTheHostsThatWriteThem) {
    ExpectTimes({
        {"time of this year", SYS_UNIX, "Mar 14 09:21", "2024-03-14T09:21"},
        {"within a day after now stays this year", SYS_UNIX, "Mar 16 09:21", "2024-03-16T09:21"},
        {"more than a day after now is last year", SYS_UNIX, "Mar 16 12:01", "2023-03-16T12:01"},
        {"year in place of the time", SYS_UNIX, "Dec 30  1996", "1996-12-30"},
        {"one-digit day", SYS_UNIX, "Feb  1 09:15", "2024-02-01T09:15"},
        {"tabs between the parts", SYS_UNIX, "Jan\t12\t10:00", "2024-01-12T10:00"},
        {"SunOS", SYS_UNIX_SUNOS, "Sep 30 23:59", "2023-09-30T23:59"},
        {"English name in full", SYS_UNIX, "June  5 10:00", "2023-06-05T10:00"},
        {"NetWare keeps a space after its date", SYS_NETWARE, "Feb 02 14:20   ", "2024-02-02T14:20"},
        {"NT Unix style, one-digit hour", SYS_WINDOWS_NT, "Feb  1  9:15", "2024-02-01T09:15"},
        {"NT Unix style, year", SYS_WINDOWS_NT, "Jul  4  1998", "1998-07-04"},
        {"Xelqa", SYS_MAC_XELQA, "Dec  3  1995", "1995-12-03"},
        {"placeholder", SYS_UNIX, "xx-xxx-xx", "none"},
        {"day 30 of February", SYS_UNIX, "Feb 30 10:00", "none"},
        {"day 32", SYS_UNIX, "Jan 32 10:00", "none"},
        {"hour 24", SYS_UNIX, "Jan 12 24:00", "none"},
        {"minute 60", SYS_UNIX, "Jan 12 10:60", "none"},
        {"a word that is no month", SYS_UNIX, "Sam  5 10:00", "none"},
        {"text after the date", SYS_UNIX, "Jan 12 10:00 x", "none"},
        {"empty", SYS_UNIX, "", "none"},
    });
}

// Compares what two scanners read before it becomes a time. The count of year digits must agree
// along with the year, and the meridiem and zone along with the clock, so readers that reach the
// same numbers from different readings still count as different.
bool SameFields(const SysDateFields &a, const SysDateFields &b) {
    return a.year == b.year && a.yearDigits == b.yearDigits && a.month == b.month && a.day == b.day &&
           a.hour == b.hour && a.minute == b.minute && a.second == b.second && a.nanosecond == b.nanosecond &&
           a.fractionDigits == b.fractionDigits && a.precision == b.precision && a.meridiem == b.meridiem &&
           a.zoned == b.zoned && a.zoneMinutes == b.zoneMinutes && a.utc == b.utc;
}

// The shortcut for the plain month date reads what the whole ls reader
// reads wherever it takes a text, and takes the common forms; every other
// text is left to the whole reader. Month words, days and times combined,
// near misses among them.
TEST(Timestamp, PlainLsDateReadsAsTheWholeReader) {
    // The twelve English abbreviations come first, then near misses: other letter cases, a month
    // of another language, a four-letter form and two words that are no month. With the lists
    // below this makes 18 x 4 x 8 x 15 = 8640 texts.
    const char *months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul",  "Aug", "Sep",
                            "Oct", "Nov", "Dec", "jan", "JAN", "Mai", "Sept", "Jab", "Ja"};
    // The same gap goes before and after the day, so the empty one runs the parts together, as in
    // "Jan1210:00".
    const char *gaps[] = {" ", "  ", "\t", ""};
    const char *days[] = {"1", "01", "12", "31", "32", "0", "123", ""};
    // Clocks and years with their near misses: one-digit minutes, seconds and fractions, values
    // out of range, years of three and five digits, and characters left over at the end.
    const char *tails[] = {"10:00", "9:15",  "1:5",    "10:00:01", "10:00:01.5", "24:00", "12:60", "1996",
                           "996",   "19960", "10:00 ", "10:00x",   "10:00AM",    "",      "12:345"};
    size_t taken = 0;
    for (const char *month : months) {
        for (const char *gap : gaps) {
            for (const char *day : days) {
                for (const char *tail : tails) {
                    const std::string text = std::string(month) + gap + day + gap + tail;
                    const char *end = text.data() + text.size();
                    SysDateFields plain;
                    // Declining a text is allowed, since the whole reader then handles it. Only
                    // taking a text and reading it differently is an error, so the comparison
                    // covers just the texts the shortcut takes.
                    if (!SysReadPlainLsDate(text.data(), end, &plain)) continue;
                    ++taken;
                    SysDateFields whole;
                    // The scanner returns the place where it stopped. Requiring the end of the
                    // text proves that the shortcut took nothing the whole reader would have left
                    // over.
                    EXPECT_EQ(SysScanLsDate(text.data(), end, SysEnglishNames::AlsoFull, &whole), end) << text;
                    EXPECT_TRUE(SameFields(plain, whole)) << text;
                }
            }
        }
    }
    // A shortcut that declined everything would pass the loops without a single comparison, so at
    // least one text must have been taken.
    EXPECT_GT(taken, 0u);
    SysDateFields f;
    // These forms must be taken, not merely read correctly when taken, or the shortcut would lose
    // its use unnoticed. Only the acceptance is checked here, not the fields.
    for (const char *common : {"Jan 12 10:00", "Dec  3  1996", "Feb  1  9:15", "Sep\t30\t23:59"}) {
        EXPECT_TRUE(SysReadPlainLsDate(common, common + strlen(common), &f)) << common;
    }
}

// Stricter than comparing the printed forms: Iso leaves out the clock of a time that is precise to
// the day, while here a stray hour in such a record counts as a difference.
bool SameTime(const SysTimestamp &a, const SysTimestamp &b) {
    return a.year == b.year && a.month == b.month && a.day == b.day && a.hour == b.hour && a.minute == b.minute &&
           a.second == b.second && a.nanosecond == b.nanosecond && a.fractionDigits == b.fractionDigits &&
           a.precision == b.precision && a.utc == b.utc;
}

// The column reader of ls dates gives the whole reader's time wherever it
// takes a text, year-less dates placed by one comparison against moments
// whose next day ends a year, begins one, falls on a leap day to the
// second, or lies in 1970; the texts combine days, clocks and years of
// the twelve columns with near misses.
TEST(Timestamp, LsColumnsReadAsTheWholeReader) {
    // After kNow come 2023-12-30 23:59:59, 2023-12-31 00:00:00, 2024-02-28 10:00:30 and the start
    // of 1970. One day later these are the last second of 2023, the first of 2024, a moment on the
    // leap day with odd seconds, and 1970-01-02.
    const int64_t nows[] = {kNow, 1703980799, 1703980800, 1709114430, 0};
    const char *months[] = {"Jan", "Feb", "Mar", "Dec", "Apr", "jan", "Mai"};
    // Each day is two characters wide and each tail below five, so that with a three-letter month
    // and the single characters between them all texts are exactly twelve long. The near misses
    // thus differ in what the columns hold, not in where they are.
    const char *days[] = {" 1", "01", "16", "28", "29", "30", "31", "00", " 0", "1 ", "x1", "  "};
    const char *tails[] = {"10:00", "00:00", "12:00", "12:01", "11:59", "23:59", "24:00", "12:60",
                           " 1996", " 2024", " 0000", "  996", " 9:15", "10-00", "1996 ", "10:0x"};
    const char *gaps[] = {" ", "\t"};
    size_t taken = 0;
    for (const int64_t now : nows) {
        SysLineContext context;
        // The column reader gets this context in place of the moment itself. It must be filled
        // from the same moment the whole reader is given below, or the two would place year-less
        // dates in different years.
        SysPlaceYearlessDates(now, context);
        for (const char *month : months) {
            for (const char *gap : gaps) {
                for (const char *day : days) {
                    for (const char *tail : tails) {
                        const std::string text = std::string(month) + gap + day + " " + tail;
                        const char *end = text.data() + text.size();
                        SysTimestamp columns{}, whole{};
                        if (!SysReadLsColumnsTime(text.data(), end, context, &columns)) continue;
                        ++taken;
                        // The whole reader must also accept the text. If the columns took "Feb 30
                        // 10:00", this line would fail, so the column reader may not skip the
                        // calendar checks.
                        EXPECT_TRUE(SysReadLsTimestamp(text.data(), end, now, &whole)) << text << " at " << now;
                        EXPECT_TRUE(SameTime(columns, whole))
                            << text << " at " << now << ": " << Iso(columns) << " against " << Iso(whole);
                    }
                }
            }
        }
        SysTimestamp t{};
        // Repeated for each moment, because the common forms have to be taken whatever the context
        // holds. "Mar 16 12:01" lies one minute past the limit for kNow.
        for (const char *common : {"Jan 12 10:00", "Dec  3  1996", "Mar 16 12:01"}) {
            EXPECT_TRUE(SysReadLsColumnsTime(common, common + strlen(common), context, &t)) << common;
        }
    }
    EXPECT_GT(taken, 0u);
}

// The same for the MS-DOS style's shortcut, against the month-first
// numeric date and the clock with a meridiem that its reader tries first.
TEST(Timestamp, PlainDosDateReadsAsTheWholeReader) {
    // Common month-first dates, then near misses: slashes, two different separators, a three-digit
    // month and a one-digit year.
    const char *dates[] = {"01-15-96", "1-5-96",   "12-31-99",  "01-15-1996",
                           "01/15/96", "01-15/96", "001-15-96", "01-15-9"};
    // The empty gap joins date and clock, as in "01-15-9610:30AM", where the digits of the year
    // run into those of the hour.
    const char *gaps[] = {"  ", " ", "\t", ""};
    const char *clocks[] = {"10:30AM", "1:05PM",     "10:30PM ", "10:30 AM", "10:30am", "10:30",
                            "10:3AM",  "10:30:15AM", "13:30PM",  "10:30AMx", "10:30A",  ""};
    size_t taken = 0;
    for (const char *date : dates) {
        for (const char *gap : gaps) {
            for (const char *clock : clocks) {
                const std::string text = std::string(date) + gap + clock;
                const char *end = text.data() + text.size();
                SysDateFields plain;
                if (!SysReadPlainDosDate(text.data(), end, &plain)) continue;
                ++taken;
                SysDateFields whole;
                // The long way round takes three steps, each starting where the one before
                // stopped: the date, the gap, then the clock. Both scans write into the same
                // record, which at the end holds the fields of the full text.
                const char *q = SysScanNumericDate(text.data(), end, SysDateOrder::MonthDayYear, "-/", false, &whole);
                SysClockForms forms;
                forms.meridiem = true;
                // A date scan that finds nothing returns null. The guard keeps the gap scan from
                // starting there, and the expectation below then fails in the ordinary way instead
                // of crashing.
                const char *gapEnd = q ? SysScanGap(q, end) : nullptr;
                EXPECT_TRUE(gapEnd && SysScanClock(gapEnd, end, forms, &whole) == end) << text;
                EXPECT_TRUE(SameFields(plain, whole)) << text;
            }
        }
    }
    EXPECT_GT(taken, 0u);
    SysDateFields f;
    // The last form has a one-digit month, day and hour and a single space, so this shortcut must
    // not depend on fixed columns.
    for (const char *common : {"01-15-96  10:30AM", "02-14-98  04:40PM", "1-5-96 1:05PM"}) {
        EXPECT_TRUE(SysReadPlainDosDate(common, common + strlen(common), &f)) << common;
    }
}

// The MS-DOS style's column reader gives the whole reader's time wherever
// it takes a text: leap days of either century, impossible days and the
// ends of the 12-hour clock among the texts, and near misses of its columns.
TEST(Timestamp, DosColumnsReadAsTheWholeReader) {
    // Two-digit years up to 68 belong to 2000 and later, those from 69 on to the 1900s. So
    // 02-29-00 is a real leap day and 02-28-68 lies in 2068, while 02-29-97 and 02-29-98 do not
    // exist, nor do the month and day numbers out of range further on.
    const char *dates[] = {"01-15-96", "02-29-96", "02-29-97", "02-29-98", "02-29-00", "02-28-68", "12-31-69",
                           "04-31-96", "13-01-96", "00-10-96", "01-00-96", "1-15-96",  "01/15/96", "01-15-1996"};
    const char *gaps[] = {"  ", " ", "\t "};
    // The 12-hour clock has its exceptions at 12: 12:00AM is 00:00 and 12:59PM stays 12:59, while
    // 01:05PM becomes 13:05. Hours 00 and 13 do not exist on it, so the whole reader gives no time
    // for them.
    const char *clocks[] = {"10:30AM", "12:00AM", "12:59PM",  "01:05PM", "11:59PM",  "00:30AM", "13:30PM",
                            "10:60AM", "10:30am", "10:30 AM", "1:05PM",  "10:30AMx", "10:30"};
    size_t taken = 0;
    for (const char *date : dates) {
        for (const char *gap : gaps) {
            for (const char *clock : clocks) {
                const std::string text = std::string(date) + gap + clock;
                const char *end = text.data() + text.size();
                SysTimestamp columns{}, whole{};
                if (!SysReadDosColumnsTime(text.data(), end, &columns)) continue;
                ++taken;
                // A text the columns take must also be a time for the whole reader, so accepting
                // 02-29-97 or 13:30PM would fail here.
                EXPECT_TRUE(SysReadDosTimestamp(text.data(), end, kNow, &whole)) << text;
                EXPECT_TRUE(SameTime(columns, whole)) << text << ": " << Iso(columns) << " against " << Iso(whole);
            }
        }
    }
    EXPECT_GT(taken, 0u);
    SysTimestamp t{};
    // The last two cross the edges of the conversion: midnight on the leap day of 2000, and the
    // last minute of 1969, the first year counted to the 1900s.
    for (const char *common : {"01-15-96  10:30AM", "02-29-00  12:00AM", "12-31-69  11:59PM"}) {
        EXPECT_TRUE(SysReadDosColumnsTime(common, common + strlen(common), &t)) << common;
    }
}

// The limit is one day after now, that moment included, and it can lie in the next year: seen at
// 2023-12-31 14:00 it is 2024-01-01 14:00, so "Jan  1 01:00" belongs to 2024. Feb 29 also needs a
// leap year: from 2026 it goes back past 2025 to 2024, and when the one of 2024 is still too far
// ahead, to 2020.
TEST(Timestamp, YearOfADateWithoutOne) {
    struct Row {
        const char *what;
        const char *date;
        int64_t now;
        const char *expected;
    };
    // clang-format off
    const Row rows[] = {
        {"Feb 29 in a leap year", "Feb 29 10:00", kNow, "2024-02-29T10:00"},
        {"Feb 29 goes back to the last leap year", "Feb 29 10:00", 1767225600 /* 2026-01-01 */,
         "2024-02-29T10:00"},
        {"Feb 29 a day ahead of now", "Feb 29 10:00", 1709127000 /* 2024-02-28 13:30 */, "2024-02-29T10:00"},
        {"Feb 29 more than a day ahead", "Feb 29 10:00", 1709035200 /* 2024-02-27 12:00 */, "2020-02-29T10:00"},
        {"New Year's Eve seen on New Year's Day", "Dec 31 23:00", 1704067200 /* 2024-01-01 */, "2023-12-31T23:00"},
        {"New Year's Day seen on New Year's Eve", "Jan  1 01:00", 1704031200 /* 2023-12-31 14:00 */,
         "2024-01-01T01:00"},
        {"exactly one day after now", "Mar 16 12:00", kNow, "2024-03-16T12:00"},
    };
    // clang-format on
    for (const Row &r : rows) EXPECT_EQ(Read(SYS_UNIX, r.date, r.now), r.expected) << r.what;
}

// A written offset is subtracted to give UTC: 10:30 at -0230 is 13:00, and 00:30 on March 1 at
// +0100 is 23:30 on February 29. Without an offset the time stays local and carries no Z. A
// fraction keeps the digits written, up to nine; the tenth is cut, not rounded.
TEST(Timestamp, IsoDatesOfLs) {
    ExpectTimes({
        {"long-iso", SYS_UNIX, "2024-01-15 10:30", "2024-01-15T10:30"},
        {"full-iso in UTC", SYS_UNIX, "2024-01-15 10:30:00.123456789 +0000", "2024-01-15T10:30:00.123456789Z"},
        {"offset east", SYS_UNIX, "2024-01-15 10:30:00.123456789 +0100", "2024-01-15T09:30:00.123456789Z"},
        {"offset west with minutes", SYS_UNIX, "2024-01-15 10:30:00.5 -0230", "2024-01-15T13:00:00.5Z"},
        {"offset moves the day back", SYS_UNIX, "2024-03-01 00:30:00 +0100", "2024-02-29T23:30:00Z"},
        {"offset moves the year on", SYS_UNIX, "2023-12-31 23:30:00 -0100", "2024-01-01T00:30:00Z"},
        {"fraction beyond nanoseconds is cut", SYS_UNIX, "2024-01-15 10:30:00.1234567891 +0000",
         "2024-01-15T10:30:00.123456789Z"},
        {"seconds without offset stay local", SYS_UNIX, "2024-01-15 10:30:07", "2024-01-15T10:30:07"},
        {"month 13", SYS_UNIX, "2024-13-01 10:00", "none"},
        {"Feb 29 of a common year", SYS_UNIX, "2023-02-29 10:00", "none"},
        {"offset of 24 hours", SYS_UNIX, "2024-01-15 10:30:00 +2400", "none"},
    });
}

// The same word comes in different bytes depending on the host's encoding: the a-umlaut is C3 A4
// in UTF-8 and E4 alone in Windows-1252, and both must be found, in capitals too. The split
// literal in the French December row is needed because the letter c is a hex digit and would
// otherwise be read as part of the escape before it.
TEST(Timestamp, MonthWordsOfOtherLanguages) {
    // clang-format off
    ExpectTimes({
        {"German, UTF-8", SYS_UNIX, "M\xc3\xa4r 12 10:00", "2024-03-12T10:00"},
        {"German, Windows-1252", SYS_UNIX, "M\xe4r 12 10:00", "2024-03-12T10:00"},
        {"German, capitals in UTF-8", SYS_UNIX, "M\xc3\x84R 12 10:00", "2024-03-12T10:00"},
        {"German, capitals in Windows-1252", SYS_UNIX, "M\xc4R 12 10:00", "2024-03-12T10:00"},
        {"German Dez", SYS_UNIX, "Dez 24  2003", "2003-12-24"},
        {"French with a dot", SYS_UNIX, "f\xc3\xa9vr. 3  2003", "2003-02-03"},
        {"French aout", SYS_UNIX, "ao\xc3\xbbt  3 10:00", "2023-08-03T10:00"},
        {"French dec, Windows-1252", SYS_UNIX, "d\xe9" "c. 24  2003", "2003-12-24"},
        {"Spanish", SYS_UNIX, "ene 12 10:00", "2024-01-12T10:00"},
        {"Italian", SYS_UNIX, "gen 12 10:00", "2024-01-12T10:00"},
        {"Dutch", SYS_UNIX, "mrt  4 10:00", "2024-03-04T10:00"},
        {"Dutch mei", SYS_UNIX, "mei  4  2003", "2003-05-04"},
        {"Swedish", SYS_UNIX, "maj  4  2003", "2003-05-04"},
        {"Danish", SYS_UNIX, "okt 12 10:00", "2023-10-12T10:00"},
        {"Norwegian", SYS_UNIX, "des 12  2003", "2003-12-12"},
        {"Portuguese October", SYS_UNIX, "out 12  2003", "2003-10-12"},
        {"Hungarian, UTF-8", SYS_UNIX, "m\xc3\xa1rc  3 10:00", "2024-03-03T10:00"},
        {"Hungarian szept", SYS_UNIX, "szept  3  2003", "2003-09-03"},
        {"Hungarian maj, Windows-1252", SYS_UNIX, "m\xe1j  3  2003", "2003-05-03"},
        {"English, lower case", SYS_UNIX, "jan 12 10:00", "2024-01-12T10:00"},
        {"a word that only begins like a month", SYS_UNIX, "Janx 12 10:00", "none"},
        // Month words are found by their whole bytes: a table word's start,
        // or a table word with one letter more, is none.
        {"the longest words", SYS_UNIX, "szeptember  3  2003", "2003-09-03"},
        {"the longest words, in UTF-8", SYS_UNIX, "\xc3\xa1prilis  3  2003", "2003-04-03"},
        {"a table word's start", SYS_UNIX, "septem  3  2003", "none"},
        {"a table word and one letter more", SYS_UNIX, "augustuss  3  2003", "none"},
        {"a Russian word and one letter more", SYS_UNIX, "\xd0\xbc\xd0\xb0\xd1\x80\xd1\x82\xd0\xb0\xd0\xb0 3 10:00",
         "none"},
        {"Russian, the longest word", SYS_UNIX, "\xd0\xbc\xd0\xb0\xd1\x80\xd1\x82\xd0\xb0 3  2003", "2003-03-03"},
    });
    // clang-format on
}

// With the day in front, what follows the month decides the rest: a clock leaves the year to be
// found from now, so July 26 falls in 2023, while a number is the year itself. Two-digit years
// occur here in the dashed form, where 99 is 1999.
TEST(Timestamp, DayFirstDates) {
    ExpectTimes({
        {"day, month, time", SYS_UNIX, "26 Jul 20:10", "2023-07-26T20:10"},
        {"German with dots", SYS_UNIX, "26. Juli 20:10", "2023-07-26T20:10"},
        {"German, year", SYS_UNIX, "2. Okt. 2003", "2003-10-02"},
        {"French", SYS_UNIX, "01 oct 2004", "2004-10-01"},
        {"dashed with a two-digit year", SYS_UNIX, "01-jun-99", "1999-06-01"},
        {"dashed with a four-digit year", SYS_UNIX, "01-jun-2003", "2003-06-01"},
        {"day 31 of April", SYS_UNIX, "31 Apr 2003", "none"},
    });
}

// The sign behind a number says whether it is a year, month or day, so both month-first and
// year-first orders are read. The day may lack its sign, as in the rows with a clock, whose years
// are found as for ls dates: March 14 is this year's and March 20 last year's.
TEST(Timestamp, ChineseJapaneseAndKoreanDates) {
    ExpectTimes({
        {"month, day, year", SYS_UNIX, "4\xe6\x9c\x88 18\xe6\x97\xa5 2003\xe5\xb9\xb4", "2003-04-18"},
        {"Korean month, day, time", SYS_UNIX, "8\xec\x9b\x94 17 08:52", "2023-08-17T08:52"},
        {"Korean year, month, day", SYS_UNIX, "2005\xeb\x85\x84 1\xec\x9b\x94 6\xec\x9d\xbc", "2005-01-06"},
        {"month and day without sign, time", SYS_UNIX, "3\xe6\x9c\x88 20 10:00", "2023-03-20T10:00"},
        {"this year's", SYS_UNIX, "3\xe6\x9c\x88 14 10:00", "2024-03-14T10:00"},
        {"month 13", SYS_UNIX, "13\xe6\x9c\x88 14 10:00", "none"},
    });
}

// The host decides how short a year may be: OS9 takes two digits, while MVS needs four and refuses
// "03/05/15". A date must keep one separator throughout, and the OS9 clock may lack its colon, so
// 1011 is 10:11.
TEST(Timestamp, YearFirstNumericDates) {
    ExpectTimes({
        {"slashes and a time", SYS_UNIX, "1999/10/12 17:12", "1999-10-12T17:12"},
        {"dots, no time", SYS_UNIX, "2004.07.15", "2004-07-15"},
        {"mixed separators", SYS_UNIX, "2004.07-15", "none"},
        {"OS9", SYS_OS9, "95/01/12 10:11", "1995-01-12T10:11"},
        {"OS9 time without a colon", SYS_OS9, "95/01/12 1011", "1995-01-12T10:11"},
        {"OS9 leap day of 2000", SYS_OS9, "00/02/29 12:00", "2000-02-29T12:00"},
        {"OS9 no time", SYS_OS9, "94/11/30", "1994-11-30"},
        {"MVS with a time", SYS_MVS_IBM, "2003/05/15 11:00", "2003-05-15T11:00"},
        {"MVS date alone", SYS_MVS_INTERLINK, "2003/05/15", "2003-05-15"},
        {"MVS two-digit year", SYS_MVS_IBM, "03/05/15", "none"},
        {"VM/CMS ISO", SYS_VM, "1999-10-12 17:12:34", "1999-10-12T17:12:34"},
    });
}

// The first number is always the month: "04-12-97" is April 12, and "13-01-96" is refused rather
// than read day first. The rows for 68 and 69 fix both sides of the century boundary, and those
// for midnight and noon the two readings of 12.
TEST(Timestamp, MonthFirstNumericDates) {
    ExpectTimes({
        {"DOS", SYS_WINDOWS, "04-12-97  08:15", "1997-04-12T08:15"},
        {"DOS four-digit year", SYS_WINDOWS, "04-12-2004  08:15", "2004-04-12T08:15"},
        {"DOS slashes", SYS_WINDOWS, "04/12/97  08:15", "1997-04-12T08:15"},
        {"PC/TCP", SYS_WINDOWS_PCTCP, "02-11-97  10:04", "1997-02-11T10:04"},
        {"PC/TCP first entry stores a name", SYS_WINDOWS_PCTCP, "INDEX.TXT", "none"},
        {"OS/2", SYS_OS2, "01-15-96   10:30", "1996-01-15T10:30"},
        {"NT morning", SYS_NT_DOSSTYLE, "01-15-96  10:30AM", "1996-01-15T10:30"},
        {"NT afternoon", SYS_NT_DOSSTYLE, "07-04-98  03:12PM", "1998-07-04T15:12"},
        {"NT midnight", SYS_NT_DOSSTYLE, "01-01-00  12:00AM", "2000-01-01T00:00"},
        {"NT noon", SYS_NT_DOSSTYLE, "01-01-00  12:00PM", "2000-01-01T12:00"},
        {"NT last minute of 1999", SYS_NT_DOSSTYLE, "12-31-99  11:59PM", "1999-12-31T23:59"},
        {"Tarvollen32", SYS_NT_TARVOLLEN32, "01-15-96  10:30am", "1996-01-15T10:30"},
        {"13 o'clock PM", SYS_NT_DOSSTYLE, "01-01-00  13:00PM", "none"},
        {"0 o'clock AM", SYS_NT_DOSSTYLE, "01-01-00  00:30AM", "none"},
        {"68 is 2068", SYS_WINDOWS, "01-01-68  00:00", "2068-01-01T00:00"},
        {"69 is 1969", SYS_WINDOWS, "01-01-69  00:00", "1969-01-01T00:00"},
        {"month 13", SYS_WINDOWS, "13-01-96  10:30", "none"},
        {"AS/400", SYS_AS400, "01/12/95 10:30:00", "1995-01-12T10:30:00"},
        {"VM/CMS", SYS_VM, "1/19/96 10:13:51", "1996-01-19T10:13:51"},
    });
}

// Bull writes the day first, so "12.01.95" is the same day as "01/12/95" on AS/400; only the host
// id tells them apart. The VMS rows show that the precision follows the text: minutes alone,
// seconds, or seconds with the two fraction digits written.
TEST(Timestamp, DayFirstNumericAndMonthWordDatesOfOtherHosts) {
    ExpectTimes({
        {"Bull date alone", SYS_BULL, "12.01.95", "1995-01-12"},
        {"Bull with a time", SYS_BULL, "28.11.95 17:30", "1995-11-28T17:30"},
        {"Bull day 31 of February", SYS_BULL, "31.02.95", "none"},
        {"TOPS-20", SYS_TOPS20, "12-Jan-95 10:11:12", "1995-01-12T10:11:12"},
        {"TOPS-20 one-digit day", SYS_TOPS20, "1-Feb-95 08:00:00", "1995-02-01T08:00:00"},
        {"Tandem", SYS_TANDEM, "03-Feb-95 08:12:40", "1995-02-03T08:12:40"},
        {"Tandem placeholder", SYS_TANDEM, "xx-xxx-xx", "none"},
        {"VMS", SYS_VMS, "12-JAN-1995 10:11:12", "1995-01-12T10:11:12"},
        {"VMS hundredths", SYS_VMS_MULTINET, "12-JAN-1995 10:11:12.34", "1995-01-12T10:11:12.34"},
        {"VMS minutes", SYS_VMS, "12-JAN-1995 10:11", "1995-01-12T10:11"},
        {"Macintosh", SYS_MACINTOSH, "12 Jan 95", "1995-01-12"},
    });
}

// The Z comes from the format, as these texts carry no zone of their own. MLSD needs all fourteen
// digits, and a dot needs digits after it. EPLF counts seconds from 1970, so 0 is a real time and
// not a missing one, and a count too large even for 64 bits must be refused, not wrapped.
TEST(Timestamp, MachineFormsAreUtc) {
    ExpectTimes({
        {"MLSD", SYS_MLSD, "20240115103000", "2024-01-15T10:30:00Z"},
        {"MLSD milliseconds", SYS_MLSD, "20240115103000.123", "2024-01-15T10:30:00.123Z"},
        {"MLSD day 30 of February", SYS_MLSD, "20240230103000", "none"},
        {"MLSD one digit short", SYS_MLSD, "2024011510300", "none"},
        {"MLSD dot without fraction", SYS_MLSD, "20240115103000.", "none"},
        {"EPLF", SYS_EPLF, "1705314600", "2024-01-15T10:30:00Z"},
        {"EPLF start of the count", SYS_EPLF, "0", "1970-01-01T00:00:00Z"},
        {"EPLF negative", SYS_EPLF, "-5", "none"},
        {"EPLF past year 9999", SYS_EPLF, "99999999999999999999", "none"},
        {"EPLF not a number", SYS_EPLF, "17053x", "none"},
    });
}

// The month date used here is one that SYS_UNIX reads, so these rows fail because of the host id
// and not because of the text.
TEST(Timestamp, HostsAndIdsWithoutDatesGiveNone) {
    ExpectTimes({
        {"Other", SYS_OTHER, "Jan 12 10:00", "none"},
        {"VersaTerm lists no date", SYS_MAC_VERSATERM, "12 Jan 95", "none"},
        {"auto", SYS_AUTO, "Jan 12 10:00", "none"},
        {"unknown id", 9999, "Jan 12 10:00", "none"},
        {"VMS entry without a date", SYS_VMS, "", "none"},
    });
    SysTimestamp t{};
    // A null text with length 0 counts as an empty date. The next call has a readable date but
    // nowhere to store the time, which must be refused as well, without writing through the null
    // pointer.
    EXPECT_FALSE(SysReadTimestamp(SYS_UNIX, nullptr, 0, kNow, &t));
    EXPECT_FALSE(SysReadTimestamp(SYS_UNIX, "Jan 12 10:00", 12, kNow, nullptr));
}

TEST(Timestamp, NoTimeLeavesTheRecordAsItWas) {
    SysTimestamp t{};
    // The odd year serves as a marker. The text is well formed and fails only because February has
    // no day 30, so a reader that stored fields before checking the day would overwrite it.
    t.year = 1234;
    EXPECT_FALSE(SysReadTimestamp(SYS_UNIX, "Feb 30 10:00", 12, kNow, &t));
    EXPECT_EQ(t.year, 1234);
}

// Every bundled sample through its host's parser: each stored date text
// gives the time below.
TEST(Timestamp, EverySampleDateComesOutAsATime) {
    struct Sample {
        int32_t sysId;
        const char *file;
        // One item for each parsed entry, in listing order. An entry whose date gives no time
        // keeps its place as "none", as in unix.txt.
        std::vector<std::string> times;
    };
    // clang-format off
    const Sample samples[] = {
        {SYS_UNIX, "unix.txt",
         {"2024-03-14T09:21", "2024-03-14T09:20", "1996-11-28", "2024-02-01T09:15", "1996-12-30", "2023-04-02T18:05",
          "2023-09-30T23:59", "1996-10-07", "2023-06-01T12:00", "none", "1996-08-19"}},
        {SYS_WINDOWS, "windows.txt",
         {"1997-04-12T08:15", "1995-09-30T07:50", "1997-04-12T08:15", "1996-01-01T09:00", "1996-03-02T14:22",
          "1999-11-20T23:59"}},
        {SYS_NT_DOSSTYLE, "ntdos.txt",
         {"1996-01-15T10:30", "1996-01-02T11:00", "1998-07-04T15:12", "1999-12-31T23:59", "1998-02-14T16:40"}},
        {SYS_WINDOWS_NT, "ntunix.txt", {"2024-01-15T10:30", "2024-01-15T10:30", "1998-07-04", "2024-03-02T14:22"}},
        {SYS_OS2, "os2.txt", {"1996-01-15T10:30", "1996-01-15T10:30", "1996-01-16T09:05", "1997-02-03T17:44"}},
        {SYS_NETWARE, "netware.txt",
         {"2024-01-15T10:30", "2024-01-16T09:05", "2024-02-02T14:20", "2024-03-01T08:00", "2023-04-22T17:31"}},
        {SYS_BULL, "bull.txt", {"1995-01-12", "1995-01-12T10:11", "1996-02-03", "1995-11-28T17:30", "1996-02-03"}},
        {SYS_OS9, "os9.txt",
         {"1995-01-12T10:11", "1995-01-12T10:11", "1995-01-13T09:00", "1994-11-30T16:45", "1995-01-13T09:05"}},
        {SYS_TOPS20, "tops20.txt",
         {"1995-01-12T10:11:12", "1995-01-13T09:00:00", "1995-01-14T08:30:00", "1995-02-02T16:40:05"}},
        {SYS_TANDEM, "tandem.txt",
         {"1995-01-12T10:11:12", "1995-01-13T09:00:00", "1995-02-02T16:40:05", "1995-02-03T08:12:40"}},
        {SYS_MAC_XELQA, "mac_xelqa.txt", {"2024-01-12T10:00", "2024-01-12T10:02", "1995-12-03"}},
    };
    // clang-format on
    for (const Sample &s : samples) {
        std::vector<std::string> got;
        // Joins the two halves of the library: the parser cuts the date text out of the listing,
        // and the reader gets that text unchanged with the same host id. Samples without years
        // rely on the default moment, which puts an April date in 2023.
        for (const Entry &e : ParseListing(s.sysId, ReadSample(s.file))) got.push_back(Read(s.sysId, e.date));
        // Comparing whole vectors also catches an entry that the parser lost, added or moved,
        // which a check of single dates could miss.
        EXPECT_EQ(got, s.times) << s.file;
    }
}

}  // namespace
