// Replays kept inputs through a harness without libFuzzer:
//   fuzz_regressions <harness> <file or folder>...
// Every input that ever failed stays under fuzz/regressions/<harness>/;
// a crash or a sanitizer report ends this program and fails its test.
#include "fuzz/FuzzHarnesses.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// Lists the regular files of a path. That is the path itself when it is a file, every file below
// it when it is a folder, and nothing when it is neither or cannot be checked. The list is sorted
// so that each run replays in the same order.
std::vector<std::filesystem::path> Inputs(const std::filesystem::path& where) {
    std::vector<std::filesystem::path> files;
    std::error_code error;
    if (std::filesystem::is_regular_file(where, error))
        files.push_back(where);
    else if (std::filesystem::is_directory(where, error))
        for (const auto& entry : std::filesystem::recursive_directory_iterator(where))
            if (entry.is_regular_file())
                files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

} // namespace

// Exits with 2 when the harness name is missing or unknown. Otherwise it feeds the whole of each
// file to the harness and returns 0, because a find shows up as a crash or a sanitizer report, not
// as a return value.
int main(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << "usage: fuzz_regressions <harness> <file or folder>...\n";
        return 2;
    }
    const auto harness = std::find_if(std::begin(fuzz::kHarnesses), std::end(fuzz::kHarnesses),
                                      [&](const fuzz::TNamedHarness& h) { return h.Name == argv[1]; });
    if (harness == std::end(fuzz::kHarnesses)) {
        std::cerr << "no harness named " << argv[1] << "\n";
        return 2;
    }
    int count = 0;
    for (int i = 2; i < argc; ++i) {
        for (const auto& file : Inputs(argv[i])) {
            std::ifstream in(file, std::ios::binary);
            const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
            // std::endl flushes the name before the run, so a crash still shows which input caused
            // it.
            std::cout << file.string() << std::endl;
            harness->Run(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
            ++count;
        }
    }
    std::cout << count << " inputs through " << argv[1] << "\n";
    return 0;
}
