// Which form a listing has, by the shape of its lines (ident/shapes.cpp).
//
//   modify=20240115103000;perm=r;size=3;type=file; notes.txt     (MLSD)
//   +i8388621.48594,m825718503,r,s280,	djb.html                  (EPLF)
//   -rw-r--r--   1 owner    group        1234 Jan 12 10:00 notes.txt
#include "ident/listing.h"

#include "ident/shapes.h"

namespace zrsys {

SysId SysIdentifyListing(const char *text, size_t len) { return SysIdentifyListingForm(text, len).id; }

}  // namespace zrsys
