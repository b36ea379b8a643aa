// The listing store: open listings, their entries, and the record by which
// a host parser hands an entry over.
#pragma once

#include <stddef.h>
#include <stdint.h>

#include "store/text.h"
#include "zrftpsn.h"

// One parsed entry as a parser hands it to SysEntryAdd. Every text is a
// pointer and a length into the parser's own memory (usually the listing
// text itself); SysEntryAdd copies them whole, so nothing is cut here.
struct SysNewEntry {
    int list = 0;                 // listing to add to
    const char *raw = nullptr;    // the raw listing line, not terminated
    size_t rawLen = 0;
    uint16_t type = SYS_TYPE_UNKNOWN;
    const char *date = nullptr;   // date text as listed, not terminated
    size_t dateLen = 0;
    uint64_t size = 0;            // size as read; SYS_SIZE_NONE if unreadable
    const char *name = nullptr;   // the entry's name, not terminated
    size_t nameLen = 0;
};

// The size stored where a host's size field is not a number, and the value
// at which larger sizes saturate. The 32-bit size field reads 4294967295.
constexpr uint64_t SYS_SIZE_NONE = UINT64_MAX;

// Columns that a host's first-entry parser learns from a listing's first
// entry line and hands to the same host's rest-of-listing parser. Offsets
// count from the first character of a line.
struct SysColumns {
    int32_t attrCol = 0;
    int32_t sizeCol = 0;
    int32_t nameCol = 0;
    int32_t dateCol = 0;
};

// One stored entry: a single heap block holding the record and its texts.
struct SysEntry {
    SysEntry *prev;
    SysEntry *next;
    uint64_t size;
    size_t nameLen;
    size_t rawLen;
    size_t dateLen;
    uint16_t type;
    char text[1];  // name, NUL, raw line, NUL, date, NUL
    const char *Name() const { return text; }
    const char *Raw() const { return text + nameLen + 1; }
    const char *Date() const { return text + nameLen + 1 + rawLen + 1; }
};

struct SysList {
    SysList *next;
    int handle;
    SysEntry *first;
    SysEntry *current;
    SysEntry *last;
};

int SysListCreate();
SysList *SysListFind(int list);
void SysListDestroy(int list);
int SysEntryAdd(const SysNewEntry &entry);
// Adds the entry that one listing line gives, the whole line as its raw
// text: the form in which nearly every parser hands an entry over. name and
// date are runs of text, usually within the line; an empty run stands for
// none.
int SysEntryAddLine(int list, const SysLine &line, uint16_t type, const SysLine &name,
                    const SysLine &date = SysLine(), uint64_t size = 0);
SysEntry *SysEntryLookup(int list, const char *name, size_t nameLen);
// Unlinks and frees one entry; the entry after it becomes the cursor.
void SysEntryDelete(SysList &list, SysEntry *entry);

// The 32-bit size field's value for a stored size.
inline uint32_t SysSize32(uint64_t size) {
    return size > UINT32_MAX ? UINT32_MAX : static_cast<uint32_t>(size);
}

// Copies a stored entry out to the caller's record and 256-byte name buffer.
void SysEntryCopyOut(const SysEntry &entry, SysFileInfo *info, char *name);

// Adds one SYS_TYPE_UNKNOWN entry per non-empty line of a name list.
void SysNameListParse(int list, const char *text, const char *end);
