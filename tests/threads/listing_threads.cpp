// The C++ interface's listings from many threads: each thread parses
// listings of several forms whose names carry its own prefix, adds to,
// walks, searches and prunes them, moves them between owners and keeps a
// few across rounds, so that handles are taken and given back in an order
// that differs from thread to thread.
#include <array>
#include <string>
#include <utility>

#include "threads.h"
#include "zrftpsn.hpp"

namespace zr = zrftpsn;

namespace {

// The forms of one thread's listings, their names starting with own.
struct Texts {
    std::string unix_, unixMore, ntDos, vms, names;
};

Texts TextsOf(const std::string &own) {
    Texts t;
    // A directory, a file past 4 GiB and a link, then a file added later.
    t.unix_ = "drwxr-xr-x   2 ftp      ftp          512 Nov 28  1996 " + own + "dir\n" +
              "-rw-r--r--   1 ftp      ftp   6000000000 Mar 14 09:20 " + own + "big\n" +
              "lrwxrwxrwx   1 ftp      ftp            6 Mar 14 09:20 " + own + "link -> " + own + "big\n";
    t.unixMore = "-rw-r--r--   1 ftp      ftp        10342 Mar 14 09:20 " + own + "late\n";
    t.ntDos = "01-15-96  10:30AM                 1234 " + own + "readme.txt\r\n" +
              "01-02-96  11:00AM       <DIR>          " + own + "sub dir\r\n";
    t.vms = "Directory USER1:[SMITH]\r\n\r\n" + own +
            "BUILD.COM;4   2  12-JAN-1995 10:11:12  [SMITH]  (RWED,RWED,RE,)\r\n" + own +
            "MAIL.MAI;1   18  02-FEB-1995 16:40:05  [SMITH]  (RW,RW,,)\r\n";
    t.names = own + "one\r\n" + own + "two\r\n" + own + "three\r\n";
    return t;
}

// The number of entries a walk meets, all of which must be the thread's.
size_t Walk(const zr::Listing &listing, const std::string &own, int thread, long round) {
    size_t walked = 0;
    for (const zr::Entry &e : listing) {
        Expect(e.name.compare(0, own.size(), own) == 0, thread, round, "a foreign entry");
        ++walked;
    }
    return walked;
}

}  // namespace

void RunListingThread(int thread, long rounds) {
    const std::string own = "t" + std::to_string(thread) + "-";
    const Texts texts = TextsOf(own);
    std::array<zr::Listing, 3> kept;
    for (long round = 0; round < rounds; ++round) {
        zr::Listing unix = zr::parse(zr::SysId::Unix, texts.unix_, "/pub");
        unix.add(texts.unixMore);
        Expect(Walk(unix, own, thread, round) == 4, thread, round, "unix walk");
        std::optional<zr::Entry> big = unix.find(own + "big");
        Expect(big && big->size == 6000000000u && big->type == zr::EntryType::File, thread, round, "find big");
        std::optional<zr::Entry> link = unix.find(own + "link");
        Expect(link && link->name == own + "link" && link->target == own + "big", thread, round, "find link");
        Expect(unix.find(own + "late").has_value(), thread, round, "find added");
        Expect(unix.erase(own + "dir") && !unix.find(own + "dir") && unix.size() == 3, thread, round, "erase");

        zr::Listing nt = zr::parse(zr::SysId::NtDosStyle, texts.ntDos);
        std::optional<zr::Entry> sub = nt.find(own + "sub dir");
        Expect(Walk(nt, own, thread, round) == 2 && sub && sub->type == zr::EntryType::Dir, thread, round, "nt");
        zr::Listing vms = zr::parse(zr::SysId::Vms, texts.vms, "USER1:[SMITH]");
        Expect(Walk(vms, own, thread, round) == 2 && vms.find(own + "MAIL.MAI;1"), thread, round, "vms");
        zr::Listing names = zr::parse_names(zr::SysId::Unix, texts.names);
        Expect(names.erase(own + "two") && Walk(names, own, thread, round) == 2, thread, round, "names");

        // A moved-from listing is empty; its entries live on in the new
        // owner, and a move-assignment frees what the kept slot held.
        zr::Listing moved(std::move(unix));
        // NOLINTNEXTLINE(bugprone-use-after-move): the moved-from state is what is checked
        Expect(unix.empty() && moved.size() == 3, thread, round, "move");
        kept[static_cast<size_t>(round) % kept.size()] = std::move(round % 2 ? moved : nt);
        for (const zr::Listing &k : kept) Walk(k, own, thread, round);
    }
}
