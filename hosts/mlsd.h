// What the MLSD listing form shares with the identification of listings.
#pragma once

#include "store/text.h"

// A reply line of MLST around its entry line ("250-Listing /pub/a",
// "250 End"): three digits and a '-', a space or the line's end.
bool SysMlsdIsReplyLine(const SysLine &line);
