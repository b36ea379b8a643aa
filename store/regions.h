// Full arena chunks cut from regions of memory the store maps itself, where
// the platform offers them (Linux): 2 MiB-aligned and advised for huge
// pages, so a large listing faults its memory in once per 2 MiB rather than
// once per 4 KiB page, and a region whose chunks have all come back is
// unmapped at once, so closing a listing gives its memory back to the
// system however the C heap would have kept it. Elsewhere (Windows, the
// WebAssembly build) the store's chunks come from its heap as before.
#pragma once

#include <stddef.h>

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#define SYS_STORE_REGIONS 1
#else
#define SYS_STORE_REGIONS 0
#endif

#if SYS_STORE_REGIONS

namespace zrsys {
// A chunk of kSysStoreChunkBytes (store/memory.h), or nullptr when no
// region can be mapped. Each thread cuts its chunks from a region of its
// own, so a listing parsed on one thread lies in few regions of its own
// and its close empties them. Not counted: the caller counts.
void *SysRegionChunk();
// Gives back a chain of such chunks, linked through their first pointer
// (nullptr ends it). A region left with no chunk out is unmapped; the one a
// thread is still cutting from keeps its mapping and gives its pages back.
void SysRegionChunksBack(void *chain);

}  // namespace zrsys

#endif
