#include "support.h"

#include <cstring>
#include <fstream>
#include <sstream>

#include "store/store.h"

std::ostream &operator<<(std::ostream &os, const Entry &e) {
    return os << "{type " << e.type << ", size " << e.size << " (" << e.size64 << "), date '" << e.date
              << "', name '" << e.name << "', line '" << e.line << "'}";
}

std::vector<Entry> ListEntries(int list) {
    std::vector<Entry> out;
    SysList *l = SysListFind(list);
    const SysEntry *stored = l ? l->first : nullptr;
    SysFileInfo info;
    char name[256];
    for (int ok = ZRSYSFindFirst(list, &info, name); ok; ok = ZRSYSFindNext(list, &info, name)) {
        Entry e;
        e.type = info.type;
        e.size = info.size;
        e.date = info.date;
        e.name = name;
        e.line = info.line;
        if (stored) {
            e.size64 = stored->size;
            e.fullName.assign(stored->Name(), stored->nameLen);
            stored = stored->next;
        }
        out.push_back(e);
    }
    return out;
}

std::vector<Entry> ParseListing(SysId id, const std::string &text, bool names, const std::string &dirPath) {
    // The text is copied into a buffer of exactly its length, so a read past
    // its end shows up under the address sanitizer.
    std::vector<char> buffer(text.begin(), text.end());
    const char *data = buffer.empty() ? "" : buffer.data();
    auto len = static_cast<unsigned>(buffer.size());
    int list = names ? ZRSYSNameListOpen(id, dirPath.c_str(), data, len) : ZRSYSListOpen(id, dirPath.c_str(), data, len);
    std::vector<Entry> entries = ListEntries(list);
    ZRSYSListClose(list);
    return entries;
}

std::string ReadSample(const std::string &name) {
    std::ifstream in(std::string(ZRFTPSN_SAMPLES) + "/" + name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

namespace {
// Output buffers with room to spare, filled with a guard byte so that a
// missing terminator shows.
std::vector<char> Buffer(const std::string &path, size_t extra) {
    std::vector<char> buf(path.size() + extra + 64, '\x7f');
    buf.back() = '\0';
    return buf;
}
}  // namespace

PathResult CatTail(SysId id, const std::string &path, const std::string &name) {
    std::vector<char> buf = Buffer(path + name, 8);
    std::memcpy(buf.data(), path.c_str(), path.size() + 1);
    int r = ZRSYSCatTail(id, buf.data(), name.c_str());
    return {buf.data(), r};
}

PathResult CutTail(SysId id, const std::string &path) {
    std::vector<char> buf = Buffer(path, 8);
    buf[0] = '\0';
    int r = ZRSYSCutTail(id, path.c_str(), buf.data());
    return {buf.data(), r};
}

PathResult ClipName(SysId id, const std::string &path) {
    std::vector<char> buf = Buffer(path, 8);
    buf[0] = '\0';
    int r = ZRSYSDirClipName(id, path.c_str(), buf.data());
    return {buf.data(), r};
}

PathResult DirName(SysId id, const std::string &path) {
    std::vector<char> buf = Buffer(path, 8);
    buf[0] = '\0';
    int r = ZRSYSDirName(id, path.c_str(), buf.data());
    return {buf.data(), r};
}
