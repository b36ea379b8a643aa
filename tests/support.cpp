#include "support.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <optional>
#include <sstream>

#include "frame/host_table.h"
#include "store/handles.h"
#include "zrftpsn.hpp"

using namespace zrsys;  // the library's internals

int AddStoredEntry(int list, std::string_view raw, std::string_view name, std::string_view date, uint64_t size,
                   uint16_t type) {
    SysList *l = SysListFind(list);
    if (!l) return 0;
    SysNewEntry e;
    e.raw = raw.data();
    e.rawLen = raw.size();
    e.name = name.data();
    e.nameLen = name.size();
    e.date = date.data();
    e.dateLen = date.size();
    e.size = size;
    e.type = type;
    return SysEntryAdd(*l, e);
}

std::ostream &operator<<(std::ostream &os, const Entry &e) {
    return os << "{type " << e.type << ", size " << e.size << " (" << e.size64 << "), date '" << e.date << "', name '"
              << e.name << "', line '" << e.line << "'}";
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
            e.fullName.assign(stored->Name(), stored->NameLen());
            stored = stored->next;
        }
        out.push_back(e);
    }
    return out;
}

std::vector<Entry> OpenThenAdd(SysId id, const std::string &first, const std::string &more,
                               const std::string &dirPath) {
    std::vector<char> firstBuffer(first.begin(), first.end());
    std::vector<char> moreBuffer(more.begin(), more.end());
    const char *firstData = firstBuffer.empty() ? "" : firstBuffer.data();
    const char *moreData = moreBuffer.empty() ? "" : moreBuffer.data();
    int list = ZRSYSListOpen(id, dirPath.c_str(), firstData, static_cast<unsigned>(firstBuffer.size()));
    EXPECT_EQ(ZRSYSListAdd(id, list, dirPath.c_str(), moreData, static_cast<unsigned>(moreBuffer.size())), 1);
    std::vector<Entry> entries = ListEntries(list);
    ZRSYSListClose(list);
    return entries;
}

void ExpectEntries(const std::vector<Entry> &got, const std::vector<Want> &want, const std::string &what) {
    ASSERT_EQ(got.size(), want.size()) << what;
    for (size_t i = 0; i < want.size(); ++i) {
        SCOPED_TRACE(what + ", entry " + std::to_string(i));
        EXPECT_EQ(got[i].fullName, want[i].name) << got[i];
        EXPECT_EQ(got[i].name, want[i].name.substr(0, 255)) << got[i];
        EXPECT_EQ(got[i].type, want[i].type) << got[i];
        EXPECT_EQ(got[i].size64, want[i].size) << got[i];
        EXPECT_EQ(got[i].date, want[i].date) << got[i];
    }
}

void ExpectEveryCutReadsWithin(SysId id, const std::string &text) {
    std::vector<Entry> whole = ParseListing(id, text);
    for (size_t cut = 0; cut < text.size(); ++cut) {
        std::vector<Entry> part = ParseListing(id, text.substr(0, cut));
        ASSERT_LE(part.size(), whole.size()) << cut;
        for (size_t i = 0; i < part.size(); ++i) {
            EXPECT_EQ(whole[i].name.compare(0, part[i].name.size(), part[i].name), 0) << cut;
        }
    }
}

std::vector<Entry> ParseListing(SysId id, const std::string &text, bool names, const std::string &dirPath) {
    // The text is copied into a buffer of exactly its length, so a read past
    // its end shows up under the address sanitizer.
    std::vector<char> buffer(text.begin(), text.end());
    const char *data = buffer.empty() ? "" : buffer.data();
    auto len = static_cast<unsigned>(buffer.size());
    int list =
        names ? ZRSYSNameListOpen(id, dirPath.c_str(), data, len) : ZRSYSListOpen(id, dirPath.c_str(), data, len);
    std::vector<Entry> entries = ListEntries(list);
    ZRSYSListClose(list);
    return entries;
}

std::string ManyUnixLines(size_t lines) {
    std::string text;
    for (size_t i = 0; i < lines; ++i) {
        text +=
            "-rw-r--r--   1 owner    group   " + std::to_string(i) + " Jan 12 10:00 file-" + std::to_string(i) + "\r\n";
    }
    return text;
}

std::string ReadSample(const std::string &name) {
    std::ifstream in(std::string(ZRFTPSN_SAMPLES) + "/" + name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<BundledSample> BundledSamples() {
    std::istringstream index(ReadSample("index.txt"));
    std::vector<BundledSample> samples;
    std::string line;
    while (std::getline(index, line)) {
        std::istringstream words(line);
        std::string system, option;
        BundledSample s;
        if (!(words >> system >> s.file) || system[0] == '#') continue;
        std::optional<zrftpsn::SysId> id = zrftpsn::system_from_name(system);
        if (!id) {
            ADD_FAILURE() << "samples/index.txt names no system: " << line;
            continue;
        }
        s.id = static_cast<SysId>(*id);
        s.names = false;
        while (words >> option) {
            if (option == "--names") s.names = true;
            if (option == "--dir") words >> s.dirPath;
        }
        s.text = ReadSample(s.file);
        samples.push_back(s);
    }
    return samples;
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

namespace {
// Runs one of the operations that write their result for path into an
// output buffer, given a fresh guarded one.
PathResult IntoBuffer(int(ZRSYSCALL *op)(SysId, const char *, char *), SysId id, const std::string &path) {
    std::vector<char> buf = Buffer(path, 8);
    buf[0] = '\0';
    int r = op(id, path.c_str(), buf.data());
    return {buf.data(), r};
}
}  // namespace

PathResult CutTail(SysId id, const std::string &path) { return IntoBuffer(ZRSYSCutTail, id, path); }
PathResult ClipName(SysId id, const std::string &path) { return IntoBuffer(ZRSYSDirClipName, id, path); }
PathResult DirName(SysId id, const std::string &path) { return IntoBuffer(ZRSYSDirName, id, path); }

void ExpectOpaquePathOps(SysId id, const std::string &path, const std::string &name) {
    SCOPED_TRACE("opaque path '" + path + "', name '" + name + "'");
    PathResult cat = CatTail(id, path, name);
    EXPECT_EQ(cat.out, name);
    EXPECT_EQ(cat.result, 1);
    for (const PathResult &r : {CutTail(id, path), ClipName(id, path), DirName(id, path)}) {
        EXPECT_EQ(r.out, path);
        EXPECT_EQ(r.result, 1);
    }
}

std::string ShapeOf(SysId id, std::string_view line) {
    const SysHostRow *row = SysHostOf(id);
    if (!row || !row->ops->shape) return "none";
    switch (row->ops->shape(line.data(), line.data() + line.size())) {
        case SysShape::Entry: return "entry";
        case SysShape::Extra: return "extra";
        case SysShape::No: break;
    }
    return "no";
}

void ExpectShapeTakesEveryEntry(SysId id, const std::string &text, const std::string &what) {
    for (const Entry &e : ParseListing(id, text)) {
        EXPECT_EQ(ShapeOf(id, e.line), "entry") << what << ": the parser reads \"" << e.line << "\" as " << e.fullName;
    }
}
