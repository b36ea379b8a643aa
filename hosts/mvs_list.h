// The three MVS listing forms, each read by a first-entry parser that learns
// the columns from the listing's first entry line and a rest parser that
// reads every further line at those columns. No form stores a size or a
// date; the line reader (mvs_facts.cpp) reads the dates the lines show.
#pragma once

#include <stddef.h>
#include <stdint.h>

#include "store/store.h"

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
