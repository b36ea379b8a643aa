#include "index.h"

#include <string.h>

#include "memory.h"
#include "store.h"

namespace {
// Marks the slot of a deleted entry: probes pass over it, nothing moves in.
char gGoneMark;
SysEntry *const kGone = reinterpret_cast<SysEntry *>(&gGoneMark);

// FNV-1a over the bytes (names are short and this needs no table), then
// a final mix: FNV's low bits, the ones a slot is picked by, depend on the
// low bits of the characters alone, and names often differ in a digit.
uint32_t HashName(const char *name, size_t len) {
    uint32_t h = 2166136261u;
    for (size_t i = 0; i < len; ++i) {
        h ^= static_cast<unsigned char>(name[i]);
        h *= 16777619u;
    }
    h ^= h >> 16;
    h *= 0x85ebca6bu;
    h ^= h >> 13;
    h *= 0xc2b2ae35u;
    h ^= h >> 16;
    return h;
}

// The hash of the part of an entry's name that its listing's lookups
// compare.
uint32_t HashKey(const SysNameIndex &index, const SysEntry &e) {
    return HashName(e.Name(), SysKeyLen(index.linksByOwnName, e));
}

size_t BlockBytes(size_t capacity) { return capacity * sizeof(SysIndexSlot); }

// At most half the slots used, so a probe for a missing name ends soon.
size_t CapacityFor(size_t entries) {
    size_t capacity = 16;
    while (capacity / 2 < entries + 1) capacity *= 2;
    return capacity;
}

void Place(SysNameIndex &index, SysEntry *entry, uint32_t hash) {
    size_t mask = index.capacity - 1;
    size_t i = hash & mask;
    while (index.slots[i].entry) i = (i + 1) & mask;
    index.slots[i] = {entry, hash};
    ++index.used;
}

void FreeIndex(SysNameIndex *index) {
    SysStoreFree(index->slots, BlockBytes(index->capacity));
    SysStoreFree(index, sizeof *index);
}
}  // namespace

bool SysIndexBuild(SysList &list) {
    SysIndexDrop(list);
    auto *index = static_cast<SysNameIndex *>(SysStoreAlloc(sizeof(SysNameIndex)));
    if (!index) return false;
    index->capacity = CapacityFor(list.entries);
    index->used = 0;
    index->linksByOwnName = list.linksByOwnName;
    index->slots = static_cast<SysIndexSlot *>(SysStoreAllocZero(BlockBytes(index->capacity)));
    if (!index->slots) {
        SysStoreFree(index, sizeof *index);
        return false;
    }
    for (SysEntry *e = list.first; e; e = e->next) Place(*index, e, HashKey(*index, *e));
    list.index = index;
    return true;
}

void SysIndexDrop(SysList &list) {
    if (!list.index) return;
    FreeIndex(list.index);
    list.index = nullptr;
}

SysEntry *SysIndexFind(const SysNameIndex &index, const char *name, size_t nameLen) {
    uint32_t hash = HashName(name, nameLen);
    size_t mask = index.capacity - 1;
    for (size_t i = hash & mask; SysEntry *e = index.slots[i].entry; i = (i + 1) & mask) {
        if (e == kGone || index.slots[i].hash != hash) continue;
        if (SysKeyLen(index.linksByOwnName, *e) == nameLen && memcmp(e->Name(), name, nameLen) == 0) return e;
    }
    return nullptr;
}

void SysIndexAdd(SysList &list, SysEntry *entry) {
    SysNameIndex &index = *list.index;
    if ((index.used + 1) * 2 > index.capacity) {
        // Made anew from the listing, which holds the entry already; the
        // deleted slots go.
        SysIndexBuild(list);
        return;
    }
    Place(index, entry, HashKey(index, *entry));
}

void SysIndexRemove(SysNameIndex &index, const SysEntry *entry) {
    uint32_t hash = HashKey(index, *entry);
    size_t mask = index.capacity - 1;
    for (size_t i = hash & mask; index.slots[i].entry; i = (i + 1) & mask) {
        if (index.slots[i].entry == entry) {
            index.slots[i].entry = kGone;
            return;
        }
    }
}
