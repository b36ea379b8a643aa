/*
 * Turns entry types and unsigned numbers into text without building a string per call.
 */
#include "entry_text.h"

#include <charconv>
#include <string>

using zrftpsn::EntryType;

std::string_view TypeText(EntryType type) {
    // Static, because the returned views point into these strings after the call ends.
    static const std::string kDir = zrftpsn::to_string(EntryType::Dir), kFile = zrftpsn::to_string(EntryType::File),
                             kLink = zrftpsn::to_string(EntryType::Link), kDisk = zrftpsn::to_string(EntryType::Disk),
                             kUnknown = zrftpsn::to_string(EntryType::Unknown);
    switch (type) {
        case EntryType::Dir: return kDir;
        case EntryType::File: return kFile;
        case EntryType::Link: return kLink;
        case EntryType::Disk: return kDisk;
        default: return kUnknown;
    }
}

std::size_t DigitCount(std::uint64_t value) {
    // Zero counts as one digit; 1234567 becomes 123 after one pass, so 5 + 1 + 1 = 7.
    std::size_t digits = 1;
    for (; value >= 10000; value /= 10000) digits += 4;
    return digits + (value >= 10) + (value >= 100) + (value >= 1000);
}

// The largest 64-bit value has 20 digits, so this fits; no terminating null is written.
char *PutNumber(char *at, std::uint64_t value) { return std::to_chars(at, at + kNumberRoom, value).ptr; }
