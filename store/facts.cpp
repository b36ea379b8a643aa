// The packed form: 16 bits of flags, then in this order what they say is
// there: a size (unsigned LEB128), the time (40 bits: year 14, month 4,
// day 5, hour 5, minute 6, second 6; a date alone at midnight in 24 bits,
// its year, month and day; the precision and UTC in the flags),
// its fraction (nanoseconds in LEB128 and a byte of digits), the mode
// (LEB128), each run present as offset and length (LEB128; or one byte
// where the runs follow each other closely, as an ls line's permissions,
// owner and group do), and a type byte. A Unix line's facts take 12 bytes.
#include "store/facts.h"

#include <string.h>

namespace zrsys {

namespace {

enum : uint16_t {
    kHasSize = 1 << 0,
    kOwnSize = 1 << 1,  // a size of its own follows; else the stored one
    kHasTime = 1 << 2,
    kPrecisionShift = 3,  // two bits
    kUtc = 1 << 5,
    kFraction = 1 << 6,
    kHasMode = 1 << 7,
    kPermissions = 1 << 8,  // then owner, group, unique and rights, a bit each
    kHasType = 1 << 13,
    kNearRuns = 1 << 14,  // each run a byte: its distance from the one before, its length
};

// The precision bits' fourth value: a date alone, in three bytes (year,
// month and day), its clock at midnight.
constexpr unsigned kDateOnly = 3;
constexpr size_t kDateBytes = 3;

constexpr size_t kRuns = kSysRuns;

constexpr int kYearBits = 14;

unsigned char *PutNumber(unsigned char *out, uint64_t n) {
    while (n >= 0x80) {
        *out++ = static_cast<unsigned char>(n | 0x80);
        n >>= 7;
    }
    *out++ = static_cast<unsigned char>(n);
    return out;
}

uint64_t TakeNumber(const unsigned char *&in) {
    uint64_t n = 0;
    for (int shift = 0;; shift += 7) {
        unsigned char b = *in++;
        n |= uint64_t{b & 0x7fu} << shift;
        if (!(b & 0x80)) return n;
    }
}

bool Packable(const SysTimestamp &t) {
    return t.year >= 0 && t.year < (1 << kYearBits) && t.month < 16 && t.day < 32 && t.hour < 32 && t.minute < 64 &&
           t.second < 64;
}

uint64_t PackDate(const SysTimestamp &t) {
    uint64_t v = static_cast<uint64_t>(t.year);
    v = v << 4 | t.month;
    return v << 5 | t.day;
}

uint64_t PackTime(const SysTimestamp &t) {
    uint64_t v = PackDate(t);
    v = v << 5 | t.hour;
    v = v << 6 | t.minute;
    return v << 6 | t.second;
}

void UnpackDate(uint64_t v, SysTimestamp &t) {
    t.day = static_cast<uint8_t>(v & 31);
    t.month = static_cast<uint8_t>(v >> 5 & 15);
    t.year = static_cast<int32_t>(v >> 9);
}

void UnpackTime(uint64_t v, SysTimestamp &t) {
    t.second = static_cast<uint8_t>(v & 63);
    t.minute = static_cast<uint8_t>(v >> 6 & 63);
    t.hour = static_cast<uint8_t>(v >> 12 & 31);
    UnpackDate(v >> 17, t);
}

constexpr size_t kTimeBytes = 5;

unsigned char *PutBytes(unsigned char *out, uint64_t v, size_t bytes) {
    for (size_t i = 0; i < bytes; ++i) *out++ = static_cast<unsigned char>(v >> (8 * i));
    return out;
}

uint64_t TakeBytes(const unsigned char *&in, size_t bytes) {
    uint64_t v = 0;
    for (size_t i = 0; i < bytes; ++i) v |= uint64_t{in[i]} << (8 * i);
    in += bytes;
    return v;
}

}  // namespace

size_t SysFactsPack(const SysLineFacts &facts, const char *texts, size_t textsLen, uint64_t storedSize,
                    unsigned char *out) {
    uint16_t flags = 0;
    unsigned char *at = out + 2;
    if (facts.hasSize) {
        flags |= kHasSize;
        if (facts.size != storedSize) {
            flags |= kOwnSize;
            at = PutNumber(at, facts.size);
        }
    }
    if (facts.hasTime) {
        const SysTimestamp &t = facts.time;
        if (!Packable(t) || t.fractionDigits > 9) return 0;
        const bool dateOnly = t.precision == SysTimePrecision::Day && t.hour == 0 && t.minute == 0 && t.second == 0;
        const unsigned precision = dateOnly ? kDateOnly : static_cast<unsigned>(t.precision);
        flags |= kHasTime | static_cast<uint16_t>(precision << kPrecisionShift);
        if (t.utc) flags |= kUtc;
        at = dateOnly ? PutBytes(at, PackDate(t), kDateBytes) : PutBytes(at, PackTime(t), kTimeBytes);
        if (t.nanosecond != 0 || t.fractionDigits != 0) {
            flags |= kFraction;
            at = PutNumber(at, t.nanosecond);
            *at++ = t.fractionDigits;
        }
    }
    if (facts.hasMode) {
        flags |= kHasMode;
        at = PutNumber(at, facts.mode);
    }
    const SysRun *runs[kRuns] = {&facts.permissions, &facts.owner, &facts.group, &facts.unique, &facts.rights};
    const auto begin = reinterpret_cast<uintptr_t>(texts);
    size_t offsets[kRuns] = {};
    bool near = true;  // each run within 15 characters after the one before, none longer than 15
    for (size_t i = 0, end = 0; i < kRuns; ++i) {
        const SysRun &run = *runs[i];
        if (run.len == 0) continue;
        const auto from = reinterpret_cast<uintptr_t>(run.text);
        if (from < begin || from - begin > textsLen || run.len > textsLen - (from - begin)) return 0;
        flags |= static_cast<uint16_t>(kPermissions << i);
        offsets[i] = from - begin;
        near = near && offsets[i] >= end && offsets[i] - end < 16 && run.len < 16;
        end = offsets[i] + run.len;
    }
    if (near) flags |= kNearRuns;
    for (size_t i = 0, end = 0; i < kRuns; ++i) {
        if (runs[i]->len == 0) continue;
        if (near) {
            *at++ = static_cast<unsigned char>((offsets[i] - end) << 4 | runs[i]->len);
        } else {
            at = PutNumber(at, offsets[i]);
            at = PutNumber(at, runs[i]->len);
        }
        end = offsets[i] + runs[i]->len;
    }
    if (facts.type != 0) {
        if (facts.type > 0xff) return 0;
        flags |= kHasType;
        *at++ = static_cast<unsigned char>(facts.type);
    }
    memcpy(out, &flags, sizeof flags);
    return static_cast<size_t>(at - out);
}

void SysFactsRead(const unsigned char *in, const char *texts, uint64_t storedSize, SysKeptFacts &facts) {
    uint16_t flags;
    memcpy(&flags, in, sizeof flags);
    in += 2;
    facts.hasSize = (flags & kHasSize) != 0;
    facts.size = (flags & kOwnSize) ? TakeNumber(in) : facts.hasSize ? storedSize : 0;
    facts.hasTime = (flags & kHasTime) != 0;
    if (facts.hasTime) {
        SysTimestamp &t = facts.time;
        const unsigned precision = flags >> kPrecisionShift & 3;
        if (precision == kDateOnly) {
            UnpackDate(TakeBytes(in, kDateBytes), t);
            t.hour = t.minute = t.second = 0;
            t.precision = SysTimePrecision::Day;
        } else {
            UnpackTime(TakeBytes(in, kTimeBytes), t);
            t.precision = static_cast<SysTimePrecision>(precision);
        }
        t.utc = (flags & kUtc) != 0;
        t.nanosecond = 0;
        t.fractionDigits = 0;
        if (flags & kFraction) {
            t.nanosecond = static_cast<uint32_t>(TakeNumber(in));
            t.fractionDigits = *in++;
        }
    }
    facts.hasMode = (flags & kHasMode) != 0;
    facts.mode = facts.hasMode ? static_cast<uint32_t>(TakeNumber(in)) : 0;
    for (size_t i = 0, end = 0; i < kRuns; ++i) {
        if (!(flags & (kPermissions << i))) {
            facts.runText[i] = nullptr;
            facts.runLen[i] = 0;
            continue;
        }
        size_t offset, len;
        if (flags & kNearRuns) {
            offset = end + (*in >> 4);
            len = *in++ & 15u;
        } else {
            offset = static_cast<size_t>(TakeNumber(in));
            len = static_cast<size_t>(TakeNumber(in));
        }
        facts.runText[i] = texts + offset;
        facts.runLen[i] = len;
        end = offset + len;
    }
    facts.type = (flags & kHasType) ? *in : 0;
}

void SysFactsUnpack(const unsigned char *in, const char *texts, uint64_t storedSize, SysLineFacts &facts) {
    SysKeptFacts kept;
    SysFactsRead(in, texts, storedSize, kept);
    facts.hasSize = kept.hasSize;
    facts.size = kept.size;
    facts.hasTime = kept.hasTime;
    if (kept.hasTime) facts.time = kept.time;
    facts.hasMode = kept.hasMode;
    facts.mode = kept.mode;
    SysRun *runs[kRuns] = {&facts.permissions, &facts.owner, &facts.group, &facts.unique, &facts.rights};
    for (size_t i = 0; i < kRuns; ++i) *runs[i] = {kept.runText[i], kept.runLen[i]};
    facts.type = kept.type;
}

SysKeptFacts SysKeptFactsOf(const SysLineFacts &facts) {
    SysKeptFacts kept;
    kept.hasSize = facts.hasSize;
    kept.size = facts.size;
    kept.hasTime = facts.hasTime;
    kept.time = facts.time;
    kept.hasMode = facts.hasMode;
    kept.mode = facts.mode;
    const SysRun *runs[kRuns] = {&facts.permissions, &facts.owner, &facts.group, &facts.unique, &facts.rights};
    for (size_t i = 0; i < kRuns; ++i) {
        kept.runText[i] = runs[i]->text;
        kept.runLen[i] = runs[i]->len;
    }
    kept.type = facts.type;
    return kept;
}

}  // namespace zrsys
