// Path rules of the hosts whose paths are written with '/'.
#pragma once

#include "zrftpsn.h"

// Appends '/' and name to path in place; returns the new length. path
// needs room for its length + strlen(name) + 2.
int SysSlashCatTail(char *path, const char *name);
// The last component of path into out; returns its length. out needs room
// for strlen(path) + 1.
int SysSlashCutTail(const char *path, char *out);
// The display form "/..." + the text from the last '/' (at index 1 or
// later) into out; len is strlen(path). out needs room for len + 5.
void SysSlashClipName(const char *path, char *out, int len);

// The four operations that make paths (CATTAIL, CUTTAIL, DIRCLIPNAME,
// DIRNAME), alike on every host with slash paths; DIRNAME copies the path
// whole. Any other op gives 0: the hosts differ in their name tests.
int SysSlashPathOp(SysOp op, char *text, char *text2, unsigned len);
