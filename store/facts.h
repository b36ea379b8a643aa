// What a host's line reader finds in an entry's line (store/line_facts.h),
// kept with the entry in a few bytes: the runs as offsets and lengths into
// the entry's stored texts, the time packed, the size only where it
// differs from the stored one. Read back, they are what the reader gave.
#pragma once

#include <stddef.h>
#include <stdint.h>

#include "store/line_facts.h"

namespace zrsys {

// The most bytes facts take packed: flags 2, size 10, time 5, fraction 6,
// mode 5, five runs of 10, type 1.
constexpr size_t kSysFactsMostBytes = 79;

// The runs of facts in their packed order.
enum SysFactsRun : size_t { kSysRunPermissions, kSysRunOwner, kSysRunGroup, kSysRunUnique, kSysRunRights, kSysRuns };

// Facts as SysFactsRead gives them back: it writes every member, so a
// record of them is not cleared before each read (a SysLineFacts is, whole,
// by its defaults). A run of length 0 is none.
struct SysKeptFacts {
    bool hasSize;
    bool hasTime;
    bool hasMode;
    uint16_t type;  // 0 keeps the stored type
    uint32_t mode;
    uint64_t size;
    SysTimestamp time;  // when hasTime
    const char *runText[kSysRuns];
    size_t runLen[kSysRuns];
};

// Packs facts into out (room for kSysFactsMostBytes), every run of them
// lying within [texts, texts + textsLen); storedSize is the entry's own.
// The bytes written, or 0 where they cannot be packed (a run elsewhere, a
// time field out of its range): the entry then keeps none.
size_t SysFactsPack(const SysLineFacts &facts, const char *texts, size_t textsLen, uint64_t storedSize,
                    unsigned char *out);
// The facts packed at in, their runs into texts again.
void SysFactsRead(const unsigned char *in, const char *texts, uint64_t storedSize, SysKeptFacts &facts);
void SysFactsUnpack(const unsigned char *in, const char *texts, uint64_t storedSize, SysLineFacts &facts);
// The same record of facts a line reader gave.
SysKeptFacts SysKeptFactsOf(const SysLineFacts &facts);

}  // namespace zrsys
