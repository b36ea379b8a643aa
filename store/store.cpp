// Listings and their entries: made and freed, entries added at the end,
// found by name, unlinked, and copied out to the client. Nothing here
// knows of handles.
#include "store.h"

#include <stdint.h>
#include <string.h>

#include <new>

#include "facts.h"
#include "index.h"
#include "memory.h"

namespace zrsys {

static_assert(alignof(SysEntry) == 1, "entries are cut from the arena at any byte");

namespace {
// Entries from this size on (a line several times the usual length) take a
// block of their own: one that does not fit the rest of a chunk leaves that
// rest unused, which must stay small beside the entries a chunk holds. Such
// a block is freed as soon as its entry is deleted.
constexpr size_t kOwnBlockFrom = 512;
static_assert(kOwnBlockFrom <= UINT16_MAX, "an arena entry's lengths fit its record's 16 bits");
// Lengths fit their 32-bit fields, and an entry's size its size_t.
constexpr size_t kLongestText = SIZE_MAX / 4 < UINT32_MAX - 2 ? SIZE_MAX / 4 : UINT32_MAX - 2;
static_assert(SYS_TYPE_DISK <= UINT8_MAX, "every entry type fits the stored byte");

// Where the entry's raw text ends its line, as its parser told
// (lineRead), or nullptr. A raw text within the told line holds no line
// end either, whichever line the told one was.
const char *LineEndOf(const SysList &l, const SysNewEntry &entry) {
    const auto begin = reinterpret_cast<uintptr_t>(l.lineRead.begin), end = reinterpret_cast<uintptr_t>(l.lineRead.end);
    const auto raw = reinterpret_cast<uintptr_t>(entry.raw);
    return end != 0 && raw >= begin && raw <= end && entry.rawLen == end - raw ? l.lineRead.end : nullptr;
}

size_t MoreBytes(size_t moreLen) { return moreLen ? sizeof(uint32_t) + moreLen + 1 : 0; }

// The bytes of an entry's record and texts, facts aside.
size_t EntryBytes(size_t rawLen, size_t nameLen, size_t dateLen, uint8_t form, size_t moreLen) {
    return offsetof(SysEntry, text) + rawLen + 1 + SysEntry::DateBytes(rawLen, dateLen, form) +
           ((form & kSysEntryNameApart) ? nameLen + 1 : 0) + MoreBytes(moreLen);
}

// The bytes of a block of its own, as it was asked for: its long lengths,
// the entry and the room for its facts.
size_t OwnBlockBytes(const SysEntry &e) {
    return kSysLongLengthsBytes + EntryBytes(e.RawLen(), e.NameLen(), e.DateLen(), e.form, e.More().Length()) +
           ((e.form & kSysEntryFactsRoom) ? kSysFactsMostBytes : 0);
}

// An entry in a block of its own, its long lengths before it.
SysEntry *NewOwnBlock(size_t bytes, const SysNewEntry &entry) {
    auto *block = static_cast<char *>(SysStoreAlloc(kSysLongLengthsBytes + bytes));
    if (!block) return nullptr;
    new (block) SysLongLengths{static_cast<uint32_t>(entry.nameLen), static_cast<uint32_t>(entry.rawLen),
                               static_cast<uint32_t>(entry.dateLen)};
    return reinterpret_cast<SysEntry *>(block + kSysLongLengthsBytes);
}

void FreeOwnBlock(SysEntry *e) { SysStoreFree(reinterpret_cast<char *>(e) - kSysLongLengthsBytes, OwnBlockBytes(*e)); }

void Link(SysList &l, SysEntry *e) {
    e->next = nullptr;
    e->prev = l.last;
    if (l.last) {
        l.last->next = e;
    } else {
        l.first = e;
        l.current = e;
    }
    l.last = e;
    ++l.entries;
}

void Put(char *at, const char *text, size_t len) {
    if (len) memcpy(at, text, len);
    at[len] = '\0';
}

// Whether [p, p + len) lies inside [text, text + textLen), compared as
// addresses: the texts a parser hands over may come from anywhere.
bool Inside(const char *p, size_t len, const char *text, size_t textLen) {
    auto at = reinterpret_cast<uintptr_t>(p), begin = reinterpret_cast<uintptr_t>(text);
    return at >= begin && at - begin <= textLen && len <= textLen - (at - begin);
}

// Where the name and date lie: in the raw line wherever they can be read
// there, which spares their copies.
uint8_t FormOf(const SysNewEntry &entry) {
    const char *rawEnd = entry.raw + entry.rawLen;
    const size_t n = entry.nameLen;
    uint8_t form = 0;
    bool fits = n <= entry.rawLen;
    if (n == 0 || (fits && (entry.name + n == rawEnd || memcmp(rawEnd - n, entry.name, n) == 0))) {
        // read at the end, as most hosts' names are
    } else if (fits && (entry.name == entry.raw || memcmp(entry.raw, entry.name, n) == 0)) {
        form |= kSysEntryNameAtStart;
    } else {
        form |= kSysEntryNameApart;
    }
    if (entry.dateLen != 0 && Inside(entry.date, entry.dateLen, entry.raw, entry.rawLen)) form |= kSysEntryDateInRaw;
    if (entry.moreLen) form |= kSysEntryMore;
    return form;
}

// A run of the parser's texts as the same run of the stored copy; an empty
// run where it lies in neither (the facts are then not kept).
bool Rebase(SysRun &run, const SysNewEntry &entry, const SysEntry &e) {
    if (run.len == 0) return true;
    if (Inside(run.text, run.len, entry.raw, entry.rawLen)) {
        run.text = e.Raw() + (run.text - entry.raw);
        return true;
    }
    if (entry.moreLen && Inside(run.text, run.len, entry.more, entry.moreLen)) {
        run.text = e.More().begin + (run.text - entry.more);
        return true;
    }
    return false;
}

// Keeps with the stored entry what its line shows: the facts the parser
// handed over, else what the listing's line reader reads in the stored
// entry. The bytes they take, 0 for none.
size_t KeepFacts(const SysList &l, const SysNewEntry &entry, SysEntry &e, size_t textsLen) {
    auto *at = const_cast<unsigned char *>(e.Facts());
    // A run of the raw line lies as far into the parser's text as into the
    // stored copy: packed from there, the facts need no copy of their own.
    // Only a run elsewhere (the continuation line) has them copied and
    // moved onto the stored texts. The copy is made only then: a record
    // of facts is cleared whole where it is made, which costs the usual
    // entry as much as its packing.
    size_t bytes = entry.facts ? SysFactsPack(*entry.facts, entry.raw, entry.rawLen, e.size, at) : 0;
    if (bytes) {
        e.form |= kSysEntryFacts;
        return bytes;
    }
    SysLineFacts facts;
    if (entry.facts) {
        facts = *entry.facts;
        if (!Rebase(facts.permissions, entry, e) || !Rebase(facts.owner, entry, e) || !Rebase(facts.group, entry, e) ||
            !Rebase(facts.unique, entry, e)) {
            return 0;
        }
    } else if (l.factsReader) {
        // A parser that does not hand its facts over has its line read
        // here, once, as the entry is stored.
        l.factsReader(e, l.factsContext, facts);
    } else {
        return 0;
    }
    bytes = SysFactsPack(facts, e.text, textsLen, e.size, at);
    if (bytes) e.form |= kSysEntryFacts;
    return bytes;
}
// A block of size bytes where the chunk in use has no room for it: a heap
// block of its own (own), else the start of a new chunk.
SysEntry *NewBlock(SysList &l, const SysNewEntry &entry, size_t size, bool own) {
    if (own) return NewOwnBlock(size, entry);
    size_t expected = SysArenaBytesExpected(l, entry.raw, entry.rawLen, size);
    return static_cast<SysEntry *>(l.arena.CutFromNewChunk(size, expected));
}
}  // namespace

int SysEntryAdd(SysList &list, const SysNewEntry &entry) {
    SysList *l = &list;
    if (entry.rawLen > kLongestText || entry.nameLen > kLongestText || entry.dateLen > kLongestText ||
        entry.moreLen > kLongestText) {
        ++l->refused;
        return 0;
    }
    const uint8_t form = FormOf(entry);
    const size_t bytes = EntryBytes(entry.rawLen, entry.nameLen, entry.dateLen, form, entry.moreLen);
    // Room for the facts is taken whole and the rest given back once they
    // are packed.
    const size_t room = l->keepsFacts ? kSysFactsMostBytes : 0;
    const bool own = bytes + room >= kOwnBlockFrom;
    // Most entries fit the chunk in use; the others take their block apart.
    auto *e = static_cast<SysEntry *>(own ? nullptr : l->arena.Cut(bytes + room));
    if (!e) e = NewBlock(*l, entry, bytes + room, own);
    if (!e) {
        ++l->refused;
        return 0;
    }
    e->size = entry.size;
    e->type = static_cast<uint8_t>(entry.type);
    e->form = static_cast<uint8_t>(form | (own ? kSysEntryOwnBlock : 0) | (own && room ? kSysEntryFactsRoom : 0));
    if (!own) {
        // An arena entry is shorter than kOwnBlockFrom: its lengths fit.
        e->shortNameLen = static_cast<uint16_t>(entry.nameLen);
        e->shortRawLen = static_cast<uint16_t>(entry.rawLen);
        e->shortDateLen = static_cast<uint16_t>(entry.dateLen);
    }
    Put(e->text, entry.raw, entry.rawLen);
    char *after = e->text + entry.rawLen + 1;
    if (form & kSysEntryDateInRaw) {
        auto at = static_cast<size_t>(entry.date - entry.raw);
        if (SysEntry::DateAtBytes(entry.rawLen) == 2) {
            auto at16 = static_cast<uint16_t>(at);
            memcpy(after, &at16, sizeof at16);
        } else {
            auto at32 = static_cast<uint32_t>(at);
            memcpy(after, &at32, sizeof at32);
        }
        after += SysEntry::DateAtBytes(entry.rawLen);
    } else if (entry.dateLen) {
        Put(after, entry.date, entry.dateLen);
        after += entry.dateLen + 1;
    }
    if (form & kSysEntryNameApart) {
        Put(after, entry.name, entry.nameLen);
        after += entry.nameLen + 1;
    }
    if (entry.moreLen) {
        uint32_t moreLen = static_cast<uint32_t>(entry.moreLen);
        memcpy(after, &moreLen, sizeof moreLen);
        Put(after + sizeof moreLen, entry.more, entry.moreLen);
    }
    if (room) {
        size_t kept = KeepFacts(*l, entry, *e, bytes - offsetof(SysEntry, text));
        if (!own) l->arena.GiveBack(e, bytes + room, bytes + kept);
    }
    Link(*l, e);
    l->ownBlocks += own;
    if (l->index) SysIndexAdd(l->index, e, l->entries);
    if (l->entryStored) l->entryStored(l->entryStoredTo, entry.raw, entry.rawLen, LineEndOf(*l, entry));
    return 1;
}

int SysEntryAddLine(SysList &list, const SysLine &line, uint16_t type, const SysLine &name, const SysLine &date,
                    uint64_t size, const SysLineFacts *facts) {
    // Nearly every line of a listing being parsed for the C interface
    // (no facts, no index yet, no one to tell) stores its name where it
    // ends the line and its date as an offset into it, in a block the
    // chunk in use has room for: such an entry is written here directly,
    // as SysEntryAdd would write it, and any other goes there. The line's
    // copy comes last, so nothing waits on it.
    const size_t rawLen = line.Length(), nameLen = name.Length(), dateLen = date.Length();
    const bool nameAtEnd = nameLen == 0 || (name.end == line.end && nameLen <= rawLen);
    const bool dateInRaw = dateLen != 0 && Inside(date.begin, dateLen, line.begin, rawLen);
    const bool usual = !list.keepsFacts && !list.index && !list.entryStored && nameAtEnd && (dateInRaw || dateLen == 0);
    const size_t bytes = offsetof(SysEntry, text) + rawLen + 1 + (dateInRaw ? sizeof(uint16_t) : 0);
    auto *e = usual && bytes < kOwnBlockFrom ? static_cast<SysEntry *>(list.arena.Cut(bytes)) : nullptr;
    if (!e) {
        SysNewEntry entry;
        entry.raw = line.begin;
        entry.rawLen = rawLen;
        entry.type = type;
        entry.date = date.begin;
        entry.dateLen = dateLen;
        entry.size = size;
        entry.name = name.begin;
        entry.nameLen = nameLen;
        entry.facts = facts;
        return SysEntryAdd(list, entry);
    }
    e->size = size;
    e->type = static_cast<uint8_t>(type);
    e->form = dateInRaw ? kSysEntryDateInRaw : 0;
    e->shortNameLen = static_cast<uint16_t>(nameLen);
    e->shortRawLen = static_cast<uint16_t>(rawLen);
    e->shortDateLen = static_cast<uint16_t>(dateLen);
    e->text[rawLen] = '\0';
    if (dateInRaw) {
        auto at = static_cast<uint16_t>(date.begin - line.begin);
        memcpy(e->text + rawLen + 1, &at, sizeof at);
    }
    Link(list, e);
    if (rawLen) memcpy(e->text, line.begin, rawLen);
    return 1;
}

bool SysEntryFacts(const SysEntry &entry, SysLineFacts &facts) {
    if (!(entry.form & kSysEntryFacts)) return false;
    SysFactsUnpack(entry.Facts(), entry.text, entry.size, facts);
    return true;
}

bool SysEntryFacts(const SysEntry &entry, SysKeptFacts &facts) {
    if (!(entry.form & kSysEntryFacts)) return false;
    SysFactsRead(entry.Facts(), entry.text, entry.size, facts);
    return true;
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
    again.rawLen = e->RawLen();
    again.type = e->type;
    again.date = e->Date();
    again.dateLen = e->DateLen();
    again.size = e->size;
    again.name = e->Name();
    again.nameLen = e->NameLen();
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
    SysEntry *prev = e->prev;
    if (e->next) e->next->prev = prev;
    if (prev) prev->next = e->next;
    if (l.first == e) l.first = e->next;
    if (l.last == e) l.last = prev;
    l.current = e->next;
    --l.entries;
    if (e->form & kSysEntryOwnBlock) {
        --l.ownBlocks;
        FreeOwnBlock(e);
    }
}

// Only entries in blocks of their own need a visit, and most listings have
// none: walking a large listing's entries at close would bring every one of
// them back into the cache just to free its chunks. (A chain of their own
// would cost each a link of 8 bytes, which an entry with its name apart
// does not always have to spare within its texts and 32 bytes.)
static void FreeEntries(SysList &l) {
    for (SysEntry *e = l.first; e && l.ownBlocks > 0;) {
        SysEntry *next = e->next;
        if (e->form & kSysEntryOwnBlock) {
            --l.ownBlocks;
            FreeOwnBlock(e);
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
    list.lineRead = {nullptr, nullptr};
}

SysListReading::~SysListReading() {
    list_.text = text_;
    list_.textEnd = textEnd_;
    list_.cutBefore = cutBefore_;
    list_.lineRead = {nullptr, nullptr};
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
    CopyCut(info->date, entry.Date(), entry.DateLen(), sizeof info->date - 1);
    info->size = SysSize32(entry.size);
    CopyCut(info->line, entry.Raw(), entry.RawLen(), sizeof info->line - 1);
    CopyCut(name, entry.Name(), entry.NameLen(), 255);
}

bool SysListMakeIndex(SysList &l, bool linksByOwnName) {
    return l.index || SysIndexBuild(l.index, l.first, l.entries, linksByOwnName);
}

}  // namespace zrsys
