// The library frame: the handler convention of the C edge and the
// functions that run a host's parser into a listing.
#pragma once

#include "store/store.h"
#include "zrftpsn.h"

namespace zrsys {

struct SysColumnsKept;

// The generic handler has this signature (SysDispatch):
//   id     the identifier the client passed, unchanged
//   list   the listing handle for ops 0..2, else 0
//   text, text2, len   as the operation defines them:
//     LISTADD/LISTOPEN/NAMELIST  listing text, directory path, text length
//     CATTAIL      path (rewritten in place), name to append, 0
//     CUTTAIL      path, output buffer, 0
//     DIRCLIPNAME  path, output buffer, path length
//     DIRNAME      path, output buffer, path length
//     ISCASE       null, null, 0
//     ISDIRUP/ISROOT/ISWILD  name or path, null, 0
// Listing texts are read only within [text, text + len); the exports never
// pass a null text or buffer. It answers what the id's row of the host
// table answers, and 0 for SYS_AUTO, an unknown id or an unknown op.
typedef int (*SysHandler)(SysId id, int list, SysOp op, char *text, char *text2, unsigned len);

int SysDispatch(SysId id, int list, SysOp op, char *text, char *text2, unsigned len);
// A listing operation (LISTADD, LISTOPEN, NAMELIST) of host id over
// [text, text + len) into the listing of a handle; a handle that is not
// open reads nothing and answers as an open one would.
int SysParseHandle(SysId id, int list, SysOp op, const char *text, const char *dirPath, unsigned len);
// The same into a listing, with or without a handle: 0 for an unknown id
// or SYS_AUTO, else 1. kept: where a listing parsed in pieces keeps the
// columns its host learned (hosts/host.h), or nullptr.
int SysParseList(SysId id, SysList &list, SysOp op, const char *text, const char *dirPath, unsigned len,
                 SysColumnsKept *kept = nullptr);

}  // namespace zrsys
