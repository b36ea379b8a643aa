// Unix long listings with the dates that the month date of the C locale
// does not cover: ISO and year-first dates, other languages, day-first
// orders, Chinese, Japanese and Korean forms. Lines read before read as
// they did.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support.h"
#include "zrftpsn.h"

namespace {

// Feeds single long listing lines to the Unix parser and compares the entries it returns with
// tables written beside them. Each test hands its table to ExpectLines, which parses every line as
// a listing of its own, so no case can lean on a date form seen in an earlier one. Cases that must
// be read sit next to near misses that must give nothing, so widening a date form shows up as an
// unwanted entry as well as a wrong one. The last tests guard the columns around the date: lines
// of other systems, an owner that looks like a month, and the blanks before the name.
const uint64_t kNone = UINT64_MAX;

// One row of a table. The rows are brace-initialised by position, so changing the order of the
// fields breaks every table in the file.
struct LineCase {
    // Label handed to both checks, so that a result can be tied to its row. It points at a string
    // literal, which outlives the table, so nothing has to free it.
    const char *what;
    // The line without its line end, which ExpectLines appends. It holds raw bytes, and some rows
    // are deliberately not valid UTF-8, such as the Windows-1252 ones.
    std::string line;
    // Expected entries in the order name, type, size, date. The date is the text exactly as the
    // line spells it, inner blanks included: "Dec  3  1996" keeps both of its double spaces. An
    // empty list means that the line must give no entry at all, not an entry with empty fields.
    std::vector<Want> want;
};

// Each line's entries; and where its fields are all well formed, the shape
// test takes every line the parser reads.
void ExpectLines(const std::vector<LineCase> &cases, bool wellFormed = true) {
    // The flag holds for the whole table, not for a row: one row with badly formed fields that
    // still gives an entry, such as "xJan 12 10:00", means passing false and giving up the shape
    // test for its neighbours too. Such rows are better kept in a table of their own.
    for (const LineCase &c : cases) {
        // The system is given outright as SYS_UNIX, so even the VMS or MVS rows go through the
        // Unix parser. The newline ends the line without touching the name, which matters for the
        // row whose name ends in a blank.
        ExpectEntries(ParseListing(SYS_UNIX, c.line + "\n"), c.want, c.what);
        // Runs on the same text as the parse above, so the two readings of a line are held
        // together: a date form added to the parser alone would fail here.
        if (wellFormed) ExpectShapeTakesEveryEntry(SYS_UNIX, c.line + "\n", c.what);
    }
}

// Lines that the month date or the placeholder read: entries exactly as
// before, whatever else their line holds.
TEST(UnixDates, LinesReadBeforeReadAsBefore) {
    // clang-format off
    ExpectLines({
        {"month date", "-rw-r--r--   1 owner    group        1234 Jan 12 10:00 notes.txt",
         {{"notes.txt", SYS_TYPE_FILE, 1234, "Jan 12 10:00"}}},
        {"year", "drwxr-xr-x   2 owner    group         512 Dec  3  1996 bin",
         {{"bin", SYS_TYPE_DIR, 512, "Dec  3  1996"}}},
        {"month date before an ISO date in the name", "-rw-r--r-- 1 o g 9 Jan 12 10:00 2024-01-15 10:30 x",
         {{"2024-01-15 10:30 x", SYS_TYPE_FILE, 9, "Jan 12 10:00"}}},
        {"ISO date before a month date: the month date wins", "-rw-r--r-- 1 o g 9 2024-01-15 10:30 Jan 12 10:00 x",
         {{"x", SYS_TYPE_FILE, kNone, "Jan 12 10:00"}}},
        {"placeholder before a German date", "-rw-r--r-- 1 o g 77 xx-xxx-xx M\xc3\xa4r 12 10:00 x",
         {{"M\xc3\xa4r 12 10:00 x", SYS_TYPE_FILE, 77, "xx-xxx-xx"}}},
        // Four bytes long in UTF-8, "Mär" passes for a month word there.
        {"German UTF-8 date before the placeholder", "-rw-r--r-- 1 o g 77 M\xc3\xa4r 12 10:00 xx-xxx-xx",
         {{"xx-xxx-xx", SYS_TYPE_FILE, 77, "M\xc3\xa4r 12 10:00"}}},
        {"capitalised month of another language within the length", "-rw-r--r-- 1 o g 5 Okt 12 10:00 x",
         {{"x", SYS_TYPE_FILE, 5, "Okt 12 10:00"}}},
        {"a month capital inside a word", "-rw-r--r-- 1 o g 5 xJan 12 10:00 y",
         {{"y", SYS_TYPE_FILE, kNone, "Jan 12 10:00"}}},
        {"English name in full short enough for the month date", "-rw-r--r-- 1 o g 5 June 5 10:00 y",
         {{"y", SYS_TYPE_FILE, 5, "June 5 10:00"}}},
        {"header line", "total 24", {}},
    }, false);
    // clang-format on
}

// The date text runs on through seconds, fraction and zone offset when they are there, or the name
// would begin with "+0100". After a time exactly one blank is the separator: "10:30  two  spaces "
// gives the name " two  spaces ", with its leading and trailing blanks. The size 5368709120 is
// above 2^32 = 4294967296 and would come out as 1073741824 if it were cut to 32 bits. Month 13, a
// missing name, and a letter glued to the day each give no entry.
TEST(UnixDates, IsoAndYearFirstDates) {
    // clang-format off
    ExpectLines({
        {"long-iso", "-rw-r--r--  1 owner group  1234 2024-01-15 10:30 notes.txt",
         {{"notes.txt", SYS_TYPE_FILE, 1234, "2024-01-15 10:30"}}},
        {"full-iso", "-rw-r--r--  1 owner group  1234 2024-01-15 10:30:00.123456789 +0100 notes.txt",
         {{"notes.txt", SYS_TYPE_FILE, 1234, "2024-01-15 10:30:00.123456789 +0100"}}},
        {"full-iso directory", "drwxr-xr-x  2 owner group  4096 2024-01-15 10:30:00.000000000 -0500 my dir",
         {{"my dir", SYS_TYPE_DIR, 4096, "2024-01-15 10:30:00.000000000 -0500"}}},
        {"link", "lrwxrwxrwx  1 owner group  7 2024-01-15 10:30 lib -> usr/lib",
         {{"lib -> usr/lib", SYS_TYPE_LINK, 7, "2024-01-15 10:30"}}},
        {"slashes", "-rw-r--r--  1 owner group  1234 1999/10/12 17:12 notes.txt",
         {{"notes.txt", SYS_TYPE_FILE, 1234, "1999/10/12 17:12"}}},
        {"dots without a time", "-rw-r--r--  1 owner group  1234 2004.07.15 notes.txt",
         {{"notes.txt", SYS_TYPE_FILE, 1234, "2004.07.15"}}},
        {"size of 2^32 and more", "-rw-r--r--  1 o g 5368709120 2024-01-15 10:30 disk.img",
         {{"disk.img", SYS_TYPE_FILE, 5368709120u, "2024-01-15 10:30"}}},
        {"name of spaces kept whole", "-rw-r--r--  1 o g 1 2024-01-15 10:30  two  spaces ",
         {{" two  spaces ", SYS_TYPE_FILE, 1, "2024-01-15 10:30"}}},
        {"impossible month", "-rw-r--r--  1 o g 1 2024-13-01 10:30 x", {}},
        {"date with nothing after it", "-rw-r--r--  1 o g 1 2024-01-15 10:30", {}},
        {"numbers glued to the date", "-rw-r--r--  1 o g 1 2024-01-15x 10:30 y", {}},
    });
    // clang-format on
}

// A month has to match as a whole word: "Januar" is read, while "janx" and "xm\xc3\xa4r" are not.
// Accented months come in UTF-8 and in Windows-1252, one or two bytes for the same letter. The
// literal "d\xe9" "c. 24" is split because a hex escape takes in every hex digit that follows, and
// the c would become part of it. The Cyrillic rows are typed as plain characters, so saving this
// file in another encoding can change the bytes under test.
TEST(UnixDates, MonthWordsOfOtherLanguages) {
    // clang-format off
    ExpectLines({
        {"German, UTF-8", "-rw-r--r-- 1 o g 1234 M\xc3\xa4r 12 10:00 x", {{"x", SYS_TYPE_FILE, 1234, "M\xc3\xa4r 12 10:00"}}},
        {"German, lower case", "-rw-r--r-- 1 o g 1234 m\xc3\xa4r 12 10:00 x",
         {{"x", SYS_TYPE_FILE, 1234, "m\xc3\xa4r 12 10:00"}}},
        {"German, Windows-1252", "-rw-r--r-- 1 o g 1234 M\xe4r 12 10:00 x", {{"x", SYS_TYPE_FILE, 1234, "M\xe4r 12 10:00"}}},
        {"German, year", "-rw-r--r-- 1 o g 1234 Dez 24  2003 x", {{"x", SYS_TYPE_FILE, 1234, "Dez 24  2003"}}},
        {"French with a dot", "-rw-r--r-- 1 o g 1234 f\xc3\xa9vr.  3  2003 x",
         {{"x", SYS_TYPE_FILE, 1234, "f\xc3\xa9vr.  3  2003"}}},
        {"French aout", "-rw-r--r-- 1 o g 1234 ao\xc3\xbbt  3 10:00 x", {{"x", SYS_TYPE_FILE, 1234, "ao\xc3\xbbt  3 10:00"}}},
        {"French dec, Windows-1252", "-rw-r--r-- 1 o g 1234 d\xe9" "c. 24  2003 x",
         {{"x", SYS_TYPE_FILE, 1234, "d\xe9" "c. 24  2003"}}},
        {"Spanish", "-rw-r--r-- 1 o g 1234 ene 12 10:00 x", {{"x", SYS_TYPE_FILE, 1234, "ene 12 10:00"}}},
        {"Italian", "-rw-r--r-- 1 o g 1234 giu 12 10:00 x", {{"x", SYS_TYPE_FILE, 1234, "giu 12 10:00"}}},
        {"Dutch", "-rw-r--r-- 1 o g 1234 mrt 12 10:00 x", {{"x", SYS_TYPE_FILE, 1234, "mrt 12 10:00"}}},
        {"Swedish", "-rw-r--r-- 1 o g 1234 maj 12 10:00 x", {{"x", SYS_TYPE_FILE, 1234, "maj 12 10:00"}}},
        {"Danish and Dutch jan", "-rw-r--r-- 1 o g 1234 jan 12 10:00 x", {{"x", SYS_TYPE_FILE, 1234, "jan 12 10:00"}}},
        {"Norwegian", "-rw-r--r-- 1 o g 1234 des 12  2003 x", {{"x", SYS_TYPE_FILE, 1234, "des 12  2003"}}},
        {"Portuguese", "-rw-r--r-- 1 o g 1234 fev 12 10:00 x", {{"x", SYS_TYPE_FILE, 1234, "fev 12 10:00"}}},
        {"Hungarian marc", "-rw-r--r-- 1 o g 1234 m\xc3\xa1rc  3 10:00 x",
         {{"x", SYS_TYPE_FILE, 1234, "m\xc3\xa1rc  3 10:00"}}},
        {"Hungarian maj, Windows-1252", "-rw-r--r-- 1 o g 1234 m\xe1j  3 10:00 x",
         {{"x", SYS_TYPE_FILE, 1234, "m\xe1j  3 10:00"}}},
        {"Hungarian szept", "-rw-r--r-- 1 o g 1234 szept  3  2003 x", {{"x", SYS_TYPE_FILE, 1234, "szept  3  2003"}}},
        {"German name longer than the month date allows", "-rw-r--r-- 1 o g 1234 Januar 12 10:00 x",
         {{"x", SYS_TYPE_FILE, 1234, "Januar 12 10:00"}}},
        {"Russian", "-rw-r--r-- 1 o g 1234 мар 12 10:00 x", {{"x", SYS_TYPE_FILE, 1234, "мар 12 10:00"}}},
        {"Russian, capital and a year", "-rw-r--r-- 1 o g 1234 Дек  3  2003 x", {{"x", SYS_TYPE_FILE, 1234, "Дек  3  2003"}}},
        {"Russian with a dot", "-rw-r--r-- 1 o g 1234 сент. 3 10:00 x", {{"x", SYS_TYPE_FILE, 1234, "сент. 3 10:00"}}},
        {"Russian genitive", "-rw-r--r-- 1 o g 1234 июня 12  2003 x", {{"x", SYS_TYPE_FILE, 1234, "июня 12  2003"}}},
        {"Cyrillic word that is no month", "-rw-r--r-- 1 o g 1234 мир 12 10:00 x", {}},
        {"English name in full stays refused", "-rw-r--r-- 1 o g 1234 January 12 10:00 x", {}},
        {"English name in full, lower case", "-rw-r--r-- 1 o g 1234 september 12  2003 x", {}},
        {"month letters inside a word", "-rw-r--r-- 1 o g 1234 xm\xc3\xa4r 12 10:00 y", {}},
        {"a word that only begins like a month", "-rw-r--r-- 1 o g 1234 janx 12 10:00 y", {}},
    });
    // clang-format on
}

// A number before the month may be the day or the size, and what follows the month decides. In
// "1234 26 Jul 20:10" a time follows, so 26 is the day and 1234 the size. In "g 12 jan 12 10:00" a
// day and a time follow, so the first 12 is the size; taking it as the day would leave "g" in the
// size column. Day 32 gives no entry rather than falling back to another reading.
TEST(UnixDates, DayFirstOrders) {
    // clang-format off
    ExpectLines({
        {"day, month, time", "-rw-r--r-- 1 o g 1234 26 Jul 20:10 x", {{"x", SYS_TYPE_FILE, 1234, "26 Jul 20:10"}}},
        {"German with dots", "-rw-r--r-- 1 o g 1234 26. Juli 20:10 x", {{"x", SYS_TYPE_FILE, 1234, "26. Juli 20:10"}}},
        {"German, year", "-rw-r--r-- 1 o g 1234 2. Okt. 2003 x", {{"x", SYS_TYPE_FILE, 1234, "2. Okt. 2003"}}},
        {"French", "-rw-r--r-- 1 o g 1234 01 oct 2004 x", {{"x", SYS_TYPE_FILE, 1234, "01 oct 2004"}}},
        {"dashed", "-rw-r--r-- 1 o g 1234 01-jun-99 x", {{"x", SYS_TYPE_FILE, 1234, "01-jun-99"}}},
        {"a size of day-like digits before a month date", "-rw-r--r-- 1 o g 12 jan 12 10:00 x",
         {{"x", SYS_TYPE_FILE, 12, "jan 12 10:00"}}},
        {"day 32", "-rw-r--r-- 1 o g 1234 32 Jul 20:10 x", {}},
    });
    // clang-format on
}

// The sign after the month number is what marks these dates: "4 18" with signs on only the day and
// the year gives no entry, while the day may go without one, as in the rows with a time. The year
// may stand first or last. All signs here are three-byte UTF-8 sequences, and the date is expected
// back with them, byte for byte.
TEST(UnixDates, ChineseJapaneseAndKoreanForms) {
    // clang-format off
    ExpectLines({
        {"month, day, year", "-rw-r--r-- 1 o g 1234 4\xe6\x9c\x88 18\xe6\x97\xa5 2003\xe5\xb9\xb4 x",
         {{"x", SYS_TYPE_FILE, 1234, "4\xe6\x9c\x88 18\xe6\x97\xa5 2003\xe5\xb9\xb4"}}},
        {"Korean month, day, time", "-rw-r--r-- 1 o g 1234 8\xec\x9b\x94 17 08:52 x",
         {{"x", SYS_TYPE_FILE, 1234, "8\xec\x9b\x94 17 08:52"}}},
        {"Korean year, month, day", "-rw-r--r-- 1 o g 1234 2005\xeb\x85\x84 1\xec\x9b\x94 6\xec\x9d\xbc x",
         {{"x", SYS_TYPE_FILE, 1234, "2005\xeb\x85\x84 1\xec\x9b\x94 6\xec\x9d\xbc"}}},
        {"Japanese month, time", "-rw-r--r-- 1 o g 1234 3\xe6\x9c\x88 20 10:00 \xe8\xb3\x87\xe6\x96\x99",
         {{"\xe8\xb3\x87\xe6\x96\x99", SYS_TYPE_FILE, 1234, "3\xe6\x9c\x88 20 10:00"}}},
        {"month without its sign", "-rw-r--r-- 1 o g 1234 4 18\xe6\x97\xa5 2003\xe5\xb9\xb4 x", {}},
    });
    // clang-format on
}

}  // namespace

