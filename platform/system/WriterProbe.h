#pragma once
// "Has the writer finished?": a file is ready when no process holds it open
// for writing. The answer comes from a read lease, which the kernel grants
// only on a file that nobody has open for writing; the lease is given back at
// once. The file is opened without following a symbolic link.
#include <string>

namespace platform::system {

enum class TWriterState {
    Finished, // nobody writes the file
    Writing,  // a process holds it open for writing
    Missing,  // it cannot be opened as a regular file (gone, a link, no access)
};

TWriterState ProbeWriter(const std::string& path);

} // namespace platform::system
