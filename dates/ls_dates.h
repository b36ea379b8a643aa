// The dates of ls long listings in every form the Unix parser finds: the
// month date of the C locale ("Jan 12 10:00", "Dec  3  1996"); ISO dates
// with a time ("2024-01-15 10:30", "2024-01-15 10:30:00.5 +0100") and other
// year-first numeric ones ("1999/10/12 17:12", "2004.07.15"); month words of
// other languages, month or day first ("mär 12 10:00", "26. Juli 20:10",
// "2. Okt. 2003", "01-jun-99"); and the Chinese, Japanese and Korean forms
// ("4月 18日 2003年", "8월 17 08:52", "2005년 1월 6일").
#pragma once

#include "dates/date_fields.h"
#include "dates/month_words.h"

namespace zrsys {

// Reads the date that begins at p; the end of its last part, or nullptr
// when no date begins there. The end is not checked: what follows the date
// is for the caller to judge.
const char *SysScanLsDate(const char *p, const char *end, SysEnglishNames english, SysDateFields *f);

// The month date of the C locale as ls writes it, and nothing else, filling
// f (the rest of it as SysDateFields() has it) as SysScanLsDate does: an
// English abbreviation in its usual letters, the day and a time of hours
// and minutes or a four-digit year, the whole of [p, end). False, f as it
// was, for any other text, which SysScanLsDate may still read: this is the
// shortcut for the lines of nearly every listing, without the month words'
// table and the other forms' tries.
bool SysReadPlainLsDate(const char *p, const char *end, SysDateFields *f);

// The time of a month date in the twelve columns ls writes it in ("Jan 12
// 10:00", "Dec  3  1996"; not "Feb  1  9:15"), a year-less one placed by
// the context's latestYear: what SysReadLsTimestamp gives for the text.
// False, *out as it was, for any other text, a 29 February, an impossible
// day and a context without latestYear: the whole reader decides those.
bool SysReadLsColumnsTime(const char *p, const char *end, const SysLineContext &context, SysTimestamp *out);

}  // namespace zrsys
