// The Unicode character of each Windows-1252 byte, for texts that are not
// valid UTF-8: the tool's JSON escapes and the Python module's strings read
// server bytes the same way.
#pragma once

// Bytes 0x80..0x9F are the code page's own; the five it leaves undefined
// stand for the control characters of the same number. The rest of its upper
// half is Latin-1, whose bytes are their own code points.
inline char16_t Windows1252Char(unsigned char c) {
    static constexpr char16_t kHigh[32] = {
        0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 0x80
        0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 0x88
        0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 0x90
        0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 0x98
    };
    return c >= 0x80 && c < 0xA0 ? kHigh[c - 0x80] : c;
}
