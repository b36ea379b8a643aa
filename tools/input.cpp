#include "input.h"

#include <fcntl.h>
#include <sys/stat.h>
#ifndef _WIN32
#include <signal.h>
#include <sys/mman.h>
#include <unistd.h>
#endif

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iostream>
#include <stdexcept>

namespace {

// Appends the rest of the stream to text in blocks: a listing may be
// large, and a copy of it through a string stream would hold it twice.
void AppendRest(std::istream &in, std::string &text) {
    char block[1 << 16];
    while (in.read(block, sizeof block) || in.gcount() > 0) text.append(block, static_cast<size_t>(in.gcount()));
}

#ifndef _WIN32
// A mapped file cut short by another process while the tool reads it
// faults on the pages past its new end. That run fails with a message and
// status 1, as an unreadable file does, not with the signal's crash.
void ShrankWhileRead(int) {
    static const char kWhy[] = "zrftpsn: the input file was cut short while it was read\n";
    ssize_t written = write(STDERR_FILENO, kWhy, sizeof kWhy - 1);
    (void)written;
    _exit(1);
}

void FailOnShrinking() {
    struct sigaction on {};
    on.sa_handler = ShrankWhileRead;
    sigemptyset(&on.sa_mask);
    sigaction(SIGBUS, &on, nullptr);
}

// The file's first `size` bytes mapped, or null where it cannot be mapped
// or has grown past size since (the rest is then read as of a pipe).
const char *MapWhole(const std::string &file, std::size_t size) {
    const int fd = open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return nullptr;
    char past;
    void *at = pread(fd, &past, 1, static_cast<off_t>(size)) == 0
                   ? mmap(nullptr, size, PROT_READ, MAP_PRIVATE | MAP_POPULATE, fd, 0)
                   : MAP_FAILED;
    close(fd);
    if (at == MAP_FAILED) return nullptr;
    FailOnShrinking();
    // The parse reads the text once from its start to its end.
    madvise(at, size, MADV_SEQUENTIAL);
    return static_cast<const char *>(at);
}
#endif

}  // namespace

InputText::InputText(const std::string &file) {
    if (file == "-") {
        AppendRest(std::cin, read_);
        return;
    }
    const auto fail = [&](const std::string &why) { return std::runtime_error("cannot read " + file + ": " + why); };
    struct stat info;
    if (stat(file.c_str(), &info) != 0) throw fail(std::strerror(errno));
    // A directory opens as a stream that gives no bytes: an empty listing
    // in place of an error.
    if (S_ISDIR(info.st_mode)) throw fail("is a directory");
#ifndef _WIN32
    if (S_ISREG(info.st_mode) && info.st_size > 0) {
        const auto size = static_cast<std::size_t>(info.st_size);
        mapped_ = MapWhole(file, size);
        if (mapped_) {
            mappedSize_ = size;
            return;
        }
    }
#endif
    std::ifstream in(file, std::ios::binary);
    if (!in) throw fail(std::strerror(errno));
    if (S_ISREG(info.st_mode)) {
        // A file of known size is read straight into its text in one piece,
        // not grown block by block.
        read_.resize(static_cast<size_t>(info.st_size));
        in.read(read_.data(), static_cast<std::streamsize>(read_.size()));
        read_.resize(static_cast<size_t>(in.gcount()));
    }
    // The rest: all of a pipe or a device, what a file has grown by since.
    if (!in.eof()) AppendRest(in, read_);
    if (in.bad()) throw fail(std::strerror(errno));
}

InputText::~InputText() {
#ifndef _WIN32
    if (mapped_) munmap(const_cast<char *>(mapped_), mappedSize_);
#endif
}
