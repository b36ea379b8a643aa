// The bytes of a listing or server text the tool is given: a file, or
// standard input for "-".
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// A file's bytes, or standard input's. A regular file is mapped where the
// system can, not read: the pages the system already caches for it are then
// the text, where a copy would fill as many fresh pages, which cost more
// than the parse of what they hold. A pipe, a device, standard input and a
// file still growing when it is opened are read into memory of the text's
// own. A file that cannot be read throws std::runtime_error: a failure of
// the run (exit status 1), not of the command line.
class InputText {
public:
    explicit InputText(const std::string &file);
    ~InputText();
    InputText(const InputText &) = delete;
    InputText &operator=(const InputText &) = delete;

    std::string_view text() const { return mapped_ ? std::string_view(mapped_, mappedSize_) : read_; }

private:
    std::string read_;
    const char *mapped_ = nullptr;
    std::size_t mappedSize_ = 0;
};
