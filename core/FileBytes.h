#pragma once
// Reads a whole file from outside into memory: a regular file only (a FIFO
// put in its place cannot hang the reader), no larger than a limit.
#include <cstdint>
#include <string>

namespace core {

// Throws core::ReadError with the reason when the file cannot be opened or
// read, is no regular file or is larger than maxSize bytes.
std::string ReadFileBytes(const std::string& path, std::uint64_t maxSize);
// The same for a file already open (its descriptor stays open); path names
// it in the messages.
std::string ReadOpenFileBytes(int fd, const std::string& path, std::uint64_t maxSize);

// The next count bytes of an open file, fewer where it ends first; path
// names the file in the message of the core::ReadError a failed read
// throws.
std::string ReadHandleBytes(int fd, std::size_t count, const std::string& path);

} // namespace core
