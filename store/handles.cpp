// The handle table: a slot per handle ever given out, and a min-heap of
// the closed ones below the highest, so the lowest free handle is the top
// of the heap or one past the highest. One lock guards the table; it is
// taken once per lookup, never per entry.
#include <limits.h>
#include <stdint.h>
#include <string.h>

#include <mutex>

#include "handles.h"
#include "memory.h"

namespace zrsys {

namespace {
std::mutex gLock;
SysList **gSlots = nullptr;  // gSlots[h]: listing h, nullptr when closed
int *gClosed = nullptr;      // min-heap of closed handles, room for gCapacity
int gClosedCount = 0;
int gHighest = 0;   // every handle up to it is open or in gClosed
int gCapacity = 0;  // slots 0 .. gCapacity - 1 (slot 0 is never used)

void PushClosed(int handle) {
    int i = gClosedCount++;
    while (i > 0) {
        int parent = (i - 1) / 2;
        if (gClosed[parent] <= handle) break;
        gClosed[i] = gClosed[parent];
        i = parent;
    }
    gClosed[i] = handle;
}

int PopClosed() {
    int top = gClosed[0];
    int moved = gClosed[--gClosedCount];
    int i = 0;
    for (;;) {
        int child = 2 * i + 1;
        if (child >= gClosedCount) break;
        if (child + 1 < gClosedCount && gClosed[child + 1] < gClosed[child]) ++child;
        if (moved <= gClosed[child]) break;
        gClosed[i] = gClosed[child];
        i = child;
    }
    if (gClosedCount > 0) gClosed[i] = moved;
    return top;
}

// NOLINTNEXTLINE(bugprone-sizeof-expression): the slots hold pointers, so a slot is a pointer's size
size_t TableBytes(int capacity) { return static_cast<size_t>(capacity) * (sizeof(SysList *) + sizeof(int)); }

// Doubles the table; false when the heap refuses (nothing changes then).
bool Grow() {
    if (gCapacity > INT_MAX / 2) return false;
    int capacity = gCapacity ? gCapacity * 2 : 64;
    // One block: the slots, then the heap of closed handles.
    auto *slots = static_cast<SysList **>(SysStoreAlloc(TableBytes(capacity)));
    if (!slots) return false;
    int *closed = reinterpret_cast<int *>(slots + capacity);
    if (gCapacity) {
        // NOLINTNEXTLINE(bugprone-sizeof-expression): the slots hold pointers
        memcpy(slots, gSlots, sizeof(SysList *) * static_cast<size_t>(gCapacity));
        memcpy(closed, gClosed, sizeof(int) * static_cast<size_t>(gClosedCount));
    }
    SysStoreFree(gSlots, TableBytes(gCapacity));
    gSlots = slots;
    gClosed = closed;
    gCapacity = capacity;
    return true;
}

SysList *FindLocked(int list) { return list > 0 && list <= gHighest ? gSlots[list] : nullptr; }
}  // namespace

int SysListCreate() {
    SysList *l = SysListNew();
    if (!l) return 0;
    std::lock_guard<std::mutex> hold(gLock);
    int handle;
    if (gClosedCount > 0) {
        handle = PopClosed();
    } else {
        if (gHighest == INT_MAX || (gHighest + 1 >= gCapacity && !Grow())) {
            SysListFree(l);
            return 0;
        }
        handle = ++gHighest;
    }
    l->handle = handle;
    gSlots[handle] = l;
    return handle;
}

SysList *SysListFind(int list) {
    std::lock_guard<std::mutex> hold(gLock);
    return FindLocked(list);
}

void SysListDestroy(int list) {
    SysList *l;
    {
        std::lock_guard<std::mutex> hold(gLock);
        l = FindLocked(list);
        if (!l) return;
        gSlots[list] = nullptr;
        PushClosed(list);
    }
    SysListFree(l);
}

}  // namespace zrsys
