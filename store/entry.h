// One stored entry of a listing, and the part of its name that a lookup
// compares: the layer that the list and its name index both build on.
#pragma once

#include <stddef.h>
#include <stdint.h>
#include <string.h>

#include "store/text.h"

// One stored entry: a record and its texts in one block, cut from its
// listing's arena (or a heap block of its own for a long one). The texts
// lie after the record as raw line, NUL, date, NUL; a name that is the end
// of the raw line is read there (the raw line's NUL ends it too), any other
// name follows the date with a NUL of its own (bit 0 of prevLink tells
// which). A continuation line comes last, its 32-bit length (unaligned)
// before it, where bit 2 of prevLink says there is one. Name(), Raw(),
// Date() and More() each point at exactly their length of text, followed
// by a NUL.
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
    // The continuation line; an empty run when the entry has none.
    SysLine More() const {
        if (!(prevLink & 4)) return {text, text};
        const char *at = text + rawLen + 1 + dateLen + 1 + ((prevLink & 1) ? nameLen + 1 : 0);
        uint32_t len;
        memcpy(&len, at, sizeof len);
        return {at + sizeof len, at + sizeof len + len};
    }
};

// The length of an entry's own name: for a link, the part of its name
// before the first " -> " (the rest is the target); else the whole name.
size_t SysOwnNameLen(const SysEntry &entry);
// The length of the name a lookup in the listing compares: the own name in
// a listing of linksByOwnName, else the whole name.
inline size_t SysKeyLen(bool linksByOwnName, const SysEntry &entry) {
    return linksByOwnName ? SysOwnNameLen(entry) : entry.nameLen;
}
