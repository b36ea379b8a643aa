// Parsing a listing reply and printing its entries, as list and fetch show
// them.
#pragma once

#include <string>

#include "args.h"
#include "zrftpsn.h"

// The host system for --system auto: the system the greeting names, else
// the one of the SYST reply when there is one, else Other.
SysId AutoSystem(const std::string &greeting, const std::string *syst);

// How a listing is read and shown.
struct ListingOutput {
    bool names = false;  // the text is an NLST reply
    bool lines = false;  // the table gets a column of raw listing lines
    bool json = false;   // JSON Lines, one object per entry, instead of the table
};

// What the options --names, --lines and --json ask for.
ListingOutput ListingOutputOf(const OptionValues &options);

// Parses text as host id's LIST (or NLST) reply of the directory dirPath,
// as the server names it, and prints its entries: a table with a row of
// type, size, date text, name (and a link's target) per entry, or one JSON
// object per entry with all of them and the raw line.
void PrintListing(SysId id, const std::string &dirPath, const std::string &text, const ListingOutput &how);
