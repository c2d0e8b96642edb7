#pragma once
// A file opened for reading by one name directly in a folder, never through
// a link: the name is opened relative to the folder, a link under it is not
// followed, and what was opened is checked to be a regular file, so that
// neither a link nor a FIFO, a device or a folder put under the name can lead
// the reader elsewhere or hang it. The check and the open are one step: no
// swap between them changes what is read.
#include <cstdint>
#include <string>

namespace platform::system {

class TFileInFolder {
public:
    enum class TKind {
        Missing,  // nothing under the name, or no such folder
        File,     // a regular file, open
        NotAFile, // a link, a folder, a FIFO or any other kind of file
    };

    // Opens name (one name, no "/") in folder (empty: the current one). Throws core::ReadError when
    // the folder cannot be opened, or the name for another reason than the
    // three kinds above (no permission, say).
    TFileInFolder(const std::string& folder, const std::string& name);
    TFileInFolder(const TFileInFolder&) = delete;
    TFileInFolder& operator=(const TFileInFolder&) = delete;
    ~TFileInFolder();

    TKind Kind() const { return kind_; }
    // The open file and its size when it was opened; Kind() is File.
    int Handle() const { return fd_; }
    std::int64_t Size() const { return size_; }

private:
    TKind kind_ = TKind::Missing;
    int fd_ = -1;
    std::int64_t size_ = 0;
};

} // namespace platform::system
