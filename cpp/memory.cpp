// What the store keeps of closed listings, given back on request.
#include "store/memory.h"
#include "zrftpsn.hpp"

using namespace zrsys;  // the library's internals

namespace zrftpsn {
inline namespace v4 {

void release_memory() { SysStoreFreeKeptChunks(); }

}  // namespace v4
}  // namespace zrftpsn
