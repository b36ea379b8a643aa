// Fields of a Unix long listing line by their form alone. The mode field a
// line begins with: a type letter and three triads of permission letters,
// and the mark ls writes after them for an access list or a security
// context. The size: digits, with -h a number and a unit letter. Bull's
// host reads the same mode field, hence a file apart from the Unix host's.
//
//   -rw-r--r--   drwxr-xr-x   lrwxrwxrwx   crw-rw-rw-   -rwsr-xr-t   -rw-r--r--+
//   1234   4.0K   12M
#pragma once

#include "store/text.h"

namespace zrsys {

bool SysIsUnixMode(const SysLine &word);
// A mode field as servers other than ls write it too: any type letter
// ("arwxr-xr-x", "frw-r--r--"), and fewer permission letters than nine
// ("-rw-r--r"), the mark after them included.
bool SysLooksLikeLsMode(const SysLine &word);
// A size as ls writes it.
bool SysIsLsSize(const SysLine &word);

}  // namespace zrsys
