#include "time_text.h"

namespace {

// value in `width` decimal digits, zero-padded on the left; gives the end.
char *PutDigits(char *at, unsigned value, int width) {
    for (int k = width - 1; k >= 0; --k) {
        at[k] = static_cast<char>('0' + value % 10);
        value /= 10;
    }
    return at + width;
}

}  // namespace

void AppendTimeText(std::string &out, const zrftpsn::Timestamp &t) {
    // Fields past the widths that listings give (a year before 0 or after
    // 9999, a month of three digits) take the library's own formatting, so
    // every time reads as to_string gives it.
    const bool common = t.year >= 0 && t.year <= 9999 && t.month <= 99 && t.day <= 99 && t.hour <= 99 &&
                        t.minute <= 99 && t.second <= 99;
    if (!common) {
        out += zrftpsn::to_string(t);
        return;
    }
    char text[40];  // "YYYY-MM-DDTHH:MM:SS.fffffffffZ" and room to spare
    char *at = PutDigits(text, static_cast<unsigned>(t.year), 4);
    *at++ = '-';
    at = PutDigits(at, t.month, 2);
    *at++ = '-';
    at = PutDigits(at, t.day, 2);
    // ISO 8601 gives a zone to times of day only.
    if (t.precision != zrftpsn::TimePrecision::Day) {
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
                for (int k = 0; k < t.fraction_digits && k < 9; ++k) *at++ = fraction[k];
            }
        }
        if (t.utc) *at++ = 'Z';
    }
    out.append(text, static_cast<std::size_t>(at - text));
}
