// The listing store: open listings, their entries, and the record by which
// a host parser hands an entry over.
#pragma once

#include <stddef.h>
#include <stdint.h>

#include "store/arena.h"
#include "store/text.h"
#include "zrftpsn.h"

// One parsed entry as a parser hands it to SysEntryAdd. Every text is a
// pointer and a length into the parser's own memory (usually the listing
// text itself); SysEntryAdd copies them whole, so nothing is cut here.
struct SysNewEntry {
    int list = 0;               // listing to add to
    const char *raw = nullptr;  // the raw listing line, not terminated
    size_t rawLen = 0;
    uint16_t type = SYS_TYPE_UNKNOWN;
    const char *date = nullptr;  // date text as listed, not terminated
    size_t dateLen = 0;
    uint64_t size = 0;           // size as read; SYS_SIZE_NONE if unreadable
    const char *name = nullptr;  // the entry's name, not terminated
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

// One stored entry: a record and its texts in one block, cut from its
// listing's arena (or a heap block of its own for a long one). The texts
// lie after the record as raw line, NUL, date, NUL; a name that is the end
// of the raw line is read there (the raw line's NUL ends it too), any other
// name follows the date with a NUL of its own (bit 0 of prevLink tells
// which). Name(), Raw() and Date() each point at exactly their length of
// text, followed by a NUL.
struct SysEntry {
    SysEntry *next;      // the next entry in listing order, or nullptr
    uintptr_t prevLink;  // the previous entry, and in its low bits how the entry is kept
    uint64_t size;
    uint32_t nameLen;
    uint32_t rawLen;
    uint32_t dateLen;
    uint16_t type;
    char text[1];
    const char *Raw() const { return text; }
    const char *Date() const { return text + rawLen + 1; }
    const char *Name() const { return (prevLink & 1) ? text + rawLen + 1 + dateLen + 1 : text + rawLen - nameLen; }
    // NOLINTNEXTLINE(performance-no-int-to-ptr): the link keeps a flag in its low bits
    SysEntry *Prev() const { return reinterpret_cast<SysEntry *>(prevLink & ~uintptr_t(7)); }
};

struct SysNameIndex;

// One open listing. Its entries, the arena they live in and the name index
// (made on the first lookup) belong to it and go with it at close.
struct SysList {
    int handle;
    SysEntry *first;
    SysEntry *current;
    SysEntry *last;
    size_t entries;    // entries linked now
    size_t ownBlocks;  // of them, entries in a heap block of their own
    SysArena arena;
    SysNameIndex *index;  // nullptr until a lookup needs it
};

// A fresh listing's handle: the lowest positive integer no open listing
// has; 0 when the listing cannot be had.
int SysListCreate();
// The open listing of that handle, or nullptr. Finding a listing and
// making or closing one cost the same however many are open, and may be
// done from several threads at once.
SysList *SysListFind(int list);
void SysListDestroy(int list);

// While one lives, the entries that the thread adds to that listing reach
// it without the handle table's lock: the parse of one listing text is one
// use of one listing, which the caller does not share between threads.
// Given the text being parsed, the store sizes the listing's last chunks
// by how much of the text is left.
class SysListInUse {
public:
    explicit SysListInUse(int list, const char *text = nullptr, size_t len = 0);
    ~SysListInUse();
    SysListInUse(const SysListInUse &) = delete;
    SysListInUse &operator=(const SysListInUse &) = delete;

    // What a thread is parsing: the listing, and the text when it is known
    // (with what its arena had cut before).
    struct Record {
        int handle;
        SysList *list;
        const char *text, *end;
        size_t cutBefore;
    };

private:
    Record outer_;
};
// The listing to add an entry to: the one in use on this thread, or the
// one the handle table gives.
SysList *SysListForAdding(int list);
// About how many bytes the listing's arena will yet be asked for while the
// text in use on this thread is parsed, when the entry about to be added
// (rawLen characters at raw) lies in that text and needs bytes: the text
// after it at the rate of arena bytes per character so far. 0 when unknown.
size_t SysArenaBytesExpected(const SysList &list, const char *raw, size_t rawLen, size_t bytes);

// Stores the entry at the end of its listing; 0 (and nothing stored) when
// the listing is not open or the memory cannot be had.
int SysEntryAdd(const SysNewEntry &entry);
// Adds the entry that one listing line gives, the whole line as its raw
// text: the form in which nearly every parser hands an entry over. name and
// date are runs of text, usually within the line; an empty run stands for
// none.
int SysEntryAddLine(int list, const SysLine &line, uint16_t type, const SysLine &name, const SysLine &date = SysLine(),
                    uint64_t size = 0);
// The first entry in listing order whose whole name is exactly these
// nameLen characters (case counts), or nullptr. The listing's name index is
// made on its first lookup; without memory for it the listing is walked.
SysEntry *SysEntryLookup(int list, const char *name, size_t nameLen);
SysEntry *SysEntryLookup(SysList &list, const char *name, size_t nameLen);
// Unlinks one entry, which is gone from then on; the entry after it becomes
// the cursor. Its memory goes back now or with the listing's.
void SysEntryDelete(SysList &list, SysEntry *entry);
// Gives back the memory of every entry of a listing being closed.
void SysEntriesFree(SysList &list);

// The 32-bit size field's value for a stored size.
inline uint32_t SysSize32(uint64_t size) { return size > UINT32_MAX ? UINT32_MAX : static_cast<uint32_t>(size); }

// Copies a stored entry out to the caller's record and 256-byte name buffer.
void SysEntryCopyOut(const SysEntry &entry, SysFileInfo *info, char *name);

// Adds one SYS_TYPE_UNKNOWN entry per non-empty line of a name list.
void SysNameListParse(int list, const char *text, const char *end);
