// Identification of a listing's form from its text alone, for a client
// that learned no system from the greeting and the SYST reply. Internal:
// the DLL's export table stays as it is.
#pragma once

#include <stddef.h>

#include "zrftpsn.h"

// The id whose parser reads [text, text + len) best. MLSD and EPLF are
// known by their shape: most of the lines (MLST reply lines aside) have
// it. Otherwise every host parser reads the first 20 non-blank lines, and
// the one whose entries carry the most wins: each entry with a name and a
// size field that is a number counts 1, and 1 more each for a type and
// for a date text of a date's shape. Ties go to the first in a fixed
// order, Unix first. A null text, one without a non-blank line, or one
// that no parser reads gives SYS_OTHER.
SysId SysIdentifyListing(const char *text, size_t len);
