// What an MLSD or MLST entry line shows beyond its entry: the size (none
// where no size fact is given or its value is 2^64-1 or more), the modify
// time in UTC, the Unix mode, owner and group of servers that send them,
// the perm fact's letters where no mode is given, and the unique fact as
// sent (the server's id of the file, which tells two names of one file).
//
//   modify=20240115103000;perm=adfrw;size=3;type=file;unique=fe00g; a file.txt
//   type=dir;modify=20161231235960.5;UNIX.mode=0755;UNIX.owner=ann;UNIX.group=staff; sub
//   type=file;size=44;UNIX.uid=1000;UNIX.gid=100;UNIX.mode=644; motd
#include "hosts/line_readers.h"
#include "hosts/mlsd.h"

void SysMlsdReadLine(const SysEntry &entry, const SysLineContext &context, SysLineFacts &facts) {
    SysFactsStoredTime(entry, context, facts);
    SysLine size{nullptr, nullptr}, sizd{nullptr, nullptr}, perm{nullptr, nullptr}, mode{nullptr, nullptr};
    SysLine owner{nullptr, nullptr}, group{nullptr, nullptr}, uid{nullptr, nullptr}, gid{nullptr, nullptr};
    SysLine unique{nullptr, nullptr};
    SysMlsdEachFact(SysMlsdSplit(SysRawLine(entry)).facts, [&](const SysLine &name, const SysLine &value) {
        if (SysRunIsNoCase(name, "size")) size = value;
        if (SysRunIsNoCase(name, "sizd")) sizd = value;
        if (SysRunIsNoCase(name, "perm")) perm = value;
        if (SysRunIsNoCase(name, "UNIX.mode")) mode = value;
        if (SysRunIsNoCase(name, "UNIX.owner")) owner = value;
        if (SysRunIsNoCase(name, "UNIX.group")) group = value;
        if (SysRunIsNoCase(name, "UNIX.uid")) uid = value;
        if (SysRunIsNoCase(name, "UNIX.gid")) gid = value;
        if (SysRunIsNoCase(name, "unique")) unique = value;
    });
    const SysLine &bytes = size.begin ? size : sizd;
    if (bytes.begin) SysFactsSize(bytes, facts);
    facts.hasMode = mode.begin && SysOctalModeOf(mode, &facts.mode);
    facts.permissions = SysRunOf(facts.hasMode ? mode : perm.begin ? perm : SysLine{nullptr, nullptr});
    facts.owner = SysRunOf(owner.begin ? owner : uid.begin ? uid : SysLine{nullptr, nullptr});
    facts.group = SysRunOf(group.begin ? group : gid.begin ? gid : SysLine{nullptr, nullptr});
    facts.unique = SysRunOf(unique);
}
