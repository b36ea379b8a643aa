// Parsing a listing reply and printing its entries, as list and fetch show
// them.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "args.h"
#include "zrftpsn.h"
#include "zrftpsn.hpp"

// The host system for --system auto: the system the greeting names, else
// the one of the SYST reply when there is one, else Other.
SysId AutoSystem(const std::string &greeting, const std::string *syst);

// The host system of a LIST reply under --system auto: the one the
// library chooses from what the server said and the listing's own form,
// SYS_AUTO where the text has no listing form (nothing is read).
SysId ListingSystem(const zrftpsn::ServerReplies &server, std::string_view text);

// Where the listing's own form was to decide and the text has none: says so
// on stderr and gives the exit status, 1; 0 for a blank text (an empty
// directory), which needs no word.
int NoListingForm(std::string_view text);

// How a listing is read and shown.
struct ListingOutput {
    bool names = false;     // the text is an NLST reply
    bool lines = false;     // the table gets a column of raw listing lines
    bool json = false;      // JSON Lines, one object per entry, instead of the table
    bool longForm = false;  // the table gets permissions, owner and group columns
    std::string zone;       // the server's time zone, as ParseOptions::zone takes it
    bool verbose = false;   // stderr tells how many lines gave no entry
    // What dates without a year are read against; empty: the system clock.
    std::optional<std::chrono::system_clock::time_point> now;
};

// What the options --names, --lines, --json, --long, --now and --zone ask
// for; a --zone that names no zone throws UsageError.
ListingOutput ListingOutputOf(const OptionValues &options);

// Parses text as host id's LIST (or NLST) reply of the directory dirPath,
// as the server names it, and prints its entries: a table with a row of
// type, size, date text, time (when some entry has one), name (and a
// link's target) per entry, server text with its controls escaped, or one
// JSON object per entry with all of them, the raw line, permissions,
// mode, owner and group; a line that is not UTF-8 also comes as its bytes
// ("raw", base64), from which a name's bytes can be had back where it ends
// its line, as on most hosts. Gives the exit status: 1, said on stderr,
// where the host reads no entry from a text with lines it does not read
// (an empty table would pass for an empty directory), else 0. A listing of
// more than 4 Mi (4,194,304) entries throws std::runtime_error, so that no
// text makes the store take gigabytes.
int PrintListing(SysId id, const std::string &dirPath, std::string_view text, const ListingOutput &how);
