// zrftpsn: the library from the command line. Parses listings, names the
// host system of a server text, and runs path operations, through the
// library's public interfaces only: the C++ one for listings (whole texts
// and sizes), the C one for the path operations, whose results it shows.
#include <cstdio>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "args.h"
#include "input.h"
#ifdef ZRFTPSN_HAVE_FETCH
#include "fetch.h"
#endif
#include "json.h"
#include "listing.h"
#include "zrftpsn.hpp"

namespace {

constexpr int kUsageError = 2;

const char kMainHelp[] =
    "usage: zrftpsn COMMAND [ARGS...]\n"
    "\n"
    "commands:\n"
    "  list      parse a directory listing and print its entries\n"
    "  systems   print the known host systems and the library version\n"
    "  identify  name the host system from a server text or a path\n"
    "  path      run one path operation of a host system\n"
#ifdef ZRFTPSN_HAVE_FETCH
    "  fetch     fetch a directory listing from an FTP server and print it\n"
#else
    "  fetch     (not built: libcurl was not found when this tool was built)\n"
#endif
    "\n"
    "zrftpsn COMMAND --help describes a command; zrftpsn --version prints the\n"
    "library's version.\n";

const char kListHelp[] =
    "usage: zrftpsn list [--system NAME|ID|auto] [--greeting TEXT] [--syst TEXT]\n"
    "                    [--dir PATH] [--names] [--lines] [--long] [--json] [--now ISO]\n"
    "                    [--zone ZONE] [--verbose] FILE|-\n"
    "\n"
    "Parses the LIST reply in FILE (- reads standard input) and prints one row\n"
    "per entry: type, size (- where the listing gives none), date text, the\n"
    "time it gives in ISO 8601 (Z when UTC) when some entry has one, name, and\n"
    "a link's target in a column of its own when the listing shows one.\n"
    "  --system S    the host system: a display name, an id, an alias or auto\n"
    "                (the default): the greeting's system if it names one,\n"
    "                else the SYST reply's, where its parser reads the\n"
    "                listing; else the form the listing itself has (an NLST\n"
    "                reply: Other); a text of no listing form gives no\n"
    "                entry, and exit status 1 unless it is blank; Windows NT\n"
    "                reads a listing in the MS-DOS style as such. A system\n"
    "                that reads no entry of a listing exits with status 1\n"
    "  --greeting T  the server's greeting line, for auto\n"
    "  --syst T      the server's reply to SYST, for auto\n"
    "  --dir PATH    the listed directory, as the server names it (some hosts'\n"
    "                listings depend on it, e.g. MVS data sets of a prefix)\n"
    "  --names       FILE is an NLST reply: one name per line (no sizes: - in\n"
    "                the table, null in JSON)\n"
    "  --lines       add a column with each entry's raw listing line\n"
    "  --long        add PERMISSIONS, OWNER and GROUP columns, as the lines show\n"
    "                them\n"
    "  --json        print JSON Lines instead: one object per entry with the\n"
    "                keys type (file, dir, link, disk or unknown), size (a\n"
    "                number, or null), date, time (ISO 8601, or null), name,\n"
    "                target, line, permissions, mode (the Unix permission\n"
    "                bits as a number), owner, group, unique (the server's\n"
    "                id of the file: MLSD, EPLF) and rights (what the server\n"
    "                lets this client do: MLSD's perm letters), each null\n"
    "                where the line shows none; a text that is not UTF-8 is\n"
    "                read as Windows-1252, and raw then gives the line's\n"
    "                bytes in base64\n"
    "  --now ISO     read dates listed without a year as of this UTC time\n"
    "                (YYYY-MM-DD[THH:MM[:SS]][Z]) instead of the clock's: each\n"
    "                gets the year that puts it at or before ISO plus one day\n"
    "  --zone ZONE   the server's time zone, an offset (+0100, -05:30, UTC) or\n"
    "                a zone name (Europe/Berlin, daylight saving per date):\n"
    "                local times of day are shown in UTC\n"
    "  --verbose     say on standard error how many non-blank lines gave no\n"
    "                entry (headings and totals the host sends aside)\n";

const char kSystemsHelp[] =
    "usage: zrftpsn systems\n"
    "\n"
    "Prints each host system's id and display name, then the version text.\n";

const char kIdentifyHelp[] =
    "usage: zrftpsn identify [--json] --greeting TEXT [--syst TEXT] | --syst TEXT\n"
    "                        | --dirstyle TEXT | --path TEXT | --listing FILE|-\n"
    "\n"
    "Prints the host system's id and name, learned from the server's greeting\n"
    "(with auto), its SYST reply, its reply to the Windows NT directory-style\n"
    "command, the form of a directory path, or the form of the LIST reply in\n"
    "FILE (MLSD, EPLF, or the host whose lines make up most of its first lines;\n"
    "Other where no form has more than half of them), with the share of the\n"
    "lines that have that form (\"share 0.92\").\n"
    "Given both the greeting and the SYST reply, it decides as list --system\n"
    "auto does before it looks at the listing: the greeting's system if it\n"
    "names one, else the SYST reply's.\n"
    "  --json        print {\"id\": ID, \"name\": NAME} instead (with --listing\n"
    "                also \"share\": SHARE)\n";

const char kPathHelp[] =
    "usage: zrftpsn path --system NAME|ID OP ARGS...\n"
    "\n"
    "Runs one path operation of the host system and prints its output (for\n"
    "the operations that write one) and its result:\n"
    "  cat PATH NAME   append NAME to the directory PATH\n"
    "  cut PATH        the last component of PATH\n"
    "  clip PATH       a short display form of PATH\n"
    "  dirname PATH    the directory name that PATH stands for\n"
    "  iscase          are names case-sensitive\n"
    "  isdirup NAME    is NAME the parent-directory name\n"
    "  isroot PATH     is PATH the root\n"
    "  iswild NAME     does NAME hold a wildcard\n";

// Prints the id and its label on one line ("2400  Unix"), or with json
// the object {"id":2400,"name":"Unix"}.
void PrintSystem(SysId id, bool json) {
    if (json) {
        std::cout << "{\"id\":" << id << ",\"name\":" << JsonString(zrftpsn::system_label(zrftpsn::SysId(id))) << "}\n";
    } else {
        std::cout << id << "  " << zrftpsn::system_label(zrftpsn::SysId(id)) << '\n';
    }
}

// The form of a listing with the share of its lines that have it, two
// decimals: "2400  Unix  share 0.92", or {"id":2400,"name":"Unix","share":0.92}.
void PrintListingForm(const zrftpsn::ListingForm &form, bool json) {
    const auto id = static_cast<SysId>(form.system);
    const std::string label = zrftpsn::system_label(form.system);
    char share[16];
    std::snprintf(share, sizeof share, "%.2f", form.share);
    if (json) {
        std::cout << "{\"id\":" << id << ",\"name\":" << JsonString(label) << ",\"share\":" << share << "}\n";
    } else {
        std::cout << id << "  " << label << "  share " << share << '\n';
    }
}

int CmdList(int argc, char **argv) {
    OptionValues v;
    Args args = ParseArgs(argc, argv, 2, {"--system", "--greeting", "--syst", "--dir", "--now", "--zone"},
                          {"--names", "--lines", "--long", "--json", "--verbose"}, &v);
    if (args.help) return std::cout << kListHelp, 0;
    if (args.operands.size() != 1) throw UsageError{"list needs exactly one FILE (or -)"};
    const ListingOutput how = ListingOutputOf(v);
    const std::string *system = Value(v, "--system");
    SysId id = SystemOrFail(system ? *system : "auto");
    const InputText input(args.operands[0]);
    const std::string_view text = input.text();
    if (id == SYS_AUTO) {
        const std::string *greeting = Value(v, "--greeting");
        const std::string *syst = Value(v, "--syst");
        // A name list has one form whatever the host.
        id = how.names ? AutoSystem(greeting ? *greeting : "", syst)
                       : ListingSystem({greeting ? *greeting : "", syst ? *syst : ""}, text);
        if (id == SYS_AUTO && NoListingForm(text) != 0) return 1;
    }
    const std::string *dir = Value(v, "--dir");
    return PrintListing(id, dir ? *dir : "", text, how);
}

int CmdSystems(int argc, char **argv) {
    OptionValues v;
    Args args = ParseArgs(argc, argv, 2, {}, {}, &v);
    if (args.help) return std::cout << kSystemsHelp, 0;
    if (!args.operands.empty()) throw UsageError{"systems takes no arguments"};
    for (const zrftpsn::System &s : zrftpsn::systems()) std::cout << static_cast<SysId>(s.id) << "  " << s.name << '\n';
    std::cout << "version " << zrftpsn::version() << '\n';
    return 0;
}

int CmdIdentify(int argc, char **argv) {
    OptionValues v;
    Args args = ParseArgs(argc, argv, 2, {"--greeting", "--syst", "--dirstyle", "--path", "--listing"}, {"--json"}, &v);
    if (args.help) return std::cout << kIdentifyHelp, 0;
    const bool json = Value(v, "--json") != nullptr;
    OptionValues texts;
    for (const auto &option : v) {
        if (option.first != "--json") texts.push_back(option);
    }
    const std::string *greeting = Value(texts, "--greeting");
    const std::string *syst = Value(texts, "--syst");
    // The greeting and the SYST reply come together from one server.
    const bool both = texts.size() == 2 && greeting && syst;
    if ((texts.size() != 1 && !both) || !args.operands.empty()) {
        throw UsageError{
            "identify needs one of --greeting, --syst, --dirstyle, --path, --listing (or --greeting with --syst)"};
    }
    const std::string &what = texts[0].first;
    const std::string &text = texts[0].second;
    if (what == "--listing") return PrintListingForm(zrftpsn::identify_listing(InputText(text).text()), json), 0;
    SysId id = both                   ? AutoSystem(*greeting, syst)
               : what == "--greeting" ? AutoSystem(text, nullptr)
               : what == "--syst"     ? static_cast<SysId>(zrftpsn::identify_syst(text))
               : what == "--dirstyle" ? static_cast<SysId>(zrftpsn::identify_dirstyle(text))
                                      : static_cast<SysId>(zrftpsn::identify_path(text));
    PrintSystem(id, json);
    return 0;
}

int CmdPath(int argc, char **argv) {
    OptionValues v;
    Args args = ParseArgs(argc, argv, 2, {"--system"}, {}, &v);
    if (args.help) return std::cout << kPathHelp, 0;
    const std::string *system = Value(v, "--system");
    if (!system) throw UsageError{"path needs --system"};
    SysId id = SystemOrFail(*system);
    // auto names no host, and every path operation would answer 0 for it.
    if (id == SYS_AUTO) throw UsageError{"path needs a host system, not auto"};
    if (args.operands.empty()) throw UsageError{"path needs an operation"};
    const std::string op = args.operands[0];
    std::vector<std::string> in(args.operands.begin() + 1, args.operands.end());
    auto need = [&](size_t n) {
        if (in.size() != n) throw UsageError{"path " + op + " takes " + std::to_string(n) + " argument(s)"};
    };
    // Every host's output fits in the input's length plus a few characters.
    size_t room = 64;
    for (const std::string &s : in) room += 2 * s.size();
    std::vector<char> out(room, '\0');
    int result;
    bool hasOutput = true;
    if (op == "cat") {
        need(2);
        std::snprintf(out.data(), out.size(), "%s", in[0].c_str());
        result = ZRSYSCatTail(id, out.data(), in[1].c_str());
    } else if (op == "cut" || op == "clip" || op == "dirname") {
        need(1);
        result = op == "cut"    ? ZRSYSCutTail(id, in[0].c_str(), out.data())
                 : op == "clip" ? ZRSYSDirClipName(id, in[0].c_str(), out.data())
                                : ZRSYSDirName(id, in[0].c_str(), out.data());
    } else {
        hasOutput = false;
        if (op == "iscase") {
            need(0);
            result = ZRSYSIsCase(id);
        } else if (op == "isdirup" || op == "isroot" || op == "iswild") {
            need(1);
            result = op == "isdirup"  ? ZRSYSIsDirUp(id, in[0].c_str())
                     : op == "isroot" ? ZRSYSIsRoot(id, in[0].c_str())
                                      : ZRSYSIsWild(id, in[0].c_str());
        } else {
            throw UsageError{"unknown path operation '" + op + "'"};
        }
    }
    if (hasOutput) std::cout << out.data() << '\n';
    std::cout << "result " << result << '\n';
    return 0;
}

}  // namespace

