/*
 * Judges whole words and lines by their form, for the hosts' shape tests. The scanning checks pass
 * only when the scan stops exactly at the word's end, so trailing characters reject a word whose
 * start fits.
 */
#include "hosts/shape_scan.h"

namespace zrsys {

// The first test refuses an empty word, which would otherwise pass because there is nothing to
// skip.
bool SysShapeIsDigits(const SysLine &word) {
    return word.begin < word.end && SysSkipDigits(word.begin, word.end) == word.end;
}

bool SysShapeIsSize(const SysLine &word, bool grouped) {
    if (SysShapeIsDigits(word)) return true;
    return grouped && SysParseGroupedNumber(word.begin, word.Length()).valid;
}

bool SysShapeIsClock(const SysLine &word, bool seconds) {
    int hour = 0, minute = 0, second = 0;
    const char *p = SysScanNumber(word.begin, word.end, 1, 2, &hour);
    if (!p || SysCharAt(p, word.end) != ':') return false;
    p = SysScanNumber(p + 1, word.end, 2, 2, &minute);
    // Seconds stay optional even where allowed; where they are not, "10:30:15" stops at the second
    // colon and fails the end test below.
    if (p && seconds && SysCharAt(p, word.end) == ':') p = SysScanNumber(p + 1, word.end, 2, 2, &second);
    // A failed scan leaves p null, which fails the end test; second may be 60, for a leap second.
    return p == word.end && hour < 24 && minute < 60 && second < 61;
}

bool SysShapeIsNumericDate(const SysLine &word, SysDateOrder order, char sep, bool fourDigitYear) {
    const char seps[2] = {sep, '\0'};
    SysDateFields f;
    const char *p = SysScanNumericDate(word.begin, word.end, order, seps, fourDigitYear, &f);
    // Days are not checked against the month, so 02-31-96 passes.
    return p == word.end && f.month >= 1 && f.month <= 12 && f.day >= 1 && f.day <= 31;
}

bool SysShapeIsDashedMonthDate(const SysLine &word) {
    SysDateFields f;
    return SysScanDashedMonthDate(word.begin, word.end, &f) == word.end;
}

bool SysShapeIsMonth(const SysLine &word) {
    static const char *const kMonths[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                          "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
    if (word.Length() != 3) return false;
    for (const char *month : kMonths) {
        if (SysRunIsNoCase(word, month)) return true;
    }
    return false;
}

bool SysShapeIs(const SysLine &word, const char *text) { return SysRunIsNoCase(word, text); }

bool SysShapeIsDotName(const SysLine &name) { return SysShapeIs(name, ".") || SysShapeIs(name, ".."); }

bool SysShapeIsTotal(const char *line, const char *end) {
    SysWords words{line, end};
    // The operands must run in this order, since each Next() moves words on; "total 2 x" fails at
    // AtEnd().
    return SysShapeIs(words.Next(), "total") && SysShapeIsDigits(words.Next()) && words.AtEnd();
}

bool SysShapeIsBlank(const char *line, const char *end) {
    for (const char *p = line; p < end; ++p) {
        if (!SysIsCSpace(static_cast<unsigned char>(*p))) return false;
    }
    // An empty line counts as blank.
    return true;
}

}  // namespace zrsys
