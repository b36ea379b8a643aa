// zrftpsn: the library from the command line. Parses listings, names the
// host system of a server text, and runs path operations, through the
// library's public C interface only.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "systems.h"
#include "zrftpsn.h"

namespace {

constexpr int kUsageError = 2;

struct UsageError {
    std::string message;
};

const char kMainHelp[] =
    "usage: zrftpsn COMMAND [ARGS...]\n"
    "\n"
    "commands:\n"
    "  list      parse a directory listing and print its entries\n"
    "  systems   print the known host systems and the library version\n"
    "  identify  name the host system from a server text or a path\n"
    "  path      run one path operation of a host system\n"
    "\n"
    "zrftpsn COMMAND --help describes a command.\n";

const char kListHelp[] =
    "usage: zrftpsn list [--system NAME|ID|auto] [--greeting TEXT] [--syst TEXT]\n"
    "                    [--dir PATH] [--names] [--lines] FILE|-\n"
    "\n"
    "Parses the LIST reply in FILE (- reads standard input) and prints one row\n"
    "per entry: type, size, date text and name.\n"
    "  --system S    the host system: a display name, an id, an alias or auto\n"
    "                (the default): the greeting's system if it names one,\n"
    "                else the SYST reply's, else Other\n"
    "  --greeting T  the server's greeting line, for auto\n"
    "  --syst T      the server's reply to SYST, for auto\n"
    "  --dir PATH    the listed directory, as the server names it (some hosts'\n"
    "                listings depend on it, e.g. MVS data sets of a prefix)\n"
    "  --names       FILE is an NLST reply: one name per line\n"
    "  --lines       add a column with each entry's raw listing line\n";

const char kSystemsHelp[] =
    "usage: zrftpsn systems\n"
    "\n"
    "Prints each host system's id and display name, then the version text.\n";

const char kIdentifyHelp[] =
    "usage: zrftpsn identify --greeting TEXT | --syst TEXT | --dirstyle TEXT | --path TEXT\n"
    "\n"
    "Prints the host system's id and name, learned from the server's greeting\n"
    "(with auto), its SYST reply, its reply to the Windows NT directory-style\n"
    "command, or the form of a directory path.\n";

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

// Options of the form --name VALUE, and flags; the rest are operands.
struct Args {
    std::vector<std::string> operands;
    bool help = false;
};

Args ParseArgs(int argc, char **argv, int first, const std::vector<std::string> &valued,
               const std::vector<std::string> &flags, std::vector<std::pair<std::string, std::string>> *values) {
    Args args;
    for (int i = first; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--help" || a == "-h") {
            args.help = true;
        } else if (a.size() > 2 && a.compare(0, 2, "--") == 0) {
            bool known = false;
            for (const std::string &v : valued) {
                if (a == v) {
                    if (i + 1 >= argc) throw UsageError{"option " + a + " needs a value"};
                    values->emplace_back(a, argv[++i]);
                    known = true;
                }
            }
            for (const std::string &f : flags) {
                if (a == f) {
                    values->emplace_back(a, "");
                    known = true;
                }
            }
            if (!known) throw UsageError{"unknown option " + a};
        } else {
            args.operands.push_back(a);
        }
    }
    return args;
}

const std::string *Value(const std::vector<std::pair<std::string, std::string>> &values, const char *name) {
    const std::string *found = nullptr;
    for (const auto &v : values) {
        if (v.first == name) found = &v.second;
    }
    return found;
}

SysId SystemOrFail(const std::string &text) {
    SysId id = ParseSystem(text);
    if (id == 0) throw UsageError{"unknown system '" + text + "' (see zrftpsn systems; aliases: " + SystemAliases() + ")"};
    return id;
}

std::string ReadInput(const std::string &file) {
    if (file == "-") {
        return std::string(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) throw UsageError{"cannot read " + file + ": " + std::strerror(errno)};
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) throw UsageError{"cannot read " + file};
    return text.str();
}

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
        out += r.name;
        if (lines) out += std::string(wName - r.name.size() + 2, ' ') + r.line;
        while (!out.empty() && out.back() == ' ') out.pop_back();
        std::cout << out << '\n';
    };
    print({"TYPE", "SIZE", "DATE", "NAME", "LINE"});
    for (const Row &r : rows) print(r);
}

