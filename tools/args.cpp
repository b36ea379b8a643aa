/*
 * Sorts a command's arguments into options and operands by the names that command accepts.
 * ParseArgs appends to the caller's list without clearing it, and Value later searches that list.
 * Bad input leaves by a thrown UsageError, with the pairs read before it still in the list.
 */
#include "args.h"

#include "zrftpsn.hpp"

namespace {
bool Named(const std::vector<std::string> &names, const std::string &name) {
    for (const std::string &n : names) {
        if (n == name) return true;
    }
    return false;
}
}  // namespace

Args ParseArgs(int argc, char **argv, int first, const std::vector<std::string> &valued,
               const std::vector<std::string> &flags, OptionValues *values) {
    Args args;
    for (int i = first; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--help" || a == "-h") {
            // Reading goes on, so an unknown option after --help still throws.
            args.help = true;
        } else if (a.size() > 2 && a.compare(0, 2, "--") == 0) {
            // --name=value is --name value in one argument.
            const size_t equals = a.find('=');
            // Only the first '=' splits: --a=b=c gives "b=c", and --a= gives an empty value.
            const std::string name = a.substr(0, equals);
            if (Named(valued, name)) {
                if (equals != std::string::npos) {
                    values->emplace_back(name, a.substr(equals + 1));
                } else if (i + 1 < argc) {
                    // The next argument is taken whatever it looks like, even --help, and skipped
                    // by the loop.
                    values->emplace_back(name, argv[++i]);
                } else {
                    throw UsageError{"option " + name + " needs a value"};
                }
            } else if (Named(flags, name)) {
                if (equals != std::string::npos) throw UsageError{"option " + name + " takes no value"};
                values->emplace_back(name, "");
            } else {
                throw UsageError{"unknown option " + name};
            }
        } else {
            // A lone "--" and single-dash words such as -x land here too.
            args.operands.push_back(a);
        }
    }
    return args;
}

// The pointer reaches into values, so appending to the list may invalidate it.
const std::string *Value(const OptionValues &values, const char *name) {
    const std::string *found = nullptr;
    for (const auto &v : values) {
        if (v.first == name) found = &v.second;
    }
    return found;
}

SysId SystemOrFail(const std::string &text) {
    std::optional<zrftpsn::SysId> id = zrftpsn::system_from_name(text);
    if (!id) {
        std::string aliases;
        for (const std::string &a : zrftpsn::system_aliases()) aliases += (aliases.empty() ? "" : ", ") + a;
        throw UsageError{"unknown system '" + text + "' (see zrftpsn systems; aliases: " + aliases + ")"};
    }
    return static_cast<SysId>(*id);
}
