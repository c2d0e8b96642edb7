// The record of converted but unfiled spools beside "Spool", as a starting
// service reads it: its entries are parsed, checked against the files of
// "Spool", and whatever is kept written back in a form that reads the same;
// a record that cannot be read whole is set aside as it was.
#include "conversion/spool/UnfiledSpools.h"
#include "core/FileBytes.h"
#include "fuzz/FuzzHarnesses.h"
#include "fuzz/FuzzSupport.h"

#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

namespace fuzz {

int FuzzUnfiledRecord(const std::uint8_t* data, std::size_t size) {
    using conversion::TUnfiledSpools;
    const std::string_view bytes = Bytes(data, size);
    const auto records = TUnfiledSpools::ParseRecords(bytes);
    // What is written back parses to the same entries, and is never taken
    // for damaged.
    bool damaged = false;
    const auto again = TUnfiledSpools::ParseRecords(TUnfiledSpools::FormatRecords(records), damaged);
    if (damaged || again.size() != records.size())
        std::abort();
    for (std::size_t i = 0; i < records.size(); ++i)
        if (again[i].Name != records[i].Name || again[i].Folder != records[i].Folder ||
            again[i].Inode != records[i].Inode || again[i].Size != records[i].Size)
            std::abort();

    static const std::string program = [] {
        const std::string folder = ScratchFolder() + "unfiled/";
        ::mkdir(folder.c_str(), 0755);
        ::mkdir((folder + "Spool").c_str(), 0755);
        WriteScratchFile("unfiled/Spool/a.txt", "a");
        return folder;
    }();
    WriteScratchFile("unfiled/Spool.nonarchiviati", bytes);
    return Guarded([&] {
        TUnfiledSpools unfiled;
        // A record set aside is the input itself, kept as it was.
        if (const auto setAside = unfiled.Open(program + "Spool.nonarchiviati", program)) {
            if (core::ReadFileBytes(setAside->Path, bytes.size()) != bytes)
                std::abort();
            ::unlink(setAside->Path.c_str());
        }
        unfiled.FolderOf(program + "Spool/a.txt");
    });
}

} // namespace fuzz
