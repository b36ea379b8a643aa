// A listing and its entries: the record by which a host parser hands an
// entry over, and adding, finding, deleting and freeing them. A listing
// here has no handle and takes no lock; the handle table (handles.h) is
// the layer above that gives the C interface its ints.
#pragma once

#include <stddef.h>
#include <stdint.h>

#include "store/arena.h"
#include "store/entry.h"
#include "store/facts.h"
#include "store/line_facts.h"
#include "store/text.h"
#include "zrftpsn.h"

namespace zrsys {

// One parsed entry as a parser hands it to SysEntryAdd. Every text is a
// pointer and a length into the parser's own memory (usually the listing
// text itself); SysEntryAdd copies them whole, so nothing is cut here.
struct SysNewEntry {
    const char *raw = nullptr;  // the raw listing line, not terminated
    size_t rawLen = 0;
    uint16_t type = SYS_TYPE_UNKNOWN;
    const char *date = nullptr;  // date text as listed, not terminated
    size_t dateLen = 0;
    uint64_t size = 0;           // size as read; SYS_SIZE_NONE if unreadable
    const char *name = nullptr;  // the entry's name, not terminated
    size_t nameLen = 0;
    // A line after the raw line where the entry's columns continue (a VMS
    // name too long for its column); kept for the entry's line reader and
    // never copied out to the C interface. Empty for none.
    const char *more = nullptr;
    size_t moreLen = 0;
    // What the line shows beyond the entry, where the parser read it: its
    // runs lie inside raw or more. A listing that keeps facts stores them
    // as offsets into its copy of those texts; others ignore them.
    const SysLineFacts *facts = nullptr;
};

// The size stored where a host's size field is not a number, and the value
// at which larger sizes saturate. The 32-bit size field reads 4294967295.
constexpr uint64_t SYS_SIZE_NONE = UINT64_MAX;

struct SysNameIndex;

// One listing. Its entries, the arena they live in and the name index
// (made on the first lookup) belong to it and go with it when it is freed.
struct SysList {
    int handle;  // the handle table's, 0 for a listing that has none
    SysEntry *first;
    SysEntry *current;
    SysEntry *last;
    size_t entries;    // entries linked now
    size_t ownBlocks;  // of them, entries in a heap block of their own
    size_t refused;    // entries not stored: memory refused, or a text too long to keep
    SysArena arena;
    SysNameIndex *index;  // nullptr until a lookup needs it
    // Each entry keeps what its line shows (SysEntryFacts): the C++
    // interface's listings, which give every entry whole. Facts a parser
    // does not hand over are read at add time by factsReader (the line
    // reader of the listing's host) against factsContext.
    bool keepsFacts;
    SysLineReader factsReader;
    SysLineContext factsContext;
    // Told of every entry stored, with the raw text its parser handed
    // over: the C++ interface counts the lines of the text it parses as
    // their entries come (ident/shapes.h). nullptr: no one is told.
    // lineEnd is where the raw text's line ends when the parser said so
    // (lineRead), else nullptr.
    void (*entryStored)(void *to, const char *raw, size_t rawLen, const char *lineEnd);
    void *entryStoredTo;
    // The line a parser reads now, where it tells: [begin, end) holds no
    // line end and its line ends at end. Each parse starts with none.
    SysLine lineRead;
    // The text being parsed into the listing (SysListReading), or nullptr.
    const char *text, *textEnd;
    size_t cutBefore;  // what the arena had cut when that parse began
};

// Whether the listing keeps facts and reads the lines of parsers that hand
// none with reader: a parser may hand its own only to its own reader's
// listings, as another host that borrows the parser reads lines its way.
inline bool SysListReadsBy(const SysList &list, SysLineReader reader) {
    return list.keepsFacts && list.factsReader == reader;
}

// A fresh, empty listing without a handle, or nullptr when the memory
// cannot be had; give it back with SysListFree, which frees its entries.
SysList *SysListNew();
void SysListFree(SysList *list);

// While one lives, the listing's last chunks are sized by how much of the
// text being parsed into it is left.
class SysListReading {
public:
    SysListReading(SysList &list, const char *text, size_t len);
    ~SysListReading();
    SysListReading(const SysListReading &) = delete;
    SysListReading &operator=(const SysListReading &) = delete;

private:
    SysList &list_;
    const char *text_, *textEnd_;
    size_t cutBefore_;
};
// About how many bytes the listing's arena will yet be asked for while the
// text being read into it is parsed, when the entry about to be added
// (rawLen characters at raw) lies in that text and needs bytes: the text
// after it at the rate of arena bytes per character so far. 0 when unknown.
size_t SysArenaBytesExpected(const SysList &list, const char *raw, size_t rawLen, size_t bytes);

// Stores the entry at the end of the listing; 0 (nothing stored, and the
// listing counts it refused) when the memory cannot be had or a text is
// too long for its length field.
int SysEntryAdd(SysList &list, const SysNewEntry &entry);
// Adds the entry that one listing line gives, the whole line as its raw
// text: the form in which nearly every parser hands an entry over. name and
// date are runs of text, usually within the line; an empty run stands for
// none. facts (SysNewEntry::facts) are what the parser read of the line,
// or nullptr for the listing's line reader to read them. The same as
// SysEntryAdd of that entry, with a shorter way for the usual line.
int SysEntryAddLine(SysList &list, const SysLine &line, uint16_t type, const SysLine &name,
                    const SysLine &date = SysLine(), uint64_t size = 0, const SysLineFacts *facts = nullptr);
// The facts the entry keeps; false (facts untouched) where it keeps none.
bool SysEntryFacts(const SysEntry &entry, SysLineFacts &facts);
bool SysEntryFacts(const SysEntry &entry, SysKeptFacts &facts);
// Lookups take linksByOwnName from their caller: true compares a link's
// own name (SysOwnNameLen) in place of its whole "name -> target", as the
// C++ interface's listings do, whose entries carry the two apart; the C
// interface finds links as it lists them. One listing is always looked up
// one way.
// Makes the listing's name index if it has none; false without memory for
// it (lookups then walk the listing).
bool SysListMakeIndex(SysList &list, bool linksByOwnName = false);
// The first entry in listing order whose name (as SysKeyLen counts it) is
// exactly these nameLen characters (case counts), or nullptr. The
// listing's name index is made on its first lookup; without memory for it
// the listing is walked.
SysEntry *SysEntryLookup(SysList &list, const char *name, size_t nameLen, bool linksByOwnName = false);
// The same without making the index: through it where the listing has one,
// else by walking the listing. It changes nothing, so readers of one
// listing may call it at once.
const SysEntry *SysEntryLookupAsIs(const SysList &list, const char *name, size_t nameLen, bool linksByOwnName = false);
// Unlinks one entry, which is gone from then on; the entry after it becomes
// the cursor. Its memory goes back now or with the listing's.
void SysEntryDelete(SysList &list, SysEntry *entry);
// Gives the listing's last entry the continuation line [more, more +
// moreLen) (SysNewEntry::more), which a parser meets only after the entry
// is stored: the entry is stored anew with it, in the same place of the
// listing and its index, the cursor kept. 0, the entry as it was, when
// the memory cannot be had.
int SysEntryKeepMore(SysList &list, const char *more, size_t moreLen);

// The 32-bit size field's value for a stored size.
inline uint32_t SysSize32(uint64_t size) { return size > UINT32_MAX ? UINT32_MAX : static_cast<uint32_t>(size); }

// Copies a stored entry out to the caller's record and 256-byte name buffer.
void SysEntryCopyOut(const SysEntry &entry, SysFileInfo *info, char *name);

// Adds one SYS_TYPE_UNKNOWN entry per non-empty line of a name list.
void SysNameListParse(SysList &list, const char *text, const char *end);

}  // namespace zrsys
