// Without libFuzzer (the ordinary build): replays files and folders of inputs through the target, so
// that every input a fuzzer once found stays a regression case of the suite.
#include "tests/fuzz/FuzzSupport.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

int Replay(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), {});
    LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    return 1;
}

} // namespace

int main(int argc, char** argv) {
    int count = 0;
    for (int i = 1; i < argc; ++i) {
        const fs::path path = argv[i];
        if (fs::is_directory(path)) {
            std::vector<fs::path> files;
            for (const auto& entry : fs::recursive_directory_iterator(path))
                if (entry.is_regular_file()) files.push_back(entry.path());
            std::sort(files.begin(), files.end());
            for (const fs::path& file : files)
                count += Replay(file);
        } else if (fs::is_regular_file(path)) {
            count += Replay(path);
        } else {
            std::fprintf(stderr, "no such input file or folder: %s\n", path.c_str());
            return 2;
        }
    }
    std::printf("%d inputs replayed\n", count);
    return 0;
}
