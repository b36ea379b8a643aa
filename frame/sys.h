// The library frame: the handler convention shared by the dispatcher and
// every host handler, and the handlers the dispatcher knows.
#pragma once

#include "zrftpsn.h"

// Every host handler has this signature (and so has SysDispatch):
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
// pass a null text or buffer to a handler.
typedef int (*SysHandler)(SysId id, int list, SysOp op, char *text, char *text2, unsigned len);

int SysDispatch(SysId id, int list, SysOp op, char *text, char *text2, unsigned len);

int SysUnixHandler(SysId, int, SysOp, char *, char *, unsigned);
int SysWindowsHandler(SysId, int, SysOp, char *, char *, unsigned);
int SysVmHandler(SysId, int, SysOp, char *, char *, unsigned);
int SysBullHandler(SysId, int, SysOp, char *, char *, unsigned);
int SysMacHandler(SysId, int, SysOp, char *, char *, unsigned);
int SysTops20Handler(SysId, int, SysOp, char *, char *, unsigned);
int SysVmsHandler(SysId, int, SysOp, char *, char *, unsigned);
int SysOs2Handler(SysId, int, SysOp, char *, char *, unsigned);
int SysMvsHandler(SysId, int, SysOp, char *, char *, unsigned);
int SysOtherHandler(SysId, int, SysOp, char *, char *, unsigned);
int SysNtHandler(SysId, int, SysOp, char *, char *, unsigned);
int SysTandemHandler(SysId, int, SysOp, char *, char *, unsigned);
int SysAs400Handler(SysId, int, SysOp, char *, char *, unsigned);
int SysOs9Handler(SysId, int, SysOp, char *, char *, unsigned);
int SysNetWareHandler(SysId, int, SysOp, char *, char *, unsigned);
int SysMlsdHandler(SysId, int, SysOp, char *, char *, unsigned);
int SysEplfHandler(SysId, int, SysOp, char *, char *, unsigned);
