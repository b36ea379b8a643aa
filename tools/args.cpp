#include "args.h"

#include "systems.h"

Args ParseArgs(int argc, char **argv, int first, const std::vector<std::string> &valued,
               const std::vector<std::string> &flags, OptionValues *values) {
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

const std::string *Value(const OptionValues &values, const char *name) {
    const std::string *found = nullptr;
    for (const auto &v : values) {
        if (v.first == name) found = &v.second;
    }
    return found;
}

SysId SystemOrFail(const std::string &text) {
    SysId id = ParseSystem(text);
    if (id == 0)
        throw UsageError{"unknown system '" + text + "' (see zrftpsn systems; aliases: " + SystemAliases() + ")"};
    return id;
}
