// The store's own regions: each is 2 MiB, aligned to its size, with a
// header in its first chunk's place and 63 chunks after it. A chunk finds
// its region by masking its address. Each thread cuts chunks in order from
// the region it holds, so a listing's chunks lie side by side and a
// large listing's memory comes back region by region when it closes.
#include "store/regions.h"

#if SYS_STORE_REGIONS

#include <stdint.h>
#include <sys/mman.h>

#include <mutex>

#include "store/memory.h"

// The leak checker scans the regions for pointers: an entry in one may
// hold the only pointer to a heap block of the store (a long entry).
#if defined(__SANITIZE_ADDRESS__)
#define SYS_REGIONS_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SYS_REGIONS_ASAN 1
#endif
#endif

#ifdef SYS_REGIONS_ASAN
#include <sanitizer/lsan_interface.h>
#endif

namespace zrsys {

namespace {

constexpr size_t kRegionBytes = size_t{2} << 20;
constexpr size_t kChunksPerRegion = kRegionBytes / kSysStoreChunkBytes - 1;
static_assert(kRegionBytes % kSysStoreChunkBytes == 0, "a region holds whole chunks");

struct Region {
    size_t out;        // chunks handed out and not yet back
    size_t cut;        // chunks cut so far, from the first on
    bool held;         // a thread cuts from it
    Region *nextGone;  // links regions to unmap once the lock is let go
};
static_assert(sizeof(Region) <= kSysStoreChunkBytes, "the header fits a chunk's place");

std::mutex gRegionLock;

char *ChunkAt(Region *r, size_t i) { return reinterpret_cast<char *>(r) + (i + 1) * kSysStoreChunkBytes; }

Region *RegionOf(void *chunk) {
    // NOLINTNEXTLINE(performance-no-int-to-ptr): regions are aligned to their size
    return reinterpret_cast<Region *>(reinterpret_cast<uintptr_t>(chunk) & ~uintptr_t{kRegionBytes - 1});
}

Region *MapRegion() {
    // Twice the size is mapped and the ends beyond an aligned region are
    // given back: mmap promises only page alignment.
    void *wide = mmap(nullptr, 2 * kRegionBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (wide == MAP_FAILED) return nullptr;
    auto start = reinterpret_cast<uintptr_t>(wide);
    uintptr_t aligned = (start + kRegionBytes - 1) & ~uintptr_t{kRegionBytes - 1};
    if (aligned > start) munmap(wide, aligned - start);
    size_t tail = start + 2 * kRegionBytes - (aligned + kRegionBytes);
    // NOLINTNEXTLINE(performance-no-int-to-ptr): the aligned part of the mapping
    auto *r = reinterpret_cast<Region *>(aligned);
    if (tail > 0) munmap(reinterpret_cast<char *>(r) + kRegionBytes, tail);
    // A hint: without transparent huge pages the region works as well.
    madvise(r, kRegionBytes, MADV_HUGEPAGE);
#ifdef SYS_REGIONS_ASAN
    __lsan_register_root_region(r, kRegionBytes);
#endif
    r->out = 0;
    r->cut = 0;
    r->held = true;
    r->nextGone = nullptr;
    return r;
}

void Unmap(Region *r) {
#ifdef SYS_REGIONS_ASAN
    __lsan_unregister_root_region(r, kRegionBytes);
#endif
    munmap(r, kRegionBytes);
}

// The region this thread cuts from; let go when the thread ends.
struct HeldRegion {
    Region *region = nullptr;
    HeldRegion() = default;
    HeldRegion(const HeldRegion &) = delete;
    HeldRegion &operator=(const HeldRegion &) = delete;
    ~HeldRegion() {
        if (!region) return;
        bool unmap;
        {
            std::lock_guard<std::mutex> hold(gRegionLock);
            region->held = false;
            unmap = region->out == 0;
        }
        if (unmap) Unmap(region);
        // Chunks given back later in this thread's exit (the kept ones)
        // find no region held here.
        region = nullptr;
    }
};
thread_local HeldRegion tHeld;

// Called with the lock held: the region has no chunk out. One this thread
// holds is let go and unmapped with the rest; one another thread holds
// keeps its mapping and cuts from its start again, its pages given back
// meanwhile.
bool Emptied(Region *r) {
    if (!r->held) return true;
    if (tHeld.region == r) {
        tHeld.region = nullptr;
        r->held = false;
        return true;
    }
    madvise(ChunkAt(r, 0), r->cut * kSysStoreChunkBytes, MADV_DONTNEED);
    r->cut = 0;
    return false;
}

void UnmapAll(Region *gone) {
    while (gone) {
        Region *next = gone->nextGone;
        Unmap(gone);
        gone = next;
    }
}

struct Link {
    Link *next;
};

}  // namespace

void *SysRegionChunk() {
    if (!tHeld.region) {
        tHeld.region = MapRegion();
        if (!tHeld.region) return nullptr;
    }
    std::lock_guard<std::mutex> hold(gRegionLock);
    Region *r = tHeld.region;
    char *chunk = ChunkAt(r, r->cut);
    ++r->cut;
    ++r->out;
    if (r->cut == kChunksPerRegion) {
        // Cut to its end: it goes once its chunks are back.
        r->held = false;
        tHeld.region = nullptr;
    }
    return chunk;
}

void SysRegionChunksBack(void *chain) {
    Region *gone = nullptr;
    {
        std::lock_guard<std::mutex> hold(gRegionLock);
        for (auto *c = static_cast<Link *>(chain); c;) {
            Link *next = c->next;
            Region *r = RegionOf(c);
            if (--r->out == 0 && Emptied(r)) {
                r->nextGone = gone;
                gone = r;
            }
            c = next;
        }
    }
    UnmapAll(gone);
}

}  // namespace zrsys

#endif
