// The three MVS listing forms, each read by a first-entry parser that learns
// the columns from the listing's first entry line and a rest parser that
// reads every further line at those columns. No form stores a size or a
// date; the line reader (mvs_facts.cpp) reads the dates the lines show.
#pragma once

#include "store/store.h"

// A data-set name prefix listed on an IBM server: data-set attributes with
// the data-set name last, and migrated data sets. Stores the code column
// (the name column minus 4) as attrCol and the name column as nameCol;
// where no code stands there the word before the name is the code.
const char *SysMvsDataSetFirstEntry(SysList &list, const char *text, const char *end, SysColumns *columns);
int SysMvsDataSetRestEntries(SysList &list, const char *pos, const char *end, int codeCol, int nameCol);

// A partitioned data set listed on an IBM server: one member per line, its
// name first. Stores nameCol 0.
const char *SysMvsMemberFirstEntry(SysList &list, const char *text, const char *end, SysColumns *columns);
int SysMvsMemberRestEntries(SysList &list, const char *pos, const char *end, int nameCol);

// An Interlink server: the data-set name first, then a volume word and the
// organisation code. A directory path that ends with '.' is a prefix that
// every data-set name begins with; the names are given without it. Stores
// the code column as attrCol and the name offset as nameCol.
const char *SysMvsInterlinkFirstEntry(SysList &list, const char *dirPath, const char *text, const char *end,
                                      SysColumns *columns);
int SysMvsInterlinkRestEntries(SysList &list, const char *pos, const char *end, int codeCol, int nameCol);
