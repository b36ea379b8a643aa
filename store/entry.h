// One stored entry of a listing, and the part of its name that a lookup
// compares: the layer that the list and its name index both build on.
#pragma once

#include <stddef.h>
#include <stdint.h>
#include <string.h>

#include "store/text.h"

namespace zrsys {

// How an entry's texts lie in its block (SysEntry::form).
enum : uint8_t {
    kSysEntryNameApart = 1,    // the name follows the date, with a NUL of its own
    kSysEntryOwnBlock = 2,     // a heap block of its own, not the arena's
    kSysEntryMore = 4,         // a continuation line follows the name
    kSysEntryNameAtStart = 8,  // the name begins the raw line
    kSysEntryDateInRaw = 16,   // the date is read inside the raw line
    kSysEntryFacts = 32,       // what the line shows is kept last (store/facts.h)
    kSysEntryFactsRoom = 64,   // a block of its own holds room for the facts
};

// The lengths of an entry in a heap block of its own, which may be long,
// kept in the block just before its record. An arena entry is short (under
// 512 bytes, store.cpp), and its record's 16-bit lengths hold them: most
// entries spare 12 bytes for what a few long ones need.
struct SysLongLengths {
    uint32_t name;
    uint32_t raw;
    uint32_t date;
};
// The bytes kept before the record of an entry of its own block (the
// record is packed, and needs no alignment after them).
constexpr size_t kSysLongLengthsBytes = sizeof(SysLongLengths);

// One stored entry: a record and its texts in one block, cut from its
// listing's arena (or a heap block of its own for a long one). The raw
// line comes first, with a NUL. The date is mostly a run of it, kept as
// its offset there (16 bits for a line shorter than 64 KiB, else 32,
// unaligned); any other date follows as text with a NUL, and no date takes
// no byte (the raw line's NUL ends it). A name that ends
// or begins the raw line is read there (the end's NUL ends it too); any
// other name follows with a NUL of its own. A continuation line comes
// next, its 32-bit length (unaligned) before it, and the facts last. Raw()
// and More() are followed by a NUL; Name() and Date() point at exactly
// their length of text, which a NUL ends only where they are kept apart or
// end the raw line. The record is packed and cut from the arena at any
// byte, with no padding before the next one: its members are read
// unaligned, which costs the platforms built for nothing measurable, and
// an entry takes 3.5 bytes fewer on average.
#pragma pack(push, 1)
struct SysEntry {
    SysEntry *next;  // the next entry in listing order, or nullptr
    SysEntry *prev;
    uint64_t size;
    // The lengths of an arena entry; an entry of its own block has its
    // lengths before the record (SysLongLengths). Read them with NameLen(),
    // RawLen() and DateLen().
    uint16_t shortNameLen;
    uint16_t shortRawLen;
    uint16_t shortDateLen;
    uint8_t type;
    uint8_t form;  // kSysEntry... bits
    char text[1];
    size_t NameLen() const { return (form & kSysEntryOwnBlock) ? Long().name : shortNameLen; }
    size_t RawLen() const { return (form & kSysEntryOwnBlock) ? Long().raw : shortRawLen; }
    size_t DateLen() const { return (form & kSysEntryOwnBlock) ? Long().date : shortDateLen; }
    const SysLongLengths &Long() const {
        return *reinterpret_cast<const SysLongLengths *>(reinterpret_cast<const char *>(this) - kSysLongLengthsBytes);
    }
    const char *Raw() const { return text; }
    const char *Date() const {
        if (form & kSysEntryDateInRaw) return text + DateAt();
        return DateLen() ? AfterRaw() : text + RawLen();  // none: the raw line's NUL
    }
    const char *Name() const {
        if (form & kSysEntryNameApart) return AfterDate();
        return (form & kSysEntryNameAtStart) ? text : text + RawLen() - NameLen();
    }
    SysEntry *Prev() const { return prev; }
    // The continuation line; an empty run when the entry has none.
    SysLine More() const {
        if (!(form & kSysEntryMore)) return {text, text};
        const char *at = AfterName();
        uint32_t len;
        memcpy(&len, at, sizeof len);
        return {at + sizeof len, at + sizeof len + len};
    }
    // Where the kept facts begin, when form has kSysEntryFacts.
    const unsigned char *Facts() const {
        const char *at = AfterName();
        if (form & kSysEntryMore) at = More().end + 1;
        return reinterpret_cast<const unsigned char *>(at);
    }

    // The bytes of a date's offset in a raw line of rawLen characters.
    static size_t DateAtBytes(size_t rawLen) { return rawLen < 65536 ? 2 : 4; }
    // The bytes the date takes after the raw line.
    static size_t DateBytes(size_t rawLen, size_t dateLen, uint8_t form) {
        if (form & kSysEntryDateInRaw) return DateAtBytes(rawLen);
        return dateLen ? dateLen + 1 : 0;
    }
    const char *AfterRaw() const { return text + RawLen() + 1; }
    const char *AfterDate() const { return AfterRaw() + DateBytes(RawLen(), DateLen(), form); }
    const char *AfterName() const { return AfterDate() + ((form & kSysEntryNameApart) ? NameLen() + 1 : 0); }
    size_t DateAt() const {
        if (RawLen() < 65536) {
            uint16_t at;
            memcpy(&at, AfterRaw(), sizeof at);
            return at;
        }
        uint32_t at;
        memcpy(&at, AfterRaw(), sizeof at);
        return at;
    }
};
#pragma pack(pop)

// The length of an entry's own name: for a link, the part of its name
// before the first " -> " (the rest is the target); else the whole name.
size_t SysOwnNameLen(const SysEntry &entry);
// The length of the name a lookup in the listing compares: the own name in
// a listing of linksByOwnName, else the whole name.
inline size_t SysKeyLen(bool linksByOwnName, const SysEntry &entry) {
    return linksByOwnName ? SysOwnNameLen(entry) : entry.NameLen();
}

}  // namespace zrsys