namespace {

// The other date forms are read on Unix lines only: other hosts' lines
// handed to the Unix parser gave entries named by whatever followed a date
// found in their columns.
TEST(UnixDates, OtherFormsOnlyOnLinesWithAModeField) {
    // clang-format off
    ExpectLines({
        {"VMS", "BUILD.COM;4                2  12-JAN-1995 10:11:12  [SMITH]  (RWED,RWED,RE,)", {}},
        {"MVS data set", "WORK01 3390   1995/01/12  1   15  FB      80 27920  PO  USER.SOURCE", {}},
        {"MVS member", "PROG1     01.02 1995/01/12 1995/02/03 10:30    40    38     0 USER1", {}},
        {"VM", "PROFILE  EXEC     A1 V         72         25          1 1995-01-12 10:30:00 MAINT", {}},
        {"Tandem", "LOGIN                  101      1234 12-Jan-95 10:11:12 100,255 \"NUNU\"", {}},
        {"a mode field after an inode number", "  812 -rw-r--r--  1 o g 1234 2024-01-15 10:30 notes.txt",
         {{"notes.txt", SYS_TYPE_FILE, 1234, "2024-01-15 10:30"}}},
    });
    // clang-format on
}

// An owner named like a month word, with a group that is a number, is no
// date: the date stands after the size.
TEST(UnixDates, OwnerNamedLikeAMonthIsNoDate) {
    // clang-format off
    ExpectLines({
        {"ISO date after the size", "-rw-r--r-- 1 mai 12 4096 2024-01-15 10:30 notes",
         {{"notes", SYS_TYPE_FILE, 4096, "2024-01-15 10:30"}}},
        {"German date after the size", "-rw-r--r-- 1 mai 12 4096 mai 13 10:30 notes",
         {{"notes", SYS_TYPE_FILE, 4096, "mai 13 10:30"}}},
        {"no owner or group (ls -go)", "-rw-r--r-- 1 4096 2024-01-15 10:30 notes",
         {{"notes", SYS_TYPE_FILE, 4096, "2024-01-15 10:30"}}},
        {"a size of ls -h", "-rw-r--r-- 1 o g 4.0K 2024-01-15 10:30 notes",
         {{"notes", SYS_TYPE_FILE, kNone, "2024-01-15 10:30"}}},
    });
    // clang-format on
}

// ls pads a year-first date without a time to the width of one with a
// time: the name begins after the blanks, not with one of them.
TEST(UnixDates, NameAfterThePaddingOfAYearFirstDate) {
    // clang-format off
    ExpectLines({
        {"iso style, an old file", "-rw-r--r-- 1 o g 4096 2023-01-15  notes",
         {{"notes", SYS_TYPE_FILE, 4096, "2023-01-15"}}},
        {"dots", "-rw-r--r-- 1 o g 4096 2004.07.15   notes", {{"notes", SYS_TYPE_FILE, 4096, "2004.07.15"}}},
        {"with a time one character stays the separator", "-rw-r--r-- 1 o g 1 2024-01-15 10:30  two",
         {{" two", SYS_TYPE_FILE, 1, "2024-01-15 10:30"}}},
    });
    // clang-format on
}

}  // namespace
