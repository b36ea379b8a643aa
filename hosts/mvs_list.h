// The three MVS listing forms, each read by a first-entry parser that learns
// the columns from the listing's first entry line and a rest parser that
// reads every further line at those columns, and the field reader of a
// data set's line that they share with mvs.cpp's line reader and shape
// test. They stand apart from mvs.cpp because the column rules of three
// forms (and of the PDSE's wider code) would bury the host's own file. No
// form stores a size or a date; the line reader reads the dates the lines
// show.
#pragma once

#include <stddef.h>
#include <stdint.h>

#include "store/store.h"
#include "store/text.h"

namespace zrsys {

// The words of one line of a data-set listing, as runs of it: a data set
// with its attributes shows ten (volume, unit, referred date, extents,
// tracks used, record format, record length, block size, organisation,
// name); other lines fewer. The name is the last word, the organisation
// the one before it.
struct SysMvsDataSetFields {
    static constexpr int kAttributeWords = 10;
    SysLine words[kAttributeWords + 1];
    int count = 0;  // words read, at most kAttributeWords + 1 (more than ten)
    SysLine Name() const { return count ? words[count - 1] : SysLine{nullptr, nullptr}; }
    SysLine Organisation() const { return count > 1 ? words[count - 2] : SysLine{nullptr, nullptr}; }
};
SysMvsDataSetFields SysMvsReadDataSetFields(const SysLine &line);
// Whether the line shows a data set's ten attribute words, each in its
// form (the referred date may be **NONE**, the record format ?).
bool SysMvsIsAttributeLine(const SysMvsDataSetFields &f);
// The type a whole organisation word gives (PO, PO-E and B a directory,
// PS, PS-E and A a file), or SYS_TYPE_UNKNOWN.
uint16_t SysMvsOrganisationType(const SysLine &word);

// A data-set name prefix listed on an IBM server: data-set attributes with
// the data-set name last, and migrated data sets. The columns are the
// organisation code's (the name column minus 4) and the name's; where no
// code stands there the word before the name is the code.
struct SysMvsDataSetColumns {
    int32_t codeCol = 0;
    int32_t nameCol = 0;
};
const char *SysMvsDataSetFirstEntry(SysList &list, const char *text, const char *end, SysMvsDataSetColumns *columns);
void SysMvsDataSetRestEntries(SysList &list, const char *pos, const char *end, const SysMvsDataSetColumns &columns);

// A partitioned data set listed on an IBM server: one member per line, its
// name first, so no column is learned and the record is empty.
struct SysMvsMemberColumns {};
const char *SysMvsMemberFirstEntry(SysList &list, const char *text, const char *end, SysMvsMemberColumns *columns);
void SysMvsMemberRestEntries(SysList &list, const char *pos, const char *end, const SysMvsMemberColumns &columns);

// An Interlink server: the data-set name first, then a volume word and the
// organisation code. A directory path that ends with '.' is a prefix that
// every data-set name begins with; the names are given without it. The
// columns are the code's and how many characters of the first word the
// prefix takes, which is known before any line (SysMvsInterlinkPrefix).
struct SysMvsInterlinkColumns {
    int32_t codeCol = 0;
    size_t prefixLen = 0;
};
// The record before any line: the prefix of the listed directory dirPath.
SysMvsInterlinkColumns SysMvsInterlinkPrefix(const char *dirPath);
const char *SysMvsInterlinkFirstEntry(SysList &list, const char *text, const char *end,
                                      SysMvsInterlinkColumns *columns);
void SysMvsInterlinkRestEntries(SysList &list, const char *pos, const char *end, const SysMvsInterlinkColumns &columns);

}  // namespace zrsys
