// The pieces the shape tests of the hosts are made of: words of a line,
// numbers, clock times, numeric and month dates, each judged whole. A shape
// test is stricter than its host's parser, so each piece accepts only the
// forms that host's servers write.
#pragma once

#include "dates/date_scan.h"
#include "hosts/line_shape.h"
#include "store/text.h"

namespace zrsys {

// A run of one or more digits.
bool SysShapeIsDigits(const SysLine &word);
// A size as the listing writes it: digits, or where grouped allows it,
// digits grouped in threes by ',' or '.'.
bool SysShapeIsSize(const SysLine &word, bool grouped);
// HH:MM, or HH:MM:SS where seconds allows it (one-digit hours too).
bool SysShapeIsClock(const SysLine &word, bool seconds);
// Three numbers in that order, joined by sep: the year of two or four
// digits (four only with fourDigitYear).
bool SysShapeIsNumericDate(const SysLine &word, SysDateOrder order, char sep, bool fourDigitYear);
// DD-Mon-YY or DD-Mon-YYYY, the month in any case.
bool SysShapeIsDashedMonthDate(const SysLine &word);
// An English month abbreviation (Jan .. Dec) in any case.
bool SysShapeIsMonth(const SysLine &word);
// The word in any case.
bool SysShapeIs(const SysLine &word, const char *text);
// "." or "..": the directory's own line or its parent's, which the parsers
// of hosts that send them leave out.
bool SysShapeIsDotName(const SysLine &name);
// "total N": the block count Unix-style listings begin with.
bool SysShapeIsTotal(const char *line, const char *end);
// Whether [line, end) holds nothing but blanks.
bool SysShapeIsBlank(const char *line, const char *end);

}  // namespace zrsys
