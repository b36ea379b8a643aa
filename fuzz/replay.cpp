// Runs the fuzz target over the files named on the command line, for
// builds without libFuzzer. Each file is tried behind every possible first
// byte, so every sample listing goes through every host and operation.
// Files after --as-is are fuzz inputs (the corpus, findings among them),
// run exactly as they are: their first byte already picks the host.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size);

int main(int argc, char **argv) {
    bool asIs = false;
    int files = 0;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--as-is") == 0) {
            asIs = true;
            continue;
        }
        std::ifstream in(argv[i], std::ios::binary);
        if (!in) {
            std::fprintf(stderr, "cannot read %s\n", argv[i]);
            return 1;
        }
        ++files;
        std::vector<uint8_t> data(asIs ? 0 : 1);
        data.insert(data.end(), std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        if (asIs) {
            LLVMFuzzerTestOneInput(data.data(), data.size());
            continue;
        }
        for (int first = 0; first < 256; ++first) {
            data[0] = static_cast<uint8_t>(first);
            LLVMFuzzerTestOneInput(data.data(), data.size());
        }
    }
    std::printf("%d inputs replayed\n", files);
    return 0;
}
