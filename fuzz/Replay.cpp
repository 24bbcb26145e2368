// Replays the inputs that a fuzzer once failed on, for the test builds, which have no libFuzzer: every file in the
// folders given is handed to the fuzzer's entry in turn. A fault ends the process through the sanitizers.
//
//     replay-<fuzzer> <folder>...
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <set>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

int main(int argc, char** argv)
{
    namespace fs = std::filesystem;
    std::set<fs::path> files;
    for (int i = 1; i < argc; ++i) {
        for (const auto& entry : fs::recursive_directory_iterator(argv[i])) {
            if (entry.is_regular_file())
                files.insert(entry.path());
        }
    }
    if (files.empty()) {
        std::cerr << "no input to replay\n";
        return 1;
    }
    for (const fs::path& path : files) {
        std::cerr << "replaying " << path.string() << '\n';
        std::ifstream file(path, std::ios::binary);
        const std::vector<char> content((std::istreambuf_iterator<char>(file)), {});
        // A block of exactly its size, so that a read past the end meets the sanitizer, as under libFuzzer.
        const auto input = std::make_unique<uint8_t[]>(content.size());
        std::ranges::copy(content, input.get());
        LLVMFuzzerTestOneInput(input.get(), content.size());
    }
    return 0;
}
