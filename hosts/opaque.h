// Path rules of the hosts whose paths the library never takes apart: the
// client gets its paths back as they are, and a name appended to a path
// takes the path's place.
#pragma once

#include "zrftpsn.h"

// The four operations that make paths (CATTAIL, CUTTAIL, DIRCLIPNAME,
// DIRNAME) for opaque paths; each gives 1. Any other op gives 0.
//   CATTAIL      the name replaces the path in place
//   CUTTAIL, DIRCLIPNAME, DIRNAME   the whole path into the output buffer,
//                which needs room for strlen(path) + 1
int SysOpaquePathOp(SysOp op, char *text, char *text2);
