#include "index.h"

#include <string.h>

#include "entry.h"
#include "keyed_hash.h"
#include "memory.h"

namespace zrsys {

namespace {
// The slot's hash: the keyed hash folded to 32 bits.
uint32_t HashName(const SysHashKey &key, const char *name, size_t len) {
    uint64_t h = SysKeyedHash(key, name, len);
    return static_cast<uint32_t>(h ^ (h >> 32));
}

// The length of the part of an entry's name that its listing's lookups
// compare, and its hash.
size_t KeyLen(const SysNameIndex &index, const SysEntry &e) { return SysKeyLen(index.linksByOwnName, e); }
uint32_t HashKey(const SysNameIndex &index, const SysEntry &e) {
    return HashName(index.key, e.Name(), KeyLen(index, e));
}

size_t SlotBytes(size_t capacity) { return capacity * sizeof(SysIndexSlot); }
size_t NodeBytes(size_t capacity) { return capacity * sizeof(SysIndexNode); }

// At most half the slots used, so a probe for a missing name ends soon.
// Sized by the entries, a listing of distinct names never grows its index
// while it is made.
size_t CapacityFor(size_t entries) {
    size_t capacity = 16;
    while (capacity / 2 < entries + 1) capacity *= 2;
    return capacity;
}

// The slot holding that name, or the free slot that ends its probe path.
size_t SlotOf(const SysNameIndex &index, uint32_t hash, const char *name, size_t len) {
    size_t mask = index.capacity - 1;
    size_t i = hash & mask;
    for (; const SysEntry *e = index.slots[i].entry; i = (i + 1) & mask) {
        if (index.slots[i].hash == hash && KeyLen(index, *e) == len && memcmp(e->Name(), name, len) == 0) break;
    }
    return i;
}

// How far slot i lies from the home of the name in it: the slots a probe
// for that name passes first.
size_t ProbeLength(const SysNameIndex &index, size_t i) { return (i - index.slots[i].hash) & (index.capacity - 1); }

// Slots of other names in a table where no name is yet: the first free
// slot of the path is its place. Returns how far from its home that is.
size_t PlaceNew(SysIndexSlot *slots, size_t capacity, const SysIndexSlot &slot) {
    size_t mask = capacity - 1;
    size_t i = slot.hash & mask;
    while (slots[i].entry) i = (i + 1) & mask;
    slots[i] = slot;
    return (i - slot.hash) & mask;
}

// Moves the names into a table sized for the listing's entries. Each slot
// carries its hash and its ring, so no entry is read.
bool Grow(SysNameIndex &index, size_t entries) {
    size_t capacity = CapacityFor(entries);
    auto *slots = static_cast<SysIndexSlot *>(SysStoreAllocZero(SlotBytes(capacity)));
    if (!slots) return false;
    for (size_t i = 0; i < index.capacity; ++i) {
        if (index.slots[i].entry) PlaceNew(slots, capacity, index.slots[i]);
    }
    SysStoreFree(index.slots, SlotBytes(index.capacity));
    index.slots = slots;
    index.capacity = capacity;
    return true;
}

// Moves the names into a table of `capacity` slots under the key of the
// next round; each slot keeps its ring. The longest probe of the new
// table, or SIZE_MAX (and the table as it was) without memory for it.
size_t Rekey(SysNameIndex &index, size_t capacity) {
    auto *slots = static_cast<SysIndexSlot *>(SysStoreAllocZero(SlotBytes(capacity)));
    if (!slots) return SIZE_MAX;
    ++index.round;
    index.key = SysHashKeyFor(index.round);
    size_t longest = 0;
    for (size_t i = 0; i < index.capacity; ++i) {
        SysIndexSlot slot = index.slots[i];
        if (!slot.entry) continue;
        slot.hash = HashKey(index, *slot.entry);
        size_t probe = PlaceNew(slots, capacity, slot);
        if (probe > longest) longest = probe;
    }
    SysStoreFree(index.slots, SlotBytes(index.capacity));
    index.slots = slots;
    index.capacity = capacity;
    return longest;
}

// A name landed further from its home than kSysIndexLongestProbe. Under a
// secret key that happens by chance alone, and rarely: the names take a
// new key, and if that twice fails too (a table near half full and very
// large) a table twice the size, so no probe run stays long. Without
// memory for either, the index stays as it is, slower but right. The
// rounds are few: should the key be known after all (a machine without a
// random source), rebalancing must not itself cost a pass per name.
void Rebalance(SysNameIndex &index) {
    constexpr uint32_t kRounds = 8;
    for (int attempt = 0; attempt < 4 && index.round < kRounds; ++attempt) {
        const size_t capacity = attempt < 2 ? index.capacity : index.capacity * 2;
        const size_t longest = Rekey(index, capacity);
        if (longest == SIZE_MAX || longest <= kSysIndexLongestProbe) return;
    }
}

bool GrowNodes(SysNameIndex &index) {
    if (index.nodeCapacity > UINT32_MAX / 2) return false;
    uint32_t capacity = index.nodeCapacity ? index.nodeCapacity * 2 : 64;
    auto *nodes = static_cast<SysIndexNode *>(SysStoreAlloc(NodeBytes(capacity)));
    if (!nodes) return false;
    if (index.nodes) memcpy(nodes, index.nodes, NodeBytes(index.nodesMade));
    SysStoreFree(index.nodes, NodeBytes(index.nodeCapacity));
    index.nodes = nodes;
    index.nodeCapacity = capacity;
    return true;
}

// Puts entry, the newest of its name, at the end of the slot's ring; false
// without memory for its node.
bool AppendLater(SysNameIndex &index, SysIndexSlot &slot, SysEntry *entry) {
    uint32_t n = index.freeNodes;
    if (n) {
        index.freeNodes = index.nodes[n].next;
    } else {
        if (index.nodesMade >= index.nodeCapacity && !GrowNodes(index)) return false;
        n = index.nodesMade++;
    }
    SysIndexNode *nodes = index.nodes;
    nodes[n].entry = entry;
    if (slot.later) {
        nodes[n].next = nodes[slot.later].next;
        nodes[slot.later].next = n;
    } else {
        nodes[n].next = n;
    }
    slot.later = n;
    return true;
}

// Takes node n, which follows prev, out of the slot's ring and frees it.
void Unlink(SysNameIndex &index, SysIndexSlot &slot, uint32_t prev, uint32_t n) {
    SysIndexNode *nodes = index.nodes;
    if (prev == n) {
        slot.later = 0;
    } else {
        nodes[prev].next = nodes[n].next;
        if (slot.later == n) slot.later = prev;
    }
    nodes[n].next = index.freeNodes;
    index.freeNodes = n;
}

// Frees slot i with no mark left behind: each later slot of the run that
// its probe would reach from i moves back into the hole, so every name
// stays on an unbroken path from its hash.
void FreeSlot(SysNameIndex &index, size_t i) {
    size_t mask = index.capacity - 1;
    for (size_t j = (i + 1) & mask; index.slots[j].entry; j = (j + 1) & mask) {
        size_t home = index.slots[j].hash & mask;
        bool homeAfterHole = i <= j ? (i < home && home <= j) : (i < home || home <= j);
        if (homeAfterHole) continue;
        index.slots[i] = index.slots[j];
        i = j;
    }
    index.slots[i] = SysIndexSlot{nullptr, 0, 0};
    --index.used;
}

// Takes in an entry that comes after every entry indexed so far; false
// without memory for it.
bool Insert(SysNameIndex &index, SysEntry *entry, uint32_t hash, size_t i) {
    SysIndexSlot &slot = index.slots[i];
    if (slot.entry) return AppendLater(index, slot, entry);
    slot = SysIndexSlot{entry, hash, 0};
    ++index.used;
    return true;
}

void FreeIndex(SysNameIndex *index) {
    SysStoreFree(index->nodes, NodeBytes(index->nodeCapacity));
    SysStoreFree(index->slots, SlotBytes(index->capacity));
    SysStoreFree(index, sizeof *index);
}
}  // namespace

bool SysIndexBuild(SysNameIndex *&made, SysEntry *first, size_t entries, bool linksByOwnName) {
    SysIndexDrop(made);
    auto *index = static_cast<SysNameIndex *>(SysStoreAllocZero(sizeof(SysNameIndex)));
    if (!index) return false;
    index->capacity = CapacityFor(entries);
    index->nodesMade = 1;
    index->linksByOwnName = linksByOwnName;
    index->key = SysHashKeyFor(0);
    index->slots = static_cast<SysIndexSlot *>(SysStoreAllocZero(SlotBytes(index->capacity)));
    if (!index->slots) {
        FreeIndex(index);
        return false;
    }
    for (SysEntry *e = first; e; e = e->next) {
        uint32_t hash = HashKey(*index, *e);
        size_t i = SlotOf(*index, hash, e->Name(), KeyLen(*index, *e));
        if (!Insert(*index, e, hash, i)) {
            FreeIndex(index);
            return false;
        }
        if (ProbeLength(*index, i) > kSysIndexLongestProbe) Rebalance(*index);
    }
    made = index;
    return true;
}

void SysIndexDrop(SysNameIndex *&index) {
    if (!index) return;
    FreeIndex(index);
    index = nullptr;
}

SysEntry *SysIndexFind(const SysNameIndex &index, const char *name, size_t nameLen) {
    return index.slots[SlotOf(index, HashName(index.key, name, nameLen), name, nameLen)].entry;
}

size_t SysIndexLongestProbe(const SysNameIndex &index) {
    size_t longest = 0;
    for (size_t i = 0; i < index.capacity; ++i) {
        if (index.slots[i].entry && ProbeLength(index, i) > longest) longest = ProbeLength(index, i);
    }
    return longest;
}

uint32_t SysIndexHash(const SysNameIndex &index, const char *name, size_t nameLen) {
    return HashName(index.key, name, nameLen);
}

void SysIndexAdd(SysNameIndex *&made, SysEntry *entry, size_t entries) {
    SysNameIndex &index = *made;
    uint32_t hash = HashKey(index, *entry);
    size_t i = SlotOf(index, hash, entry->Name(), KeyLen(index, *entry));
    if (!index.slots[i].entry && (index.used + 1) * 2 > index.capacity) {
        if (!Grow(index, entries)) {
            SysIndexDrop(made);
            return;
        }
        i = SlotOf(index, hash, entry->Name(), KeyLen(index, *entry));
    }
    if (!Insert(index, entry, hash, i)) {
        SysIndexDrop(made);
        return;
    }
    if (ProbeLength(index, i) > kSysIndexLongestProbe) Rebalance(index);
}

void SysIndexRemove(SysNameIndex &index, const SysEntry *entry) {
    // Deletes by name take the first entry of the name, which the slot
    // holds: found by its address, without comparing names.
    uint32_t hash = HashKey(index, *entry);
    size_t mask = index.capacity - 1, i = hash & mask;
    while (index.slots[i].entry && index.slots[i].entry != entry) i = (i + 1) & mask;
    if (!index.slots[i].entry) i = SlotOf(index, hash, entry->Name(), KeyLen(index, *entry));
    SysIndexSlot &slot = index.slots[i];
    if (!slot.entry) return;
    if (slot.entry == entry) {
        // The next of the name in listing order comes forward.
        if (!slot.later) {
            FreeSlot(index, i);
            return;
        }
        uint32_t oldest = index.nodes[slot.later].next;
        slot.entry = index.nodes[oldest].entry;
        Unlink(index, slot, slot.later, oldest);
        return;
    }
    // A later entry of the name: a walk along its ring (lookups and deletes
    // by name take the first, so this is rare).
    if (!slot.later) return;
    for (uint32_t prev = slot.later, n = index.nodes[prev].next;; prev = n, n = index.nodes[n].next) {
        if (index.nodes[n].entry == entry) {
            Unlink(index, slot, prev, n);
            return;
        }
        if (n == slot.later) return;
    }
}

}  // namespace zrsys
