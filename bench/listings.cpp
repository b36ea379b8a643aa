/*
 * Writes made-up directory listings in six server layouts and opens or walks them through the C
 * interface. GenerateListing starts a fresh generator, adds the heading its form needs, then has
 * one Append function write each entry line from the generator and the line's index. AllForms ties
 * each form to the system id and directory that OpenListing passes to the parser. CachedListing
 * holds one generated text between calls, and Stopwatch reads the calling thread's processor
 * clock.
 */
#include "listings.h"

#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <ctime>

namespace {

// splitmix64: a fixed seed gives the same listing on every machine.
struct Random {
    uint64_t state = 0x2545F4914F6CDD1DULL;
    uint64_t Next() {
        uint64_t z = (state += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }
    // Gives 0 to n - 1, so n must not be zero.
    unsigned Below(unsigned n) { return static_cast<unsigned>(Next() % n); }
    // Sizes spread over every order of magnitude up to 10^10.
    uint64_t Size() {
        uint64_t limit = 10;
        // The limit ends between 10 and 10^10. A draw of 2 makes it 1000, and the size is then 0
        // to 1000 inclusive.
        for (unsigned digits = Below(10); digits > 0; --digits) limit *= 10;
        return Next() % (limit + 1);
    }
};

enum class Kind { File, Dir, Link };

// Of ten equal draws, 0 to 6 give a file, 7 and 8 a directory and 9 a link.
Kind KindOf(Random &r) {
    unsigned k = r.Below(10);
    return k < 7 ? Kind::File : k < 9 ? Kind::Dir : Kind::Link;
}

const char *const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
// clang-format off
const char *const kVmsMonths[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                  "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
// clang-format on

// A name with spaces one time in four; line 0 never has one (the first
// entry line of an MS-DOS style listing ends its name at a space).
std::string SpacedName(Random &r, size_t i, Kind kind) {
    const char *stem = kind == Kind::Dir ? "dir" : kind == Kind::Link ? "link" : "file";
    char buf[64];
    if (i > 0 && r.Below(4) == 0) {
        snprintf(buf, sizeof buf, "my %s %zu copy.txt", stem, i);
    } else {
        // The index i stands in both shapes of name, which keeps the names within a listing
        // distinct.
        snprintf(buf, sizeof buf, "%s-%zu.dat", stem, i);
    }
    return buf;
}

void AppendUnix(std::string &out, Random &r, size_t i, bool links) {
    Kind kind = KindOf(r);
    // Links turn into files, so without links about eight entries in ten are files.
    if (!links && kind == Kind::Link) kind = Kind::File;
    const char *perms = kind == Kind::Dir ? "drwxr-xr-x" : kind == Kind::Link ? "lrwxrwxrwx" : "-rw-r--r--";
    char date[16];
    // Both date shapes are 12 characters wide, so the name column does not shift between them.
    // Days stop at 28 because every month has that many.
    if (r.Below(2)) {
        snprintf(date, sizeof date, "%s %2u %02u:%02u", kMonths[r.Below(12)], 1 + r.Below(28), r.Below(24),
                 r.Below(60));
    } else {
        snprintf(date, sizeof date, "%s %2u  %4u", kMonths[r.Below(12)], 1 + r.Below(28), 1990 + r.Below(35));
    }
    std::string name = SpacedName(r, i, kind);
    if (kind == Kind::Link) name += " -> target/" + std::to_string(i);
    char line[512];
    // The conditional's type is uint64_t because Size returns one, so the 4096 also matches
    // PRIu64. Directories draw no size.
    snprintf(line, sizeof line, "%s %3u owner%-3u group%-3u %12" PRIu64 " %s %s\r\n", perms, 1 + r.Below(9),
             r.Below(100), r.Below(100), kind == Kind::Dir ? 4096 : r.Size(), date, name.c_str());
    out += line;
}

void AppendNtDos(std::string &out, Random &r, size_t i) {
    Kind kind = r.Below(4) == 0 ? Kind::Dir : Kind::File;
    char size[32];
    if (kind == Kind::Dir) {
        // Padded on the right to 12 characters, so that when the line sets it in a 20-wide column
        // <DIR> begins where a 12-wide size field would.
        snprintf(size, sizeof size, "%-12s", "<DIR>");
    } else {
        snprintf(size, sizeof size, "%12" PRIu64, r.Size());
    }
    // A 12-hour clock, 1 to 12, to go with the AM or PM drawn below.
    unsigned hour = 1 + r.Below(12);
    char line[512];
    snprintf(line, sizeof line, "%02u-%02u-%02u  %02u:%02u%s %20s %s\r\n", 1 + r.Below(12), 1 + r.Below(28),
             r.Below(100), hour, r.Below(60), r.Below(2) ? "AM" : "PM", size, SpacedName(r, i, kind).c_str());
    out += line;
}

void AppendVms(std::string &out, Random &r, size_t i) {
    bool dir = r.Below(5) == 0;
    char name[40];
    snprintf(name, sizeof name, "%s%zu.%s;%u", dir ? "DIR" : "FILE", i, dir ? "DIR" : "DAT", 1 + r.Below(9));
    char line[512];
    // The size is divided by 512 to give blocks: the largest, 10^10, becomes 19531250 and fits the
    // 10-wide column.
    snprintf(line, sizeof line, "%-24s %10" PRIu64 "  %02u-%s-%4u %02u:%02u:%02u  [SMITH]  (RWED,RWED,RE,)\r\n", name,
             r.Size() / 512, 1 + r.Below(28), kVmsMonths[r.Below(12)], 1990 + r.Below(35), r.Below(24), r.Below(60),
             r.Below(60));
    out += line;
}

void AppendMvs(std::string &out, Random &r, size_t i) {
    char line[512];
    // About one line in twenty is a migrated data set, which has a name but none of the other
    // columns.
    if (r.Below(20) == 0) {
        snprintf(line, sizeof line, "Migrated                                                USER.OLD%zu\r\n", i);
    } else {
        bool po = r.Below(3) == 0;
        snprintf(line, sizeof line, "WORK%02u 3390   %4u/%02u/%02u %2u %4u  %-4s %5u %5u  %s  USER.DS%zu\r\n",
                 r.Below(100), 1990 + r.Below(35), 1 + r.Below(12), 1 + r.Below(28), 1 + r.Below(9), r.Below(9999),
                 po ? "FB" : "VB", 80 + r.Below(200), 6144 + r.Below(21000), po ? "PO" : "PS", i);
    }
    out += line;
}

void AppendDos(std::string &out, Random &r, size_t i) {
    bool dir = r.Below(5) == 0;
    char name[32];
    snprintf(name, sizeof name, "F%zu.%s", i, dir ? "D" : "TXT");
    char size[24];
    if (dir) {
        snprintf(size, sizeof size, "%s", "<DIR>");
    } else {
        // At most 11 digits, since 10^10 is the largest size; that just fills the line's 11-wide
        // column.
        snprintf(size, sizeof size, "%" PRIu64, r.Size());
    }
    char line[256];
    snprintf(line, sizeof line, "%-12s %11s  %02u-%02u-%02u  %02u:%02u\r\n", name, size, 1 + r.Below(12),
             1 + r.Below(28), r.Below(100), r.Below(24), r.Below(60));
    out += line;
}

}  // namespace

// Built on the first call and kept until exit, so references to its rows stay valid. A new Form
// needs a row here as well as a case in GenerateListing.
const std::vector<FormInfo> &AllForms() {
    // clang-format off
    static const std::vector<FormInfo> forms = {
        {Form::Unix, "unix", SYS_UNIX, "/pub"},          {Form::NtDos, "nt_dos", SYS_NT_DOSSTYLE, "/pub"},
        {Form::NtUnix, "nt_unix", SYS_WINDOWS_NT, "/pub"}, {Form::Vms, "vms", SYS_VMS, "USER1:[SMITH]"},
        {Form::Mvs, "mvs", SYS_MVS_IBM, "USER."},        {Form::Dos, "dos", SYS_WINDOWS, "C:\\"},
    };
    // clang-format on
    return forms;
}

const FormInfo &InfoOf(Form form) {
    for (const FormInfo &f : AllForms()) {
        if (f.form == form) return f;
    }
    // A form without a row falls back to the first one, Unix.
    return AllForms().front();
}

std::string GenerateListing(Form form, size_t lines) {
    // Seeded afresh on each call, so a listing does not depend on those generated before it.
    Random r;
    std::string out;
    // An estimate of 90 bytes a line, to spare regrowth; a longer text still fits, as the string
    // grows.
    out.reserve(lines * 90 + 128);
    if (form == Form::Unix) out += "total " + std::to_string(lines * 4) + "\r\n";
    if (form == Form::Vms) out += "Directory USER1:[SMITH]\r\n\r\n";
    if (form == Form::Mvs) out += "Volume Unit    Referred Ext Used Recfm Lrecl BlkSz Dsorg Dsname\r\n";
    for (size_t i = 0; i < lines; ++i) {
        switch (form) {
            case Form::Unix: AppendUnix(out, r, i, true); break;
            case Form::NtUnix: AppendUnix(out, r, i, false); break;
            case Form::NtDos: AppendNtDos(out, r, i); break;
            case Form::Vms: AppendVms(out, r, i); break;
            case Form::Mvs: AppendMvs(out, r, i); break;
            case Form::Dos: AppendDos(out, r, i); break;
        }
    }
    if (form == Form::Vms) out += "\r\nTotal of " + std::to_string(lines) + " files, 1234 blocks.\r\n";
    return out;
}

int OpenListing(Form form, const std::string &text) {
    const FormInfo &f = InfoOf(form);
    return ZRSYSListOpen(f.id, f.dir, text.data(), static_cast<unsigned>(text.size()));
}

// The name buffer is overwritten at each step, so every name is copied out. A walk that finds
// nothing gives an empty vector.
std::vector<std::string> NamesOf(int list) {
    std::vector<std::string> names;
    SysFileInfo info;
    char name[256];
    for (int ok = ZRSYSFindFirst(list, &info, name); ok; ok = ZRSYSFindNext(list, &info, name)) {
        names.emplace_back(name);
    }
    return names;
}

// The reference is to the one cached string: a call for another form or size replaces the text
// under it. The cache has no lock, so calls must not overlap.
const std::string &CachedListing(Form form, size_t lines) {
    static Form cachedForm = Form::Unix;
    static size_t cachedLines = 0;
    static std::string text;
    // The empty test makes the first call generate even for zero Unix lines, which the starting
    // values would otherwise match.
    if (cachedLines != lines || cachedForm != form || text.empty()) {
        text = GenerateListing(form, lines);
        cachedForm = form;
        cachedLines = lines;
    }
    return text;
}

namespace {
// Each thread has its own such clock, so a Stopwatch must be read on the thread that made it.
double ThreadSeconds() {
    timespec t;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}
}  // namespace

Stopwatch::Stopwatch() : start_(ThreadSeconds()) {}
double Stopwatch::Seconds() const { return ThreadSeconds() - start_; }
