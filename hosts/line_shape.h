// Whether one line looks like a line of a host's listing: stricter than
// the host's parser, which takes almost any line it can make an entry of.
// Identification of a listing's own form counts the lines that pass.
#pragma once

namespace zrsys {

enum class SysShape : unsigned char {
    No,     // not a line of this host's listings
    Entry,  // a well-formed entry line
    Extra,  // a heading, total or trailer line this host is known to send
};

// The shape of [line, end): one line without its line end.
using SysLineShape = SysShape (*)(const char *line, const char *end);

}  // namespace zrsys
