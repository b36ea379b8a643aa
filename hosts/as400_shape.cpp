// The shape of an AS/400 listing line: the owner, the size, date and time
// of an object (none for a member), the object type beginning with '*' and
// the name. The parser reads the name by column, so the object type must
// stand at the column where the parser looks for it: a line whose words
// are spaced otherwise would pass here and give an empty or cut name.
//
//   OWNER1        36864 01/12/95 10:30:00   *FILE      PAYROLL
//   OWNER1                                  *MEM       PAYROLL.JAN
#include "hosts/line_shapes.h"
#include "hosts/shape_scan.h"

namespace {

constexpr size_t kObjectTypeCol = 40;  // as400.cpp's marker column

bool IsObjectType(const SysLine &word) {
    if (word.Length() < 2 || *word.begin != '*') return false;
    for (const char *p = word.begin + 1; p < word.end; ++p) {
        if (!SysIsUpper(static_cast<unsigned char>(*p))) return false;
    }
    return true;
}

bool IsAs400Date(const SysLine &word) {
    static const SysDateOrder kOrders[] = {SysDateOrder::MonthDayYear, SysDateOrder::DayMonthYear,
                                           SysDateOrder::YearMonthDay};
    for (SysDateOrder order : kOrders) {
        for (const char *sep = "/.-"; *sep; ++sep) {
            if (SysShapeIsNumericDate(word, order, *sep, false)) return true;
        }
    }
    return false;
}

}  // namespace

SysShape SysAs400LineShape(const char *line, const char *end) {
    SysWords words{line, end};
    if (SysCharAt(line, end) == ' ' || words.Next().Length() == 0) return SysShape::No;
    SysLine word = words.Next();
    if (SysShapeIsDigits(word)) {
        if (!IsAs400Date(words.Next()) || !SysShapeIsClock(words.Next(), true)) return SysShape::No;
        word = words.Next();
    }
    bool inColumn = static_cast<size_t>(word.begin - line) == kObjectTypeCol;
    return inColumn && IsObjectType(word) && words.Rest().Length() > 0 ? SysShape::Entry : SysShape::No;
}
