// The shape of a NetWare listing line: the type letter, the rights in
// brackets, the owner, the size, a month date and the name.
//
//   d [RWCEAFMS] SUPERVISOR                  512 Jan 15 10:30    PUBLIC
//   - [R----F--] a-longer-owner-name          77 Feb 02  1995    LOGIN.EXE
#include "hosts/line_shapes.h"
#include "hosts/shape_scan.h"

namespace {

bool IsRights(const SysLine &word) {
    if (word.Length() < 3 || *word.begin != '[' || word.end[-1] != ']') return false;
    for (const char *p = word.begin + 1; p < word.end - 1; ++p) {
        if (!SysIsUpper(static_cast<unsigned char>(*p)) && *p != '-') return false;
    }
    return true;
}

}  // namespace

SysShape SysNetWareLineShape(const char *line, const char *end) {
    SysWords words{line, end};
    SysLine type = words.Next();
    if (type.Length() != 1 || (*type.begin != 'd' && *type.begin != '-' && *type.begin != 'l')) return SysShape::No;
    if (!IsRights(words.Next()) || words.Next().Length() == 0 || !SysShapeIsDigits(words.Next()) ||
        !SysShapeIsMonth(words.Next()) || !SysShapeIsDigits(words.Next())) {
        return SysShape::No;
    }
    SysLine timeOrYear = words.Next();
    if (!SysShapeIsClock(timeOrYear, false) && !(timeOrYear.Length() == 4 && SysShapeIsDigits(timeOrYear))) {
        return SysShape::No;
    }
    return words.Rest().Length() > 0 ? SysShape::Entry : SysShape::No;
}
