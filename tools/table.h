// A listing's entries as list prints them without --json: a row of
// aligned columns per entry under a row of titles.
#pragma once

#include "listing.h"
#include "zrftpsn.hpp"

// Prints the table of listing's entries to standard output, with the
// columns how asks for.
void PrintTable(const zrftpsn::Listing &listing, const ListingOutput &how);
