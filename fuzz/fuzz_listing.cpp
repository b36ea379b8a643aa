// Fuzz target: any bytes as the listing text of any host, then every
// operation a client runs on the listing and on the text as a path.
// The first byte picks the host and whether the text is a name list.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "dates/timestamp.h"
#include "frame/host_table.h"
#include "ident/shapes.h"
#include "zrftpsn.h"


extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    if (size < 1) return 0;
    // The host table's order: the corpus files' first bytes depend on it.
    const size_t idCount = SysHostCount();
    SysId id = SysHostRows()[data[0] % idCount].id;
    bool names = (data[0] / idCount) % 2 == 1;
    // The text is handed over with its exact length and no terminator, so a
    // read past its end is caught by the address sanitizer.
    std::vector<char> text(data + 1, data + size);
    const char *p = text.empty() ? nullptr : text.data();
    auto len = static_cast<unsigned>(text.size());
    int list = names ? ZRSYSNameListOpen(id, "/dir", p, len) : ZRSYSListOpen(id, "/dir", p, len);
    ZRSYSListAdd(id, list, "/dir", p, len);

    SysFileInfo info;
    char name[256];
    std::vector<std::string> seen;
    SysTimestamp time;
    for (int ok = ZRSYSFindFirst(list, &info, name); ok; ok = ZRSYSFindNext(list, &info, name)) {
        seen.emplace_back(name);
        SysReadTimestamp(id, info.date, std::strlen(info.date), 0, &time);
    }
    ZRSYSFindLast(list, &info, name);
    for (const std::string &n : seen) {
        std::strcpy(name, n.c_str());
        ZRSYSFileFind(list, &info, name);
        ZRSYSFileDelete(list, n.c_str());
    }
    ZRSYSListClose(list);
    // The text's form: every form's shape test reads every line.
    SysIdentifyListingForm(p, text.size());
    SysCountListingLines(id, p, text.size());
    // The whole text as a stored date, of this host and of the machine forms.
    for (int32_t dateId : {id, SYS_MLSD, SYS_EPLF}) SysReadTimestamp(dateId, p, text.size(), 1700000000, &time);

    // The same bytes, up to the first NUL, as a path and as a name.
    std::string s(text.begin(), text.end());
    s = s.c_str();
    std::vector<char> buf(2 * s.size() + 64, '\0');
    std::memcpy(buf.data(), s.c_str(), s.size() + 1);
    ZRSYSCatTail(id, buf.data(), s.c_str());
    ZRSYSCutTail(id, s.c_str(), buf.data());
    ZRSYSDirClipName(id, s.c_str(), buf.data());
    ZRSYSDirName(id, s.c_str(), buf.data());
    ZRSYSIsDirUp(id, s.c_str());
    ZRSYSIsRoot(id, s.c_str());
    ZRSYSIsWild(id, s.c_str());
    ZRSYSIsCase(id);
    ZRSYSFromGreeting(id, s.c_str());
    ZRSYSFromSyst(s.c_str());
    ZRSYSFromNTDirstyle(s.c_str());
    ZRSYSFromDirectory(s.c_str());
    ZRSYSGetSystemID(s.c_str());
    return 0;
}
