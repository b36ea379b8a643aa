// The library frame: the handler convention shared by the dispatcher and
// every host handler, and the handlers the dispatcher knows.
#pragma once

#include "store/store.h"
#include "zrftpsn.h"

// Every host handler has this signature (and so has SysDispatch):
//   id     the identifier the client passed, unchanged
//   list   the listing for ops 0..2, else nullptr
//   text, text2, len   as the operation defines them:
//     LISTADD/LISTOPEN/NAMELIST  listing text, directory path, text length
//     CATTAIL      path (rewritten in place), name to append, 0
//     CUTTAIL      path, output buffer, 0
//     DIRCLIPNAME  path, output buffer, path length
//     DIRNAME      path, output buffer, path length
//     ISCASE       null, null, 0
//     ISDIRUP/ISROOT/ISWILD  name or path, null, 0
// Listing texts are read only within [text, text + len); the exports never
// pass a null text or buffer to a handler.
typedef int (*SysHandler)(SysId id, SysList *list, SysOp op, char *text, char *text2, unsigned len);

// list is the listing's handle; a listing operation on a handle that is
// not open reads nothing and answers as the host would.
int SysDispatch(SysId id, int list, SysOp op, char *text, char *text2, unsigned len);
// A listing operation (LISTADD, LISTOPEN, NAMELIST) of host id over
// [text, text + len) into a listing, with or without a handle; 0 for an
// unknown id or SYS_AUTO, else 1.
int SysParseList(SysId id, SysList &list, SysOp op, const char *text, const char *dirPath, unsigned len);

int SysUnixHandler(SysId, SysList *, SysOp, char *, char *, unsigned);
int SysWindowsHandler(SysId, SysList *, SysOp, char *, char *, unsigned);
int SysVmHandler(SysId, SysList *, SysOp, char *, char *, unsigned);
int SysBullHandler(SysId, SysList *, SysOp, char *, char *, unsigned);
int SysMacHandler(SysId, SysList *, SysOp, char *, char *, unsigned);
int SysTops20Handler(SysId, SysList *, SysOp, char *, char *, unsigned);
int SysVmsHandler(SysId, SysList *, SysOp, char *, char *, unsigned);
int SysOs2Handler(SysId, SysList *, SysOp, char *, char *, unsigned);
int SysMvsHandler(SysId, SysList *, SysOp, char *, char *, unsigned);
int SysOtherHandler(SysId, SysList *, SysOp, char *, char *, unsigned);
int SysNtHandler(SysId, SysList *, SysOp, char *, char *, unsigned);
int SysTandemHandler(SysId, SysList *, SysOp, char *, char *, unsigned);
int SysAs400Handler(SysId, SysList *, SysOp, char *, char *, unsigned);
int SysOs9Handler(SysId, SysList *, SysOp, char *, char *, unsigned);
int SysNetWareHandler(SysId, SysList *, SysOp, char *, char *, unsigned);
int SysMlsdHandler(SysId, SysList *, SysOp, char *, char *, unsigned);
int SysEplfHandler(SysId, SysList *, SysOp, char *, char *, unsigned);
