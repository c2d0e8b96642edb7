#pragma once
// A private folder made with mkdtemp under a parent folder, removed with
// everything in it when the object goes away.
#include <string>

namespace core {

class TemporaryFolder {
public:
    // Raises OsError when the folder cannot be made.
    explicit TemporaryFolder(const std::string& parent);
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    // The folder with its trailing "/".
    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

} // namespace core
