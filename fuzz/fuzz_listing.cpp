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
#include "store/handles.h"
#include "zrftpsn.h"
#include "zrftpsn.hpp"

using namespace zrsys;  // the library's internals

namespace {

// A text the reader gives must lie inside the stored raw line or the
// continuation line kept with it.
void CheckRun(const SysRun &run, const SysEntry &e) {
    if (run.len == 0) return;
    const SysLine more = e.More();
    bool inRaw = run.text >= e.Raw() && run.text + run.len <= e.Raw() + e.RawLen();
    bool inMore = run.text >= more.begin && run.text + run.len <= more.end;
    if (!inRaw && !inMore) __builtin_trap();
}

// Every stored entry through its host's line reader, as the C++ layer
// reads each entry it makes.
void ReadEveryLine(int list, SysId id) {
    const SysHostRow *row = SysHostOf(id);
    const SysList *l = SysListFind(list);
    if (!row || !row->ops->readLine || !l) return;
    for (const SysEntry *e = l->first; e; e = e->next) {
        SysLineFacts facts;
        row->ops->readLine(*e, SysLineContext{id, 1700000000, row->ops->readDate}, facts);
        CheckRun(facts.permissions, *e);
        CheckRun(facts.owner, *e);
        CheckRun(facts.group, *e);
        CheckRun(facts.unique, *e);
        CheckRun(facts.rights, *e);
    }
}

// Where a text is cut into pieces, chosen by the fuzzer through the text's
// own last bytes (so the corpus keeps its meaning): the last byte says how
// many cuts, the bytes before it how far apart they lie.
std::vector<size_t> CutsOf(const std::vector<char> &text) {
    std::vector<size_t> cuts;
    if (text.empty()) return cuts;
    const size_t n = text.size();
    const size_t count = static_cast<unsigned char>(text[n - 1]) % 8;
    const size_t step = n / 256 + 1;
    size_t at = 0;
    for (size_t i = 0; i < count && i + 2 <= n; ++i) {
        at += static_cast<unsigned char>(text[n - 2 - i]) * step % (n + 1);
        if (at > n) break;
        cuts.push_back(at);
    }
    return cuts;
}

// The text handed to Listing::add in pieces must give what the whole text
// gives: the same entries in the same order, and the same unread lines.
void CheckPieces(SysId id, bool names, const std::vector<char> &text) {
    const auto cppId = static_cast<zrftpsn::SysId>(id);
    zrftpsn::ParseOptions options;
    options.now = std::chrono::system_clock::time_point(std::chrono::seconds(1700000000));
    const std::string_view whole(text.data(), text.size());
    zrftpsn::Listing all =
        names ? zrftpsn::parse_names(cppId, whole, "/dir", options) : zrftpsn::parse(cppId, whole, "/dir", options);
    zrftpsn::Listing pieces =
        names ? zrftpsn::parse_names(cppId, {}, "/dir", options) : zrftpsn::parse(cppId, {}, "/dir", options);
    size_t from = 0;
    for (size_t cut : CutsOf(text)) {
        pieces.add(whole.substr(from, cut - from));
        from = cut;
    }
    pieces.add(whole.substr(from));
    pieces.finish();
    if (all.size() != pieces.size() || all.unread_lines() != pieces.unread_lines()) __builtin_trap();
    auto a = all.begin();
    for (auto p = pieces.begin(); p != pieces.end(); ++p, ++a) {
        if (*a != *p) __builtin_trap();
    }
}

}  // namespace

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
    ReadEveryLine(list, id);
    CheckPieces(id, names, text);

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