int CmdList(int argc, char **argv) {
    std::vector<std::pair<std::string, std::string>> v;
    Args args = ParseArgs(argc, argv, 2, {"--system", "--greeting", "--syst", "--dir"}, {"--names", "--lines"}, &v);
    if (args.help) return std::cout << kListHelp, 0;
    if (args.operands.size() != 1) throw UsageError{"list needs exactly one FILE (or -)"};
    const std::string *system = Value(v, "--system");
    SysId id = SystemOrFail(system ? *system : "auto");
    if (id == SYS_AUTO) {
        const std::string *greeting = Value(v, "--greeting");
        const std::string *syst = Value(v, "--syst");
        id = ZRSYSFromGreeting(SYS_AUTO, greeting ? greeting->c_str() : "");
        if (id == SYS_OTHER && syst) id = ZRSYSFromSyst(syst->c_str());
    }
    std::string text = ReadInput(args.operands[0]);
    bool names = Value(v, "--names") != nullptr;
    const std::string *dir = Value(v, "--dir");
    const char *dirPath = dir ? dir->c_str() : "";
    unsigned len = static_cast<unsigned>(text.size());
    int list = names ? ZRSYSNameListOpen(id, dirPath, text.data(), len) : ZRSYSListOpen(id, dirPath, text.data(), len);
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
    PrintRows(rows, Value(v, "--lines") != nullptr);
    return 0;
}

int CmdSystems(int argc, char **argv) {
    std::vector<std::pair<std::string, std::string>> v;
    Args args = ParseArgs(argc, argv, 2, {}, {}, &v);
    if (args.help) return std::cout << kSystemsHelp, 0;
    if (!args.operands.empty()) throw UsageError{"systems takes no arguments"};
    for (SysId id = SYS_UNIX; id <= SYS_NETWARE; ++id) std::cout << id << "  " << SystemLabel(id) << '\n';
    char version[16];
    ZRSYSGetVersion(version, sizeof version);
    std::cout << "version " << version << '\n';
    return 0;
}

int CmdIdentify(int argc, char **argv) {
    std::vector<std::pair<std::string, std::string>> v;
    Args args = ParseArgs(argc, argv, 2, {"--greeting", "--syst", "--dirstyle", "--path"}, {}, &v);
    if (args.help) return std::cout << kIdentifyHelp, 0;
    if (v.size() != 1 || !args.operands.empty()) throw UsageError{"identify needs exactly one of --greeting, --syst, --dirstyle, --path"};
    const std::string &what = v[0].first;
    const char *text = v[0].second.c_str();
    SysId id = what == "--greeting" ? ZRSYSFromGreeting(SYS_AUTO, text)
             : what == "--syst"     ? ZRSYSFromSyst(text)
             : what == "--dirstyle" ? ZRSYSFromNTDirstyle(text)
                                    : ZRSYSFromDirectory(text);
    std::cout << id << "  " << SystemLabel(id) << '\n';
    return 0;
}

int CmdPath(int argc, char **argv) {
    std::vector<std::pair<std::string, std::string>> v;
    Args args = ParseArgs(argc, argv, 2, {"--system"}, {}, &v);
    if (args.help) return std::cout << kPathHelp, 0;
    const std::string *system = Value(v, "--system");
    if (!system) throw UsageError{"path needs --system"};
    SysId id = SystemOrFail(*system);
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
               : op == "clip"   ? ZRSYSDirClipName(id, in[0].c_str(), out.data())
                                : ZRSYSDirName(id, in[0].c_str(), out.data());
    } else {
        hasOutput = false;
        if (op == "iscase") {
            need(0);
            result = ZRSYSIsCase(id);
        } else if (op == "isdirup" || op == "isroot" || op == "iswild") {
            need(1);
            result = op == "isdirup" ? ZRSYSIsDirUp(id, in[0].c_str())
                   : op == "isroot"  ? ZRSYSIsRoot(id, in[0].c_str())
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
        if (cmd == "--help" || cmd == "-h" || cmd == "help") return std::cout << kMainHelp, 0;
        throw UsageError{cmd.empty() ? "no command given (try zrftpsn --help)" : "unknown command '" + cmd + "'"};
    } catch (const UsageError &e) {
        std::cerr << "zrftpsn: " << e.message << '\n';
        return kUsageError;
    } catch (const std::exception &e) {
        std::cerr << "zrftpsn: " << e.what() << '\n';
        return 1;
    }
}
