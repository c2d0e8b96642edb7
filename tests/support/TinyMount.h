#pragma once
// A small tmpfs mounted on a folder for the length of a test: a full disk
// (a few kilobytes) or a read-only file system, where the process may mount
// (root). Tests skip with the reason when it may not; permission bits would
// prove nothing, since root writes through them.
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <sys/mount.h>

namespace testsupport {

class TinyMount {
public:
    // options as for mount -o, e.g. "size=16k" or "ro,size=16k".
    TinyMount(const std::string& folder, const std::string& options) : folder_(folder) {
        std::filesystem::create_directories(folder);
        if (::mount("tmpfs", folder.c_str(), "tmpfs", 0, options.c_str()) == 0)
            mounted_ = true;
        else
            reason_ =
                std::string("cannot mount a tmpfs on a test folder (needs root): ") + std::strerror(errno);
    }
    ~TinyMount() {
        if (mounted_)
            ::umount2(folder_.c_str(), MNT_DETACH);
    }
    TinyMount(const TinyMount&) = delete;
    TinyMount& operator=(const TinyMount&) = delete;

    bool Mounted() const { return mounted_; }
    const std::string& Reason() const { return reason_; }
    // Fills the file system up, leaving less than a block free.
    void Fill() const {
        const std::string path = folder_ + "/filler";
        std::FILE* file = std::fopen(path.c_str(), "wb");
        if (file == nullptr)
            return;
        const std::string block(1024, 'f');
        while (std::fwrite(block.data(), 1, block.size(), file) == block.size() && std::fflush(file) == 0) {
        }
        std::fclose(file);
    }

private:
    std::string folder_;
    bool mounted_ = false;
    std::string reason_;
};

} // namespace testsupport

// Skips the test when the folder could not be mounted.
#define SKIP_UNLESS_MOUNTED(mount)                                                                           \
    if (!(mount).Mounted())                                                                                  \
    GTEST_SKIP() << (mount).Reason()
