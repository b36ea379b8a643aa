// The handle table: the ints by which the C interface names its listings.
// It sits above the listings themselves (store.h) and holds the one lock of
// the store; nothing below it knows of handles.
#pragma once

#include "store/store.h"

namespace zrsys {

// A fresh listing's handle: the lowest positive integer no open listing
// has; 0 when the listing cannot be had.
int SysListCreate();
// The open listing of that handle, or nullptr. Finding a listing and
// making or closing one cost the same however many are open, and may be
// done from several threads at once.
SysList *SysListFind(int list);
// Frees the listing and its entries and makes the handle free; a handle
// that is not open is ignored.
void SysListDestroy(int list);

}  // namespace zrsys
