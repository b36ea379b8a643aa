// The mode field a Unix long listing line begins with: a type letter and
// three triads of permission letters, and the mark ls writes after them
// for an access list or a security context.
//
//   -rw-r--r--   drwxr-xr-x   lrwxrwxrwx   crw-rw-rw-   -rwsr-xr-t   -rw-r--r--+
#pragma once

#include "store/text.h"

bool SysIsUnixMode(const SysLine &word);
// Past the mode field at the start of the line (after the inode or block
// count ls -i and ls -s write before it), or nullptr when the line does not
// begin with one.
const char *SysUnixModeEnd(const char *line, const char *end);
