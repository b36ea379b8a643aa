// The lines of an unknown host are not read: the entry carries its raw
// line and nothing else.
//
//   -rw 1 u 12 y
#include "hosts/line_readers.h"

void SysOtherReadLine(const SysEntry &, const SysLineContext &, SysLineFacts &) {}
