// The dates of Unix long listings that the month date of the C locale does
// not cover: ISO and other year-first dates, month words of other
// languages, day-first orders, and the Chinese, Japanese and Korean forms
// (ls_dates.h lists them). The Unix parser looks for them only on a line
// where it finds no date of its own, so every line it read before reads
// as it did.
//
//   -rw-r--r--  1 owner group  1234 2024-01-15 10:30 notes.txt
//   -rw-r--r--  1 owner group  1234 2024-01-15 10:30:00.123456789 +0100 notes.txt
//   -rw-r--r--  1 owner group  1234 1999/10/12 17:12 notes.txt
//   -rw-r--r--  1 owner group  1234 2004.07.15 notes.txt
//   -rw-r--r--  1 owner group  1234 Mär 12 10:00 notes.txt
//   -rw-r--r--  1 owner group  1234 26. Juli 20:10 notes.txt
//   -rw-r--r--  1 owner group  1234 2. Okt. 2003 notes.txt
//   -rw-r--r--  1 owner group  1234 01-jun-99 notes.txt
//   -rw-r--r--  1 owner group  1234 4月 18日 2003年 notes.txt
//   -rw-r--r--  1 owner group  1234 2005년 1월 6일 notes.txt
#pragma once

namespace zrsys {

// The leftmost such date in [scan, end) that begins a word, is a possible
// date, follows a size word within [scan, end) (so an owner named like a
// month, "mai 12 4096 2024-01-15", is no date) and is followed by a space or
// tab and at least that character: [*dateBegin, *dateEnd). False when the
// line holds none; the pointers are then left as they were. The caller
// looks for these only on a line that begins with a Unix mode field.
bool SysFindOtherUnixDate(const char *scan, const char *end, const char **dateBegin, const char **dateEnd);

}  // namespace zrsys
