// The name index of one listing: open addressing over the names, keyed by
// the whole name under a secret hash key, one slot per name however many
// entries carry it. The
// slot holds the first entry of that name in listing order; the later ones
// wait in a ring of nodes in that order, so finding, adding and deleting
// cost the same for a name listed 10^6 times as for one listed once.
#pragma once

#include <stddef.h>
#include <stdint.h>

#include "store/keyed_hash.h"

namespace zrsys {

struct SysEntry;

// No name lies further than this many slots past the slot its hash picks,
// whatever names a server sends: a table where one would is rebalanced
// (index.cpp).
constexpr size_t kSysIndexLongestProbe = 64;

// A slot holds its name's hash beside the entry, so a probe passes other
// names without reading their entries.
struct SysIndexSlot {
    SysEntry *entry;  // the first entry of the name; nullptr: the slot is free
    uint32_t hash;
    uint32_t later;  // the newest node of the ring of later entries; 0: none
};

// One later entry of a name; next leads to the one after it, and from the
// newest back to the oldest.
struct SysIndexNode {
    SysEntry *entry;
    uint32_t next;
};

struct SysNameIndex {
    SysIndexSlot *slots;
    size_t capacity;      // a power of two
    size_t used;          // slots holding a name
    SysIndexNode *nodes;  // nodes[0] is never used, so 0 can mean none
    uint32_t nodeCapacity;
    uint32_t nodesMade;   // nodes[1 .. nodesMade - 1] have been handed out
    uint32_t freeNodes;   // nodes given back, linked through next; 0: none
    bool linksByOwnName;  // the listing's: what part of a name is the key
    SysHashKey key;       // the hash's key: SysHashKeyFor(round)
    uint32_t round;       // how often the names took a new key
};

// Makes into index (which then holds none) the index of the chain of
// entries from first, `entries` of them; false (and no index) without
// memory for it.
bool SysIndexBuild(SysNameIndex *&index, SysEntry *first, size_t entries, bool linksByOwnName);
// Frees the index, if there is one.
void SysIndexDrop(SysNameIndex *&index);
// The first entry of exactly that name (as SysKeyLen counts it), or nullptr.
SysEntry *SysIndexFind(const SysNameIndex &index, const char *name, size_t nameLen);
// Takes in the entry just linked at the end of the listing. Without memory
// to grow, the index is dropped (the next lookup makes it anew).
// `entries` counts the listing's entries, this one included.
void SysIndexAdd(SysNameIndex *&index, SysEntry *entry, size_t entries);
// Forgets an entry about to be unlinked.
void SysIndexRemove(SysNameIndex &index, const SysEntry *entry);
// The furthest any name lies past the slot its hash picks; the slot hash of
// a name under the index's key as it stands. For tests of the bound.
size_t SysIndexLongestProbe(const SysNameIndex &index);
uint32_t SysIndexHash(const SysNameIndex &index, const char *name, size_t nameLen);

}  // namespace zrsys
