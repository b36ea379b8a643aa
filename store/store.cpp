// Listings and their entries: made and freed, entries added at the end,
// found by name, unlinked, and copied out to the client. Nothing here
// knows of handles.
#include "store.h"

#include <stdint.h>
#include <string.h>

#include <new>

#include "index.h"
#include "memory.h"

static_assert(alignof(SysEntry) <= 8, "entries are cut from the arena at 8-byte steps");

namespace {
// Bits of SysEntry::prevLink beside the previous entry's address.
constexpr uintptr_t kNameApart = 1;
constexpr uintptr_t kOwnBlock = 2;  // a heap block of its own, not the arena's
constexpr uintptr_t kMore = 4;      // a continuation line follows the other texts
constexpr uintptr_t kFlags = kNameApart | kOwnBlock | kMore;
// Entries from this size on (a line several times the usual length) take a
// block of their own: one that does not fit the rest of a chunk leaves that
// rest unused, which must stay small beside the entries a chunk holds. Such
// a block is freed as soon as its entry is deleted.
constexpr size_t kOwnBlockFrom = 512;
// Lengths fit their 32-bit fields, and an entry's size its size_t.
constexpr size_t kLongestText = SIZE_MAX / 4 < UINT32_MAX - 2 ? SIZE_MAX / 4 : UINT32_MAX - 2;

size_t MoreBytes(size_t moreLen) { return moreLen ? sizeof(uint32_t) + moreLen + 1 : 0; }

size_t EntryBytes(size_t rawLen, size_t nameLen, size_t dateLen, bool nameApart, size_t moreLen) {
    return offsetof(SysEntry, text) + rawLen + 1 + dateLen + 1 + (nameApart ? nameLen + 1 : 0) + MoreBytes(moreLen);
}

size_t EntryBytes(const SysEntry &e) {
    return EntryBytes(e.rawLen, e.nameLen, e.dateLen, e.prevLink & kNameApart, e.More().Length());
}

// flags: how the entry is kept (kFlags).
void Link(SysList &l, SysEntry *e, uintptr_t flags) {
    e->next = nullptr;
    e->prevLink = flags | reinterpret_cast<uintptr_t>(l.last);
    if (l.last) {
        l.last->next = e;
    } else {
        l.first = e;
        l.current = e;
    }
    l.last = e;
    ++l.entries;
}

void SetPrev(SysEntry *e, SysEntry *prev) { e->prevLink = (e->prevLink & kFlags) | reinterpret_cast<uintptr_t>(prev); }

void Put(char *at, const char *text, size_t len) {
    if (len) memcpy(at, text, len);
    at[len] = '\0';
}
}  // namespace

int SysEntryAdd(SysList &list, const SysNewEntry &entry) {
    SysList *l = &list;
    if (entry.rawLen > kLongestText || entry.nameLen > kLongestText || entry.dateLen > kLongestText ||
        entry.moreLen > kLongestText) {
        ++l->refused;
        return 0;
    }
    // A name that ends the raw line is read there; any other is kept apart.
    // Parsers mostly hand the name over as the end of the line itself.
    const char *rawEnd = entry.raw + entry.rawLen;
    bool nameInRaw =
        entry.nameLen == 0 ||
        (entry.nameLen <= entry.rawLen &&
         (entry.name + entry.nameLen == rawEnd || memcmp(rawEnd - entry.nameLen, entry.name, entry.nameLen) == 0));
    size_t bytes = EntryBytes(entry.rawLen, entry.nameLen, entry.dateLen, !nameInRaw, entry.moreLen);
    bool own = bytes >= kOwnBlockFrom;
    SysEntry *e;
    if (own) {
        e = static_cast<SysEntry *>(SysStoreAlloc(bytes));
    } else {
        e = static_cast<SysEntry *>(l->arena.Cut(bytes));
        if (!e) {
            size_t expected = SysArenaBytesExpected(*l, entry.raw, entry.rawLen, bytes);
            e = static_cast<SysEntry *>(l->arena.CutFromNewChunk(bytes, expected));
        }
    }
    if (!e) {
        ++l->refused;
        return 0;
    }
    e->size = entry.size;
    e->type = entry.type;
    e->nameLen = static_cast<uint32_t>(entry.nameLen);
    e->rawLen = static_cast<uint32_t>(entry.rawLen);
    e->dateLen = static_cast<uint32_t>(entry.dateLen);
    Put(e->text, entry.raw, entry.rawLen);
    Put(e->text + entry.rawLen + 1, entry.date, entry.dateLen);
    char *after = e->text + entry.rawLen + 1 + entry.dateLen + 1;
    if (!nameInRaw) {
        Put(after, entry.name, entry.nameLen);
        after += entry.nameLen + 1;
    }
    if (entry.moreLen) {
        uint32_t moreLen = static_cast<uint32_t>(entry.moreLen);
        memcpy(after, &moreLen, sizeof moreLen);
        Put(after + sizeof moreLen, entry.more, entry.moreLen);
    }
    Link(*l, e, (nameInRaw ? 0 : kNameApart) | (own ? kOwnBlock : 0) | (entry.moreLen ? kMore : 0));
    l->ownBlocks += own;
    if (l->index) SysIndexAdd(l->index, e, l->entries);
    return 1;
}

int SysEntryAddLine(SysList &list, const SysLine &line, uint16_t type, const SysLine &name, const SysLine &date,
                    uint64_t size) {
    SysNewEntry entry;
    entry.raw = line.begin;
    entry.rawLen = line.Length();
    entry.type = type;
    entry.date = date.begin;
    entry.dateLen = date.Length();
    entry.size = size;
    entry.name = name.begin;
    entry.nameLen = name.Length();
    return SysEntryAdd(list, entry);
}

