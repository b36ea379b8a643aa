// Runs the fuzz target over the files named on the command line, for
// builds without libFuzzer. Each file is tried behind every possible first
// byte, so every sample listing goes through every host and operation.
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size);

int main(int argc, char **argv) {
    for (int i = 1; i < argc; ++i) {
        std::ifstream in(argv[i], std::ios::binary);
        if (!in) {
            std::fprintf(stderr, "cannot read %s\n", argv[i]);
            return 1;
        }
        std::vector<uint8_t> data(1);
        data.insert(data.end(), std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        for (int first = 0; first < 256; ++first) {
            data[0] = static_cast<uint8_t>(first);
            LLVMFuzzerTestOneInput(data.data(), data.size());
        }
    }
    std::printf("%d inputs replayed through every host\n", argc - 1);
    return 0;
}
