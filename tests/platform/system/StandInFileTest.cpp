// The private files that stand in for the files writers open by name: each
// in a private folder under the target's name; a folder left empty serves
// the next stand-in, one a writer left more in goes with all it holds.
#include "platform/system/StandInFile.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>

namespace platform::system {
namespace {

namespace fs = std::filesystem;

void Write(const fs::path& path, const char* text) {
    std::ofstream(path, std::ios::binary) << text;
}

TEST(StandInFile, AFolderLeftEmptyServesTheNextAndOneWithLeftoversGoesWhole) {
    fs::path first;
    {
        const TStandInFile standIn("/srv/uscite/fattura.pdf");
        first = fs::path(standIn.Path()).parent_path();
        EXPECT_EQ(fs::path(standIn.Path()).filename(), "fattura.pdf");
        EXPECT_EQ(fs::status(first).permissions() & fs::perms::all, fs::perms::owner_all);
        Write(standIn.Path(), "%PDF");
    }
    ASSERT_TRUE(fs::is_directory(first));
    EXPECT_TRUE(fs::is_empty(first)) << "the stand-in's file outlived it";

    std::optional<TStandInFile> again(std::in_place, "/srv/uscite/bolla.tif");
    EXPECT_EQ(fs::path(again->Path()).parent_path(), first);
    Write(again->Path(), "II*");
    Write(first / "bolla.tif.lock", "a writer's own file");
    again.reset();
    EXPECT_FALSE(fs::exists(first)) << "a folder with a writer's leftovers was kept";

    const TStandInFile fresh("/srv/uscite/nota.txt");
    EXPECT_NE(fs::path(fresh.Path()).parent_path(), first);
    EXPECT_TRUE(fs::is_directory(fs::path(fresh.Path()).parent_path()));
}

} // namespace
} // namespace platform::system
