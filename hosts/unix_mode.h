// Fields of a Unix long listing line by their form alone. The mode field a
// line begins with: a type letter and three triads of permission letters,
// and the mark ls writes after them for an access list or a security
// context. The size: digits, with -h a number and a unit letter.
//
//   -rw-r--r--   drwxr-xr-x   lrwxrwxrwx   crw-rw-rw-   -rwsr-xr-t   -rw-r--r--+
//   1234   4.0K   12M
#pragma once

#include "store/text.h"

bool SysIsUnixMode(const SysLine &word);
// Past the mode field at the start of the line (after the inode or block
// count ls -i and ls -s write before it), or nullptr when the line does not
// begin with one.
const char *SysUnixModeEnd(const char *line, const char *end);
// A size as ls writes it.
bool SysIsLsSize(const SysLine &word);
