// Generated listings for the speed figures: the same text on every run, of
// any number of lines, in the forms real servers send most.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "zrftpsn.h"

enum class Form { Unix, NtDos, NtUnix, Vms, Mvs, Dos };

struct FormInfo {
    Form form;
    const char *label;  // benchmark name part
    SysId id;
    const char *dir;  // the listed directory
};
const std::vector<FormInfo> &AllForms();
const FormInfo &InfoOf(Form form);

// A listing of `lines` entry lines (plus the heading and total lines that
// the form has): files, directories and, where the host has them, links;
// sizes from 0 to 10^10; Unix in both date forms; names with spaces where
// the host allows them. Every entry's name is distinct.
std::string GenerateListing(Form form, size_t lines);

// The listing opened, or 0; ListClose is the caller's.
int OpenListing(Form form, const std::string &text);

// The names of an open listing, in listing order.
std::vector<std::string> NamesOf(int list);

// GenerateListing's text, kept until another form or size is asked for:
// benchmarks of one listing run one after another, and a 10^6-line text is
// too large to keep one of every kind.
const std::string &CachedListing(Form form, size_t lines);

// The processor time this thread has used, from when it is made: what the
// parsers and baselines are timed with, so that time the machine gives to
// other work while a run waits counts for neither.
class Stopwatch {
public:
    Stopwatch();
    double Seconds() const;

private:
    double start_;
};
