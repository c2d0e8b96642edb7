/*
 * Gives every harness one scratch folder per process. The folder is made on first use with a
 * unique name under the system temporary folder. It is removed with everything in it when the
 * process ends, and WriteScratchFile puts named files into it.
 */
#include "fuzz/FuzzSupport.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace fuzz {

namespace {

struct TScratch {
    std::string Path;
    TScratch() {
        std::string pattern = (std::filesystem::temp_directory_path() / "impaginex-fuzz-XXXXXX").string();
        // mkdtemp rewrites the trailing XXXXXX in place, so pattern becomes the name of the folder
        // it created.
        if (::mkdtemp(pattern.data()) == nullptr)
            throw std::runtime_error("mkdtemp failed");
        Path = pattern + "/";
    }
    ~TScratch() {
        std::error_code ignored;
        std::filesystem::remove_all(Path, ignored);
    }
};

} // namespace

const std::string& ScratchFolder() {
    static const TScratch scratch;
    return scratch.Path;
}

std::string WriteScratchFile(const std::string& name, std::string_view bytes) {
    const std::string path = ScratchFolder() + name;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return path;
}

} // namespace fuzz
