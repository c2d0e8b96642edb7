/*
 * mkdtemp replaces the six X characters in place and creates the folder. The destructor deletes
 * the folder and its contents, ignoring errors so that it never throws.
 */
#include "core/TemporaryFolder.h"

#include "core/Exception.h"
#include "core/LogText.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace core {

TemporaryFolder::TemporaryFolder(const std::string& parent) {
    std::string pattern = parent;
    if (!pattern.empty() && pattern.back() != '/')
        pattern += '/';
    pattern += "impaginex-XXXXXX";
    if (::mkdtemp(pattern.data()) == nullptr)
        throw OsError(ShownDiskName(pattern) + ": " + std::strerror(errno));
    path_ = pattern + "/";
}

TemporaryFolder::~TemporaryFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

} // namespace core
