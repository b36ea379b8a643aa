#include "time_text.h"

#include <string>

#include "output.h"

namespace {

// Fields past the widths that listings give (a year before 0 or after
// 9999, a month of three digits) take the library's own formatting, so
// every time reads as to_string gives it.
bool CommonWidths(const zrftpsn::Timestamp &t) {
    return t.year >= 0 && t.year <= 9999 && t.month <= 99 && t.day <= 99 && t.hour <= 99 && t.minute <= 99 &&
           t.second <= 99;
}

int FractionDigits(const zrftpsn::Timestamp &t) { return t.fraction_digits < 9 ? t.fraction_digits : 9; }

// value in `width` decimal digits, zero-padded on the left; gives the end.
char *PutDigits(char *at, unsigned value, int width) {
    for (int k = width - 1; k >= 0; --k) {
        at[k] = static_cast<char>('0' + value % 10);
        value /= 10;
    }
    return at + width;
}

}  // namespace

std::size_t TimeTextLength(const zrftpsn::Timestamp &t) {
    if (!CommonWidths(t)) return zrftpsn::to_string(t).size();
    std::size_t length = 10;  // YYYY-MM-DD
    if (t.precision == zrftpsn::TimePrecision::Day) return length;
    length += 6;  // THH:MM
    if (t.precision == zrftpsn::TimePrecision::Second) {
        length += 3;  // :SS
        if (t.fraction_digits > 0) length += 1 + static_cast<std::size_t>(FractionDigits(t));
    }
    return length + (t.utc ? 1 : 0);
}

char *PutTimeText(char *at, const zrftpsn::Timestamp &t) {
    if (!CommonWidths(t)) return Put(at, zrftpsn::to_string(t));
    at = PutDigits(at, static_cast<unsigned>(t.year), 4);
    *at++ = '-';
    at = PutDigits(at, t.month, 2);
    *at++ = '-';
    at = PutDigits(at, t.day, 2);
    // ISO 8601 gives a zone to times of day only.
    if (t.precision == zrftpsn::TimePrecision::Day) return at;
    *at++ = 'T';
    at = PutDigits(at, t.hour, 2);
    *at++ = ':';
    at = PutDigits(at, t.minute, 2);
    if (t.precision == zrftpsn::TimePrecision::Second) {
        *at++ = ':';
        at = PutDigits(at, t.second, 2);
        if (t.fraction_digits > 0) {
            // The fraction's digits as listed: nanoseconds cut to their number.
            *at++ = '.';
            char fraction[9];
            PutDigits(fraction, t.nanosecond % 1000000000u, 9);
            for (int k = 0; k < FractionDigits(t); ++k) *at++ = fraction[k];
        }
    }
    if (t.utc) *at++ = 'Z';
    return at;
}
