// The shapes of MVS listings. IBM data sets: the volume, unit, the date last
// referred (or **NONE**), extents, tracks used, record format, record
// length, block size, the organisation code and the name; a migrated data
// set shows only its name. IBM members: the name and its ISPF statistics.
// Interlink: the data-set name, the volume and the organisation code. The
// IBM listings begin with their column titles.
//
//   Volume Unit    Referred Ext Used Recfm Lrecl BlkSz Dsorg Dsname
//   WORK01 3390   1995/01/12  1   15  FB      80 27920  PO  USER.SOURCE
//   WORK02 3390   **NONE**    1    9  U        0  6447  PO-E USER.LOADE
//   Migrated                                                USER.OLD
//    Name     VV.MM   Created       Changed      Size  Init   Mod   Id
//   PROG1     01.02 1995/01/12 1995/02/03 10:30    40    38     0 USER1
//   USER.SOURCE  WORK01  PO                                   (Interlink)
#include "hosts/line_shapes.h"
#include "hosts/shape_scan.h"

namespace {

bool IsNameWord(const SysLine &word, size_t longest) {
    if (word.Length() == 0 || word.Length() > longest) return false;
    for (const char *p = word.begin; p < word.end; ++p) {
        unsigned char c = static_cast<unsigned char>(*p);
        if (!SysIsUpper(c) && !SysIsDigit(c) && c != '$' && c != '#' && c != '@' && c != '-') return false;
    }
    return true;
}

// A data-set name: qualifiers of one to eight characters joined by '.'.
bool IsDataSetName(SysLine word) {
    if (word.Length() == 0 || word.Length() > 44) return false;
    while (word.begin < word.end) {
        const char *dot = SysFindChar(word.begin, word.end, '.');
        if (!IsNameWord({word.begin, dot}, 8)) return false;
        word.begin = dot < word.end ? dot + 1 : dot;
        if (dot < word.end && word.begin == word.end) return false;
    }
    return true;
}

bool IsOrganisation(const SysLine &word) {
    static const char *const kCodes[] = {"PO", "PO-E", "PS", "DA", "IS", "VS", "VSAM"};
    for (const char *code : kCodes) {
        if (SysShapeIs(word, code)) return true;
    }
    return false;
}

bool IsRecordFormat(const SysLine &word) {
    if (word.Length() == 0 || word.Length() > 4) return false;
    for (const char *p = word.begin; p < word.end; ++p) {
        if (!SysIsUpper(static_cast<unsigned char>(*p))) return false;
    }
    return true;
}

bool IsIbmDate(const SysLine &word) { return SysShapeIsNumericDate(word, SysDateOrder::YearMonthDay, '/', false); }

bool IsHeading(const char *line, const char *end) {
    SysWords words{line, end};
    SysLine first = words.Next();
    if (SysShapeIs(first, "Volume")) return SysShapeIs(words.Next(), "Unit");
    return SysShapeIs(first, "Name") && SysShapeIs(words.Next(), "VV.MM");
}

bool IsDataSetLine(SysWords words) {
    if (!IsNameWord(words.Next(), 6) || !SysShapeIsDigits(words.Next())) return false;
    SysLine referred = words.Next();
    if (!IsIbmDate(referred) && !SysShapeIs(referred, "**NONE**")) return false;
    if (!SysShapeIsDigits(words.Next()) || !SysShapeIsDigits(words.Next()) || !IsRecordFormat(words.Next()) ||
        !SysShapeIsDigits(words.Next()) || !SysShapeIsDigits(words.Next()) || !IsOrganisation(words.Next())) {
        return false;
    }
    return IsDataSetName(words.Next()) && words.AtEnd();
}

bool IsMigratedLine(SysWords words) {
    SysLine first = words.Next();
    return first.Length() >= 6 && SysRunStartsWithNoCase(first, "MIGRAT") && IsDataSetName(words.Next()) &&
           words.AtEnd();
}

// NAME VV.MM CREATED CHANGED TIME SIZE INIT MOD ID.
bool IsMemberLine(SysWords words) {
    if (!IsNameWord(words.Next(), 8)) return false;
    SysLine version = words.Next();
    const char *dot = SysFindChar(version.begin, version.end, '.');
    if (!SysShapeIsDigits({version.begin, dot}) || dot == version.end || !SysShapeIsDigits({dot + 1, version.end})) {
        return false;
    }
    if (!IsIbmDate(words.Next()) || !IsIbmDate(words.Next()) || !SysShapeIsClock(words.Next(), true)) return false;
    for (int number = 0; number < 3; ++number) {
        if (!SysShapeIsDigits(words.Next())) return false;
    }
    return IsNameWord(words.Next(), 8) && words.AtEnd();
}

}  // namespace

SysShape SysMvsLineShape(const char *line, const char *end) {
    if (IsHeading(line, end)) return SysShape::Extra;
    SysWords words{line, end};
    return IsDataSetLine(words) || IsMigratedLine(words) || IsMemberLine(words) ? SysShape::Entry : SysShape::No;
}

SysShape SysMvsInterlinkLineShape(const char *line, const char *end) {
    SysWords words{line, end};
    if (SysCharAt(line, end) == ' ' || !IsDataSetName(words.Next()) || !IsNameWord(words.Next(), 6)) {
        return SysShape::No;
    }
    return IsOrganisation(words.Next()) && words.AtEnd() ? SysShape::Entry : SysShape::No;
}
