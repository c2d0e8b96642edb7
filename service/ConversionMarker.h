#pragma once
// The marker kept beside "Spool" while spool files are converted. Before a
// file is converted its entry there counts one more attempt; when the attempt
// ends, whatever its outcome, the entry goes. An entry found before an
// attempt therefore counts the processes that died while converting that
// file: a file on which the process died twice is not converted again but
// set aside, so that a spool that kills the process cannot keep the service
// down.
//
// The marker holds one record per file, "<deaths> <inode> <name>" ended by a
// NUL (names may hold any other byte), and is replaced as a whole; it is
// removed when no attempt is under way.
#include <cstdint>
#include <string>
#include <vector>

namespace service {

class TConversionMarker {
public:
    static constexpr int kDeathsBeforeSettingAside = 2;

    // markerFile beside the folder spoolFolder; both native paths.
    TConversionMarker(std::string markerFile, std::string spoolFolder);

    // False when the process died on this file twice already: it must be set
    // aside, not converted. Else the attempt is recorded.
    bool Begin(const std::string& path);
    // The attempt on the file ended without the process dying.
    void End(const std::string& path);

private:
    struct TRecord {
        int Deaths = 0;
        std::uint64_t Inode = 0;
        std::string Name;
    };
    std::vector<TRecord> Read() const;
    void Write(const std::vector<TRecord>& records) const;

    std::string markerFile_;
    std::string spoolFolder_;
};

} // namespace service
