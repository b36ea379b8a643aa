// The generic handler: from a system id to its row of the host table, and
// from an operation to the row's parser or path rule.
#include "sys.h"

#include "frame/host_table.h"
#include "store/handles.h"

namespace zrsys {

int SysDispatch(SysId id, int list, SysOp op, char *text, char *text2, unsigned len) {
    const SysHostRow *row = SysHostOf(id);
    if (!row || !row->ops->parse) return 0;  // SYS_AUTO and unknown ids
    if (op == SYSOP_LISTADD || op == SYSOP_LISTOPEN || op == SYSOP_NAMELIST) {
        return SysParseHandle(id, list, op, text, text2, len);
    }
    const SysPathRules *rules = row->ops->paths;
    if (!rules) return 0;
    switch (op) {
        case SYSOP_CATTAIL: return rules->catTail ? rules->catTail(text, text2) : 0;
        case SYSOP_CUTTAIL: return rules->cutTail ? rules->cutTail(text, text2) : 0;
        case SYSOP_DIRCLIPNAME: return rules->clipName ? rules->clipName(text, text2, len) : 0;
        case SYSOP_DIRNAME: return rules->dirName ? rules->dirName(text, text2, len) : 0;
        case SYSOP_ISCASE: return rules->isCase;
        case SYSOP_ISDIRUP: return rules->isDirUp ? rules->isDirUp(text) : 0;
        case SYSOP_ISROOT: return rules->isRoot ? rules->isRoot(text) : 0;
        case SYSOP_ISWILD: return rules->isWild ? rules->isWild(text) : 0;
        default: return 0;
    }
}

int SysParseHandle(SysId id, int list, SysOp op, const char *text, const char *dirPath, unsigned len) {
    SysList *l = SysListFind(list);
    if (!l) return SysHostOf(id) && SysHostOf(id)->ops->parse ? 1 : 0;  // as for a listing that is open
    return SysParseList(id, *l, op, text, dirPath, len);
}

int SysParseList(SysId id, SysList &list, SysOp op, const char *text, const char *dirPath, unsigned len,
                 SysColumnsKept *kept) {
    const SysHostRow *row = SysHostOf(id);
    if (!row || !row->ops->parse) return 0;
    SysListReading reading(list, text, len);
    if (op == SYSOP_NAMELIST) {
        row->ops->names(list, text, text + len);
    } else {
        row->ops->parse(list, {id, text, text + len, dirPath, kept});
    }
    return 1;
}

}  // namespace zrsys
