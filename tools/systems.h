// Naming host systems on the command line.
#pragma once

#include <string>

#include "zrftpsn.h"

// The id for a --system argument: a number (a base or variant id, or a
// listing form's), a display name in any case ("Unix", "MVS (IBM)"), or a
// short alias ("sunos", "nt", "mvs", "mlsd"). Returns 0 when the text names
// no system; "auto" gives SYS_AUTO.
SysId ParseSystem(const std::string &text);
// The display name of an id; a variant is shown as its base system's name
// marked as a variant, a listing form by its name ("MLSD"). Empty for an
// unknown id.
std::string SystemLabel(SysId id);
// The short aliases, for --help.
std::string SystemAliases();
