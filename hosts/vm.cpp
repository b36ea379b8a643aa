// VM/CMS hosts. A listing has one file per line, the file name and the file
// type as its first two words; an entry is named "NAME.TYPE". A file type of
// DISK names a minidisk, which the client enters like a directory. Paths are
// opaque: the library never takes them apart.
//
//   MAINT191 DISK A
//   PROFILE  EXEC     A1 F 80
#include <string>

#include "dates/timestamp.h"
#include "hosts/hosts.h"
#include "hosts/line_readers.h"
#include "hosts/line_shapes.h"
#include "hosts/opaque.h"
#include "hosts/pair.h"
#include "store/store.h"
#include "store/text.h"

// 1 when the text of name from its last '.' on is ".DISK" in any case.
static int SysVmIsDisk(const char *name, int length) {
    if (!name || length <= 0) return 0;
    int dot = length - 1;
    while (dot >= 0 && name[dot] != '.') --dot;
    if (dot < 0 || length - dot != 5) return 0;
    return SysStrNICmp(name + dot, ".DISK", 5) == 0 ? 1 : 0;
}

// Reads one line with the file name starting at nameCol; false when the line
// gives no entry. A minidisk gets diskType, any other file SYS_TYPE_FILE.
static bool SysVmParseLine(SysList &list, const SysLine &line, int nameCol, uint16_t diskType) {
    if (nameCol < 0 || static_cast<size_t>(nameCol) >= line.Length()) return false;
    const char *fileName = line.begin + nameCol;
    const char *fileNameEnd = SysSkipWord(fileName, line.end);
    if (fileNameEnd == fileName) return false;  // a line that begins with a space
    const char *fileType = SysSkipSpaces(fileNameEnd, line.end);
    const char *fileTypeEnd = SysSkipWord(fileType, line.end);
    // The file type must be followed by a space; this keeps out a lone word
    // and a line cut short after its second word.
    if (fileTypeEnd == line.end) return false;

    std::string name(fileName, fileNameEnd);
    name += '.';
    name.append(fileType, fileTypeEnd);

    uint16_t type = SYS_TYPE_FILE;
    if (SysVmIsDisk(name.data(), static_cast<int>(name.size()))) {
        name.resize(name.size() - 5);  // the ".DISK" goes: the minidisk's name
        type = diskType;
    }
    SysEntryAddLine(list, line, type, {name.data(), name.data() + name.size()});  // a lost entry still counts as read
    return true;
}

namespace {

// The name stands first on every line, so no column is learned: what the
// first entry fixes is only that it has been read, after which a minidisk
// is a disk.
constexpr int kNameCol = 0;
struct VmColumns {};

// A minidisk met as the first entry shows as a directory.
const char *SysVmFirstEntry(SysList &list, const char *text, const char *end, VmColumns *) {
    SysLine line;
    while (SysTakeLine(&text, end, &line)) {
        if (SysVmParseLine(list, line, kNameCol, SYS_TYPE_DIR)) return text;
    }
    return nullptr;
}

void SysVmRestEntries(SysList &list, const char *pos, const char *end, const VmColumns &) {
    SysLine line;
    while (SysTakeLine(&pos, end, &line)) SysVmParseLine(list, line, kNameCol, SYS_TYPE_DISK);
}

}  // namespace

void SysVmParse(SysList &list, const SysListingText &in) {
    SysParseEntryPair(list, in, SysVmFirstEntry, SysVmRestEntries);
}

extern const SysHostOps kSysVmHost = {
    SysVmParse, SysNameListParse, &kSysOpaquePaths, SysReadVmTimestamp, SysVmReadLine, SysVmLineShape,
};
