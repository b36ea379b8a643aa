// Command-line arguments shared by the tool's commands.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "zrftpsn.h"

// A fault in the command line: reported with the usage exit status.
struct UsageError {
    std::string message;
};

// The options given, as (name, value) pairs in their order; flags have "".
using OptionValues = std::vector<std::pair<std::string, std::string>>;

struct Args {
    std::vector<std::string> operands;
    bool help = false;
};

// Reads argv[first..]: options named in valued take the next argument as
// their value (or the text after '=' in --name=value), those in flags take
// none, --help and -h set help, the rest are operands. An unknown option, a
// missing value or a flag given a value throws UsageError.
Args ParseArgs(int argc, char **argv, int first, const std::vector<std::string> &valued,
               const std::vector<std::string> &flags, OptionValues *values);
// The value of the last option called name, or null when it was not given.
const std::string *Value(const OptionValues &values, const char *name);
// The id a --system argument names; throws UsageError when it names none.
SysId SystemOrFail(const std::string &text);
