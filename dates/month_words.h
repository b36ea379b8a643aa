// Month words as listings write them: the English abbreviations of ls and
// of most hosts, and the abbreviations and names that ls writes under the
// locales of German, French, Spanish, Italian, Dutch, Swedish, Danish,
// Norwegian, Portuguese, Hungarian and (in UTF-8) Russian. Letters are
// compared without regard to case; accented letters may come in UTF-8 or
// in Windows-1252.
#pragma once

#include "store/text.h"

namespace zrsys {

// Whether the English month names written in full count ("June"). They do
// in a date text already found; a search of a line refuses them, as the
// month date of ls -l refuses them.
enum class SysEnglishNames : bool { Abbreviated, AlsoFull };

struct SysMonthWord {
    int month;        // 1..12, 0 when p holds no month word
    const char *end;  // past the word and the '.' that may follow it
};

// The month word whose letters begin at p. All its letters are read: the
// letters of "January" name no month, nor does "Jan" in "Janx".
SysMonthWord SysMonthWordAt(const char *p, const char *end, SysEnglishNames english);

// The unit signs of the Chinese, Japanese and Korean date forms, in UTF-8.
enum class SysDateUnit { None, Year, Month, Day };
// The unit sign at p and its end (p itself when none stands there).
SysDateUnit SysDateUnitAt(const char *p, const char *end, const char **unitEnd);

}  // namespace zrsys
