// The exported functions. Listing exports run the host's parsers on const
// text; path exports forward to the generic handler. Null texts are turned
// away or replaced here, so no parser or rule meets one.
#include <string.h>

#include "store/handles.h"
#include "sys.h"

namespace zrsys {

namespace {
char kEmpty[] = "";

// A path or name for the handler convention, whose two texts are writable
// for the sake of CATTAIL's path; the rules write only into the buffer
// each operation names as its output.
char *Text(const char *t) { return const_cast<char *>(t ? t : kEmpty); }

// Creates a listing and runs the host's parser over the text into it.
int OpenListing(SysId id, SysOp op, const char *dirPath, const char *text, unsigned len) {
    int h = SysListCreate();
    if (h == 0) return 0;
    SysParseHandle(id, h, op, text ? text : "", dirPath ? dirPath : "", text ? len : 0);
    return h;
}

int Walk(int list, SysFileInfo *info, char *name, SysEntry *(*pick)(SysList &)) {
    if (!info || !name) return 0;
    SysList *l = SysListFind(list);
    if (!l) return 0;
    SysEntry *e = pick(*l);
    if (!e) return 0;
    l->current = e;
    SysEntryCopyOut(*e, info, name);
    return 1;
}
}  // namespace
}  // namespace zrsys

using namespace zrsys;

extern "C" {

int ZRSYSCALL ZRSYSCatTail(SysId id, char *path, const char *name) {
    if (!path || !name) return 0;
    return SysDispatch(id, 0, SYSOP_CATTAIL, path, Text(name), 0);
}

int ZRSYSCALL ZRSYSCutTail(SysId id, const char *path, char *out) {
    if (!path || !out) return 0;
    return SysDispatch(id, 0, SYSOP_CUTTAIL, Text(path), out, 0);
}

int ZRSYSCALL ZRSYSDirClipName(SysId id, const char *path, char *out) {
    if (!path || !out) return 0;
    return SysDispatch(id, 0, SYSOP_DIRCLIPNAME, Text(path), out, static_cast<unsigned>(strlen(path)));
}

int ZRSYSCALL ZRSYSDirName(SysId id, const char *path, char *out) {
    if (!path || !out) return 0;
    return SysDispatch(id, 0, SYSOP_DIRNAME, Text(path), out, static_cast<unsigned>(strlen(path)));
}

int ZRSYSCALL ZRSYSIsCase(SysId id) { return SysDispatch(id, 0, SYSOP_ISCASE, nullptr, nullptr, 0); }

int ZRSYSCALL ZRSYSIsDirUp(SysId id, const char *name) {
    if (!name) return 0;
    return SysDispatch(id, 0, SYSOP_ISDIRUP, Text(name), nullptr, 0);
}

int ZRSYSCALL ZRSYSIsRoot(SysId id, const char *path) {
    if (!path) return 0;
    return SysDispatch(id, 0, SYSOP_ISROOT, Text(path), nullptr, 0);
}

int ZRSYSCALL ZRSYSIsWild(SysId id, const char *name) {
    if (!name) return 0;
    return SysDispatch(id, 0, SYSOP_ISWILD, Text(name), nullptr, 0);
}

int ZRSYSCALL ZRSYSListAdd(SysId id, int list, const char *dirPath, const char *text, unsigned len) {
    return SysParseHandle(id, list, SYSOP_LISTADD, text ? text : "", dirPath ? dirPath : "", text ? len : 0);
}

int ZRSYSCALL ZRSYSListOpen(SysId id, const char *dirPath, const char *text, unsigned len) {
    return OpenListing(id, SYSOP_LISTOPEN, dirPath, text, len);
}

int ZRSYSCALL ZRSYSNameListOpen(SysId id, const char *dirPath, const char *text, unsigned len) {
    return OpenListing(id, SYSOP_NAMELIST, dirPath, text, len);
}

int ZRSYSCALL ZRSYSListClose(int list) {
    SysListDestroy(list);
    return 0;
}

int ZRSYSCALL ZRSYSNameListClose(int list) {
    SysListDestroy(list);
    return 0;
}

int ZRSYSCALL ZRSYSFindFirst(int list, SysFileInfo *info, char *name) {
    return Walk(list, info, name, [](SysList &l) { return l.first; });
}

int ZRSYSCALL ZRSYSFindLast(int list, SysFileInfo *info, char *name) {
    return Walk(list, info, name, [](SysList &l) { return l.last; });
}

int ZRSYSCALL ZRSYSFindNext(int list, SysFileInfo *info, char *name) {
    return Walk(list, info, name, [](SysList &l) { return l.current ? l.current->next : nullptr; });
}

int ZRSYSCALL ZRSYSFileFind(int list, SysFileInfo *info, char *name) {
    if (!info || !name) return 0;
    SysList *l = SysListFind(list);
    SysEntry *e = l ? SysEntryLookup(*l, name, strlen(name)) : nullptr;
    if (!e) return 0;
    SysEntryCopyOut(*e, info, name);
    return 1;
}

int ZRSYSCALL ZRSYSFileDelete(int list, const char *name) {
    if (!name) return 0;
    SysList *l = SysListFind(list);
    if (!l) return 0;
    SysEntry *e = SysEntryLookup(*l, name, strlen(name));
    if (e) SysEntryDelete(*l, e);
    return 1;
}

}  // extern "C"
