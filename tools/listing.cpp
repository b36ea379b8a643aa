#include "listing.h"

#include <algorithm>
#include <iostream>
#include <vector>

namespace {

const char *TypeName(unsigned type) {
    switch (type) {
        case SYS_TYPE_DIR: return "dir";
        case SYS_TYPE_FILE: return "file";
        case SYS_TYPE_LINK: return "link";
        case SYS_TYPE_DISK: return "disk";
        default: return "-";
    }
}

struct Row {
    std::string type, size, date, name, line;
};

void PrintRows(const std::vector<Row> &rows, bool lines) {
    size_t wType = 4, wSize = 4, wDate = 4, wName = 4;
    for (const Row &r : rows) {
        wType = std::max(wType, r.type.size());
        wSize = std::max(wSize, r.size.size());
        wDate = std::max(wDate, r.date.size());
        wName = std::max(wName, r.name.size());
    }
    auto print = [&](const Row &r) {
        std::string out = r.type + std::string(wType - r.type.size() + 2, ' ');
        out += std::string(wSize - r.size.size(), ' ') + r.size + "  ";
        out += r.date + std::string(wDate - r.date.size() + 2, ' ');
        if (lines) out += r.name + std::string(wName - r.name.size() + 2, ' ');
        // Only the padding goes: the last column is printed as it stands, so
        // a name's own trailing spaces are kept.
        const std::string &last = lines ? r.line : r.name;
        if (last.empty()) {
            while (!out.empty() && out.back() == ' ') out.pop_back();
        }
        out += last;
        std::cout << out << '\n';
    };
    print({"TYPE", "SIZE", "DATE", "NAME", "LINE"});
    for (const Row &r : rows) print(r);
}

}  // namespace

SysId AutoSystem(const std::string &greeting, const std::string *syst) {
    SysId id = ZRSYSFromGreeting(SYS_AUTO, greeting.c_str());
    if (id == SYS_OTHER && syst) id = ZRSYSFromSyst(syst->c_str());
    return id;
}

int PrintListing(SysId id, const std::string &dirPath, const std::string &text, bool names, bool lines) {
    unsigned len = static_cast<unsigned>(text.size());
    const char *dir = dirPath.c_str();
    int list = names ? ZRSYSNameListOpen(id, dir, text.data(), len) : ZRSYSListOpen(id, dir, text.data(), len);
    if (list == 0) {
        std::cerr << "zrftpsn: out of memory\n";
        return 1;
    }
    std::vector<Row> rows;
    SysFileInfo info;
    char name[256];
    for (int ok = ZRSYSFindFirst(list, &info, name); ok; ok = ZRSYSFindNext(list, &info, name)) {
        rows.push_back({TypeName(info.type), std::to_string(info.size), info.date, name, info.line});
    }
    ZRSYSListClose(list);
    PrintRows(rows, lines);
    return 0;
}
