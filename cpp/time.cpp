// Times of the C++ interface written out in ISO 8601, the form scripts and
// people both read without knowing the host the listing came from.
#include <cstdio>

#include "zrftpsn.hpp"

namespace zrftpsn {

std::string to_string(const Timestamp &t) {
    // The largest year fills 11 characters; the rest fits well after it.
    char text[64];
    int n = std::snprintf(text, sizeof text, "%04ld-%02u-%02u", static_cast<long>(t.year), unsigned{t.month},
                          unsigned{t.day});
    std::string out(text, static_cast<size_t>(n));
    // ISO 8601 gives a zone to times of day only.
    if (t.precision == TimePrecision::Day) return out;
    n = std::snprintf(text, sizeof text, "T%02u:%02u", unsigned{t.hour}, unsigned{t.minute});
    out.append(text, static_cast<size_t>(n));
    if (t.precision == TimePrecision::Second) {
        n = std::snprintf(text, sizeof text, ":%02u", unsigned{t.second});
        out.append(text, static_cast<size_t>(n));
        if (t.fraction_digits > 0) {
            // The fraction's digits as listed: nanoseconds cut to their number.
            n = std::snprintf(text, sizeof text, "%09lu", static_cast<unsigned long>(t.nanosecond % 1000000000u));
            out += '.';
            out.append(text, t.fraction_digits < 9 ? t.fraction_digits : 9);
        }
    }
    if (t.utc) out += 'Z';
    return out;
}

}  // namespace zrftpsn
