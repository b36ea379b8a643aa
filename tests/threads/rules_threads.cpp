// Identification, the catalogue and the path rules from many threads: each
// answer must be the one a single thread got before the others started,
// which also shows any state these functions share between calls.
#include <functional>
#include <string>
#include <vector>

#include "threads.h"
#include "zrftpsn.hpp"

namespace zr = zrftpsn;

namespace {

std::string Id(zr::SysId id) { return std::to_string(static_cast<int>(id)); }

struct Rule {
    const char *what;
    std::function<std::string()> ask;
};

const std::vector<Rule> &Rules() {
    static const std::vector<Rule> rules = {
        {"identify_greeting", [] { return Id(zr::identify_greeting("220 Microsoft FTP Service")); }},
        {"identify_greeting held", [] { return Id(zr::identify_greeting("220 ready", zr::SysId::Windows)); }},
        {"identify_syst", [] { return Id(zr::identify_syst("215 UNIX Type: L8")); }},
        {"identify_dirstyle", [] { return Id(zr::identify_dirstyle("200 MSDOS-like directory output is off")); }},
        {"identify_path", [] { return Id(zr::identify_path("USER1:[SMITH.PUB]")); }},
        {"systems",
         [] {
             std::string all;
             for (const zr::System &s : zr::systems()) all += Id(s.id) + "=" + s.name + ";";
             return all;
         }},
        {"system_name", [] { return zr::system_name(zr::SysId::MvsIbm); }},
        {"system_id", [] { return Id(zr::system_id("mvs (ibm)").value_or(zr::SysId::Auto)); }},
        {"version", [] { return zr::version(); }},
        {"cat_tail", [] { return zr::cat_tail(zr::SysId::Vms, "USER1:[SMITH]", "PUB.DIR;1"); }},
        {"cut_tail", [] { return zr::cut_tail(zr::SysId::Unix, "/pub/incoming"); }},
        {"clip_name", [] { return zr::clip_name(zr::SysId::Unix, "/pub/incoming/new"); }},
        {"dir_name", [] { return zr::dir_name(zr::SysId::Vms, "PUB.DIR;1"); }},
        {"tests",
         [] {
             return std::to_string(zr::is_case(zr::SysId::Unix)) +
                    std::to_string(zr::is_dir_up(zr::SysId::Vms, "[-]")) +
                    std::to_string(zr::is_root(zr::SysId::Unix, "/")) +
                    std::to_string(zr::is_wild(zr::SysId::Windows, "*.txt"));
         }},
    };
    return rules;
}

std::vector<std::string> gExpected;  // written by LearnRules before any thread starts

}  // namespace

void LearnRules() {
    for (const Rule &r : Rules()) gExpected.push_back(r.ask());
}

void RunRulesThread(int thread, long rounds) {
    const std::vector<Rule> &rules = Rules();
    for (long round = 0; round < rounds; ++round) {
        // Each thread starts at another rule, so that different rules run
        // at the same moment.
        for (size_t i = 0; i < rules.size(); ++i) {
            size_t at = (i + static_cast<size_t>(thread)) % rules.size();
            Expect(rules[at].ask() == gExpected[at], thread, round, rules[at].what);
        }
    }
}