namespace {
bool NameIs(bool linksByOwnName, const SysEntry &e, const char *name, size_t nameLen) {
    return SysKeyLen(linksByOwnName, e) == nameLen && memcmp(e.Name(), name, nameLen) == 0;
}
}  // namespace

const SysEntry *SysEntryLookupAsIs(const SysList &l, const char *name, size_t nameLen, bool linksByOwnName) {
    if (l.index) return SysIndexFind(*l.index, name, nameLen);
    for (const SysEntry *e = l.first; e; e = e->next) {
        if (NameIs(linksByOwnName, *e, name, nameLen)) return e;
    }
    return nullptr;
}

SysEntry *SysEntryLookup(SysList &l, const char *name, size_t nameLen, bool linksByOwnName) {
    // Without memory for the index, the listing is walked.
    SysListMakeIndex(l, linksByOwnName);
    return const_cast<SysEntry *>(SysEntryLookupAsIs(l, name, nameLen, linksByOwnName));
}

int SysEntryKeepMore(SysList &l, const char *more, size_t moreLen) {
    SysEntry *e = l.last;
    if (!e) return 0;
    SysNewEntry again;
    again.raw = e->Raw();
    again.rawLen = e->rawLen;
    again.type = e->type;
    again.date = e->Date();
    again.dateLen = e->dateLen;
    again.size = e->size;
    again.name = e->Name();
    again.nameLen = e->nameLen;
    again.more = more;
    again.moreLen = moreLen;
    // The copy is made behind the entry, from its texts, before it goes.
    SysEntry *cursor = l.current;
    if (!SysEntryAdd(l, again)) return 0;
    SysEntry *copy = l.last;
    SysEntryDelete(l, e);
    l.current = cursor == e ? copy : cursor;
    return 1;
}

void SysEntryDelete(SysList &l, SysEntry *e) {
    if (l.index) SysIndexRemove(*l.index, e);
    SysEntry *prev = e->Prev();
    if (e->next) SetPrev(e->next, prev);
    if (prev) prev->next = e->next;
    if (l.first == e) l.first = e->next;
    if (l.last == e) l.last = prev;
    l.current = e->next;
    --l.entries;
    if (e->prevLink & kOwnBlock) {
        --l.ownBlocks;
        SysStoreFree(e, EntryBytes(*e));
    }
}

// Only entries in blocks of their own need a visit, and most listings have
// none: walking a large listing's entries at close would bring every one of
// them back into the cache just to free its chunks. (A chain of their own
// would cost each a link of 8 bytes, which an entry with its name apart
// does not always have to spare within its texts and 48 bytes.)
static void FreeEntries(SysList &l) {
    for (SysEntry *e = l.first; e && l.ownBlocks > 0;) {
        SysEntry *next = e->next;
        if (e->prevLink & kOwnBlock) {
            --l.ownBlocks;
            SysStoreFree(e, EntryBytes(*e));
        }
        e = next;
    }
    l.arena.Release();
}

SysList *SysListNew() {
    auto *l = static_cast<SysList *>(SysStoreAlloc(sizeof(SysList)));
    if (l) new (l) SysList();
    return l;
}

void SysListFree(SysList *l) {
    if (!l) return;
    SysIndexDrop(l->index);
    FreeEntries(*l);
    SysStoreFree(l, sizeof *l);
}

SysListReading::SysListReading(SysList &list, const char *text, size_t len)
    : list_(list), text_(list.text), textEnd_(list.textEnd), cutBefore_(list.cutBefore) {
    list.text = text;
    list.textEnd = text ? text + len : nullptr;
    list.cutBefore = list.arena.bytesCut;
}

SysListReading::~SysListReading() {
    list_.text = text_;
    list_.textEnd = textEnd_;
    list_.cutBefore = cutBefore_;
}

size_t SysArenaBytesExpected(const SysList &list, const char *raw, size_t rawLen, size_t bytes) {
    auto at = reinterpret_cast<uintptr_t>(raw), text = reinterpret_cast<uintptr_t>(list.text);
    auto textEnd = reinterpret_cast<uintptr_t>(list.textEnd);
    // An entry made of text outside the listing text (one stored anew with
    // its continuation) tells nothing of the text left.
    if (!list.text || at < text || at > textEnd || rawLen > textEnd - at) return 0;
    // Bytes per character of the text so far, this entry included; the
    // lines of one listing are much alike.
    const char *after = raw + rawLen;
    double cut = static_cast<double>(list.arena.bytesCut - list.cutBefore + bytes);
    double rate = cut / static_cast<double>(after - list.text + 1);
    return bytes + static_cast<size_t>(rate * static_cast<double>(list.textEnd - after));
}

// Copies at most max characters and a zero.
static void CopyCut(char *dst, const char *src, size_t len, size_t max) {
    if (len > max) len = max;
    memcpy(dst, src, len);
    dst[len] = '\0';
}

void SysEntryCopyOut(const SysEntry &entry, SysFileInfo *info, char *name) {
    info->type = entry.type;
    CopyCut(info->date, entry.Date(), entry.dateLen, sizeof info->date - 1);
    info->size = SysSize32(entry.size);
    CopyCut(info->line, entry.Raw(), entry.rawLen, sizeof info->line - 1);
    CopyCut(name, entry.Name(), entry.nameLen, 255);
}

bool SysListMakeIndex(SysList &l, bool linksByOwnName) {
    return l.index || SysIndexBuild(l.index, l.first, l.entries, linksByOwnName);
}
