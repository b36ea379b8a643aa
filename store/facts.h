// What a host's line reader finds in an entry's line (store/line_facts.h),
// kept with the entry in a few bytes: the runs as offsets and lengths into
// the entry's stored texts, the time packed, the size only where it
// differs from the stored one. Read back, they are what the reader gave.
#pragma once

#include <stddef.h>
#include <stdint.h>

#include "store/line_facts.h"

namespace zrsys {

// The most bytes facts take packed.
constexpr size_t kSysFactsMostBytes = 69;

// Packs facts into out (room for kSysFactsMostBytes), every run of them
// lying within [texts, texts + textsLen); storedSize is the entry's own.
// The bytes written, or 0 where they cannot be packed (a run elsewhere, a
// time field out of its range): the entry then keeps none.
size_t SysFactsPack(const SysLineFacts &facts, const char *texts, size_t textsLen, uint64_t storedSize,
                    unsigned char *out);
// The facts packed at in, their runs into texts again.
void SysFactsUnpack(const unsigned char *in, const char *texts, uint64_t storedSize, SysLineFacts &facts);

}  // namespace zrsys
