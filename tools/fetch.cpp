#include "fetch.h"

#include <unistd.h>

#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>

#include "args.h"
#include "ftp.h"
#include "listing.h"
#include "progress.h"
#include "zrftpsn.hpp"

namespace {

// A directory as the parser of host id takes it: an MVS data-set name
// without the single quotes that mark it fully qualified ("'USER.'", as a
// z/OS server's PWD gives it, reads as "USER."); any other unchanged.
std::string ListedDirectory(SysId id, const std::string &directory) {
    const bool mvs = id == SYS_MVS_IBM || id == SYS_MVS_INTERLINK;
    if (mvs && directory.size() >= 2 && directory.front() == '\'' && directory.back() == '\'') {
        return directory.substr(1, directory.size() - 2);
    }
    return directory;
}

const char kFetchHelp[] =
    "usage: zrftpsn fetch [--system NAME|ID|auto] [--names | --mlsd] [--lines] [--long]\n"
    "                     [--json] [--now ISO] [--zone ZONE] [--verbose] [--timeout SECONDS]\n"
    "                     ftp://[user@]host[:port]/path/\n"
    "\n"
    "Logs in to the FTP server, lists the directory and prints the host system\n"
    "(\"system ID  NAME\") and then one row per entry, as zrftpsn list does.\n"
    "Logs in as anonymous unless the URL names a user; the password is read\n"
    "from the environment variable ZRFTPSN_PASSWORD only (required with a user)\n"
    "and is never shown.\n"
    "  --system S    the host system; auto (the default) asks the server for\n"
    "                SYST and takes the greeting's system if it names one, else\n"
    "                the SYST reply's, else the form the listing itself has;\n"
    "                with --mlsd, auto is MLSD\n"
    "  --names       fetch the NLST reply (names only) instead of LIST\n"
    "  --mlsd        fetch the MLSD reply (names, types, sizes and UTC times\n"
    "                as facts) instead of LIST; a server without MLSD makes\n"
    "                the fetch fail\n"
    "  --lines       add a column with each entry's raw listing line\n"
    "  --long        add PERMISSIONS, OWNER and GROUP columns\n"
    "  --json        print the entries as zrftpsn list --json does, and the\n"
    "                system line on standard error with --verbose only\n"
    "  --now ISO     read dates listed without a year as of this UTC time, as\n"
    "                zrftpsn list --now does\n"
    "  --zone ZONE   the server's time zone, as zrftpsn list --zone takes it\n"
    "  --verbose     show the dialogue with the server on standard error, and\n"
    "                how many non-blank lines of the listing gave no entry\n"
    "  --timeout S   give up on a connect, a reply or a stalled transfer after\n"
    "                S seconds (default 30), on the whole fetch after 10 * S\n"
    "While a transfer runs longer than a second and standard error is a\n"
    "terminal, a one-line meter there shows the bytes received and the rate\n"
    "(not with --verbose). A failure prints one line naming the server's last\n"
    "reply; exit status 1.\n";

long TimeoutOrFail(const std::string &text) {
    bool digits = !text.empty() && text.size() <= 4 && text.find_first_not_of("0123456789") == std::string::npos;
    long seconds = digits ? std::atol(text.c_str()) : 0;
    if (seconds < 1 || seconds > 3600) throw UsageError{"--timeout takes a number of seconds from 1 to 3600"};
    return seconds;
}

}  // namespace

int CmdFetch(int argc, char **argv) {
    OptionValues v;
    Args args = ParseArgs(argc, argv, 2, {"--system", "--timeout", "--now", "--zone"},
                          {"--names", "--mlsd", "--lines", "--long", "--json", "--verbose"}, &v);
    if (args.help) return std::cout << kFetchHelp, 0;
    if (args.operands.size() != 1) throw UsageError{"fetch needs exactly one ftp:// URL"};
    const ListingOutput how = ListingOutputOf(v);
    const bool mlsd = Value(v, "--mlsd") != nullptr;
    if (mlsd && how.names) throw UsageError{"fetch takes --names or --mlsd, not both"};
    const std::string *system = Value(v, "--system");
    SysId id = SystemOrFail(system ? *system : "auto");
    // An MLSD reply has one form whatever the host.
    if (mlsd && id == SYS_AUTO) id = SYS_MLSD;

    FtpRequest request;
    try {
        request.target = ParseFtpUrl(args.operands[0]);
    } catch (const std::invalid_argument &e) {
        throw UsageError{e.what()};
    }
    if (const char *password = std::getenv("ZRFTPSN_PASSWORD")) request.password = password;
    if (!request.target.user.empty() && !request.password) {
        throw UsageError{"a user's password is read from ZRFTPSN_PASSWORD, which is not set"};
    }
    request.names = how.names;
    request.mlsd = mlsd;
    request.syst = id == SYS_AUTO;
    if (const std::string *timeout = Value(v, "--timeout")) request.timeoutSeconds = TimeoutOrFail(*timeout);
    if (Value(v, "--verbose")) {
        request.dialogue = [](const std::string &line) { std::cerr << line << '\n'; };
    }

    // The meter is for a person watching: on a terminal only, and not
    // between the dialogue's lines. It is erased before anything else is
    // written, so no output, JSON or table, ever holds it.
    std::unique_ptr<ProgressMeter> meter;
    if (!request.dialogue && isatty(STDERR_FILENO)) {
        meter = std::make_unique<ProgressMeter>(stderr);
        request.received = [&meter](uint64_t bytes) { meter->Update(bytes); };
    }
    FtpListing listing;
    try {
        listing = FtpFetchListing(request);
    } catch (const FtpError &e) {
        meter.reset();
        std::cerr << "zrftpsn: " << e.what() << '\n';
        return 1;
    }
    meter.reset();
    if (id == SYS_AUTO) {
        id = how.names ? AutoSystem(listing.greeting, listing.syst.empty() ? nullptr : &listing.syst)
                       : ListingSystem({listing.greeting, listing.syst, listing.pwd}, listing.body);
    }
    // No form of its own: the system line names Other, and nothing is read.
    const SysId readAs = id;
    if (id == SYS_AUTO) id = SYS_OTHER;
    // JSON Lines hold entries only: the system line, for people, goes with
    // the dialogue.
    if (!how.json || request.dialogue) {
        std::ostream &out = how.json ? std::cerr : std::cout;
        out << "system " << id << "  " << zrftpsn::system_label(zrftpsn::SysId(id)) << '\n';
    }
    if (readAs == SYS_AUTO && NoListingForm(listing.body) != 0) return 1;
    // A URL without a path lists the login directory, which some hosts'
    // listings name their entries by.
    const std::string &directory = request.target.directory.empty() ? listing.pwd : request.target.directory;
    return PrintListing(readAs, ListedDirectory(readAs, directory), listing.body, how);
}
