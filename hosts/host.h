// What a host file gives its rows of the host table (frame/host_table.h):
// one record of its operations (SysHostOps), at the end of the file: a
// listing parser, a name-list parser, its path rules, its date reader, its
// line reader and its shape test. The generic handler (frame/dispatch.cpp),
// identification and the C++ layer call them through the row.
#pragma once

#include <string.h>

#include "dates/timestamp.h"
#include "hosts/line_shape.h"
#include "store/line_facts.h"
#include "store/store.h"
#include "zrftpsn.h"

namespace zrsys {

// What a host's first-entry parser learned from a listing's first entry
// line (hosts/pair.h): the host's own columns record, kept as bytes, since
// its keeper knows no host. Read back only by the parser that wrote it.
struct SysColumnsKept {
    void (*by)();  // that host's first-entry parser; nullptr: nothing kept
    unsigned char record[32];
};

// The listing text a parser reads, [text, end), and what it is read under:
// the id the client passed (a variant's row may share its base's parser),
// the listed directory ("" when not given; MVS reads its form from it),
// and where the columns learned from one text are kept for the texts
// parsed into the listing after it, so a reply handed over in pieces reads
// as the whole reply (the C++ interface's listings keep them; nullptr: the
// C interface's ZRSYSListAdd learns them anew from each text, as it always
// has).
struct SysListingText {
    SysId id;
    const char *text;
    const char *end;
    const char *dirPath;
    SysColumnsKept *kept = nullptr;
};

// Adds the entries a LIST reply gives to the listing.
using SysListingParser = void (*)(SysList &list, const SysListingText &in);
// Adds the entries an NLST reply [text, end) gives to the listing.
using SysNameListParser = void (*)(SysList &list, const char *text, const char *end);

// A host's path rules, one function per operation of the C interface; a
// null function answers 0 (and writes nothing). The room each output needs
// is the C header's (include/zrftpsn.h).
struct SysPathRules {
    int (*catTail)(char *path, const char *name);                    // ZRSYSCatTail
    int (*cutTail)(const char *path, char *out);                     // ZRSYSCutTail
    int (*clipName)(const char *path, char *out, unsigned pathLen);  // ZRSYSDirClipName
    int (*dirName)(const char *path, char *out, unsigned pathLen);   // ZRSYSDirName
    int (*isDirUp)(const char *name);                                // ZRSYSIsDirUp
    int (*isRoot)(const char *path);                                 // ZRSYSIsRoot
    int (*isWild)(const char *name);                                 // ZRSYSIsWild
    int isCase;                                                      // ZRSYSIsCase
};

// Small rules several hosts share.
inline int SysPathAsIs(const char *path, char *out, unsigned) {  // the path whole; 1
    strcpy(out, path);
    return 1;
}
inline int SysIsDotDot(const char *name) { return strcmp(name, "..") == 0; }
inline int SysAlwaysRoot(const char *) { return 1; }  // a host whose paths tell no level

// Everything a host (or a listing form, or a variant that reads its lines
// its own way) does, as its rows of the host table name it. A null member
// does nothing: no entries, every path operation 0, dates without a time,
// nothing beyond the entry, a shape not known.
struct SysHostOps {
    SysListingParser parse;
    SysNameListParser names;
    const SysPathRules *paths;
    SysTimestampReader readDate;
    SysLineReader readLine;  // what a stored line shows beyond the entry
    SysLineShape shape;      // whether a line is one of this host's
    // The shape of a line the parser made an entry of, where the host can
    // tell it with less work than shape: Extra exactly where shape gives
    // Extra for that line (a heading that the parser also makes an entry
    // of). nullptr: shape tests such a line too.
    SysLineShape entryShape = nullptr;
    // Whether a reply's first lines [text, end) leave open how they read,
    // which a later line decides: a reply handed over in pieces holds
    // them until that line (or its end) has come. nullptr: every line
    // reads as it comes.
    bool (*formOpen)(const char *text, const char *end) = nullptr;
};

}  // namespace zrsys
