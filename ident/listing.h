// Identification of a listing's form from its text alone, for a client
// that learned no system from the greeting and the SYST reply. Internal:
// the DLL's export table stays as it is.
#pragma once

#include <stddef.h>

#include "zrftpsn.h"

namespace zrsys {

// The id whose listing lines make up more than half of the first non-blank
// lines of [text, text + len), judged by each form's line shape
// (ident/shapes.h). A null text, one without a non-blank line, or one that
// no form has gives SYS_OTHER.
SysId SysIdentifyListing(const char *text, size_t len);

}  // namespace zrsys