int main(int argc, char **argv) {
    try {
        std::string cmd = argc > 1 ? argv[1] : "";
        if (cmd == "list") return CmdList(argc, argv);
        if (cmd == "systems") return CmdSystems(argc, argv);
        if (cmd == "identify") return CmdIdentify(argc, argv);
        if (cmd == "path") return CmdPath(argc, argv);
#ifdef ZRFTPSN_HAVE_FETCH
        if (cmd == "fetch") return CmdFetch(argc, argv);
#else
        if (cmd == "fetch") throw UsageError{"fetch is not built: libcurl was not found when this tool was built"};
#endif
        if (cmd == "--help" || cmd == "-h" || cmd == "help") return std::cout << kMainHelp, 0;
        if (cmd == "--version") {
            if (argc > 2) throw UsageError{"--version takes no arguments"};
            return std::cout << "zrftpsn " << zrftpsn::version() << '\n', 0;
        }
        throw UsageError{cmd.empty() ? "no command given (try zrftpsn --help)" : "unknown command '" + cmd + "'"};
    } catch (const UsageError &e) {
        std::cerr << "zrftpsn: " << e.message << '\n';
        return kUsageError;
    } catch (const std::exception &e) {
        std::cerr << "zrftpsn: " << e.what() << '\n';
        return 1;
    }
}
