// What a VM/CMS line shows: the record format, the logical record length
// and the number of records (their product is the size in bytes), and the
// date and time of the last change, ISO or month first in older CMS.
// A minidisk's line shows neither.
//
//   MAINT191 DISK     A
//   PROFILE  EXEC     A1 V         72         25          1 1995-01-12 10:30:00 MAINT
//   README   TEXT     A1 F         80        112          3 10/04/05 15:28
#include "hosts/line_readers.h"

namespace {

uint64_t Product(uint64_t a, uint64_t b) {
    if (a != 0 && b > UINT64_MAX / a) return SYS_SIZE_NONE;
    return a * b;
}

}  // namespace

void SysVmReadLine(const SysEntry &entry, const SysLineContext &context, SysLineFacts &facts) {
    SysLine line = SysRawLine(entry);
    SysLine format = SysNthWord(line.begin, line.end, 3);
    if (format.Length() != 1 || (*format.begin != 'F' && *format.begin != 'V')) return;
    SysLine lrecl = SysNthWord(format.end, line.end, 0);
    SysLine records = SysNthWord(lrecl.end, line.end, 0);
    SysNumber length = SysParseNumber(lrecl.begin, lrecl.Length());
    SysNumber count = SysParseNumber(records.begin, records.Length());
    if (length.valid && count.valid) {
        uint64_t size = Product(length.value, count.value);
        if (size != SYS_SIZE_NONE) {
            facts.hasSize = true;
            facts.size = size;
        }
    }
    // After the count of blocks: the date and the time.
    SysLine date = SysNthWord(records.end, line.end, 1);
    SysLine clock = SysNthWord(date.end, line.end, 0);
    if (!SysFactsTime(date.begin, clock.end, context, facts)) SysFactsTime(date.begin, date.end, context, facts);
}
