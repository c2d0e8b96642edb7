#pragma once
// A real temporary folder that scripts reach as drive C:, for the tests of
// the file routines; names on other drives (or without one) are refused as
// the program refuses names it has no entry for. The folder goes with it.
#include "core/Exception.h"
#include "platform/script/NativeCall.h"

#include <cstdlib>
#include <filesystem>
#include <string>

namespace scripttest {

class TMappedDrive {
public:
    TMappedDrive() {
        std::string pattern = (std::filesystem::temp_directory_path() / "impaginex-drive-XXXXXX").string();
        if (!::mkdtemp(pattern.data()))
            throw core::Exception("cannot make a test folder");
        folder_ = pattern;
    }
    ~TMappedDrive() {
        std::error_code ignored;
        std::filesystem::permissions(folder_, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ignored);
        std::filesystem::remove_all(folder_, ignored);
    }
    TMappedDrive(const TMappedDrive&) = delete;
    TMappedDrive& operator=(const TMappedDrive&) = delete;

    const std::filesystem::path& Folder() const { return folder_; }

    platform::script::TFileNameMapper Mapper() const {
        return [folder = folder_](const std::string& name) -> std::string {
            if (name.size() < 2 || (name[0] | 0x20) != 'c' || name[1] != ':')
                throw core::Exception("Unit\xE0 non configurata: " + name);
            std::string rest = name.substr(2);
            for (char& c : rest)
                if (c == '\\')
                    c = '/';
            if (rest.find("..") != std::string::npos)
                throw core::Exception("Percorso fuori dalla cartella: " + name);
            return folder.string() + (rest.empty() || rest[0] != '/' ? "/" : "") + rest;
        };
    }

private:
    std::filesystem::path folder_;
};

} // namespace scripttest
