// Parsing a listing reply and printing its entries, as list and fetch show
// them.
#pragma once

#include <string>

#include "zrftpsn.h"

// The host system for --system auto: the system the greeting names, else
// the one of the SYST reply when there is one, else Other.
SysId AutoSystem(const std::string &greeting, const std::string *syst);
// Parses text as host id's LIST reply (an NLST reply when names is set) of
// the directory dirPath, as the server names it, and prints one row per
// entry: type, size, date text, name, and the raw line when lines is set.
// Returns the exit status: 0, or 1 when the library runs out of memory.
int PrintListing(SysId id, const std::string &dirPath, const std::string &text, bool names, bool lines);
