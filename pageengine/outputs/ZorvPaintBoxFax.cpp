// The document's fax export: every page drawn through the current page's
// frame onto a bitmap, stood upright when it is not taller than wide, turned
// into a one-page APF file by the fax converter in a private temporary
// folder, and the page files joined into the target.
#include "core/AtomicFile.h"
#include "core/Exception.h"
#include "core/TemporaryFolder.h"
#include "core/Win1252.h"
#include "pageengine/FailureText.h"
#include "pageengine/ZorvPaintBox.h"
#include "pageengine/outputs/PageOutput.h"
#include "pageengine/outputs/RotateBitmap.h"
#include "platform/canvas/Bitmap.h"
#include "platform/fax/ApfFile.h"
#include "platform/fax/FaxConverter.h"
#include "platform/system/FileNames.h"

#include <algorithm>
#include <exception>
#include <filesystem>
#include <fstream>
#include <optional>

namespace pageengine {
namespace {

namespace fax = platform::fax;

// An APF file opened for joining, its header read and checked.
class TApfSource {
public:
    explicit TApfSource(const std::string& fileName)
        : in_(platform::system::NameToDisk(fileName), std::ios::binary) {
        if (!in_)
            throw core::OsError("Cannot open file '" + fileName + "'");
        in_.read(reinterpret_cast<char*>(Header.data()), static_cast<std::streamsize>(Header.size()));
        if (in_.gcount() != static_cast<std::streamsize>(Header.size()) || !fax::HasApfSignature(Header))
            throw core::Exception("ecFaxBadFormat");
    }

    fax::TApfHeader Header{};

    // Appends everything after the header to the target.
    void CopyPagesTo(core::AtomicFile& target) {
        char chunk[1 << 16];
        while (in_) {
            in_.read(chunk, sizeof chunk);
            target.Write(chunk, static_cast<std::size_t>(in_.gcount()));
        }
        if (!in_.eof())
            throw core::OsError("Cannot read an APF file to join");
    }

private:
    std::ifstream in_;
};

} // namespace

void TZorvPaintBox::Fax(int fromPage, int toPage, const std::string& fileName) {
    DoProgressStart(ProgressSpan(fromPage, toPage));
    try {
        RenderFax(fromPage, toPage, fileName);
    } catch (const std::exception& failure) {
        DoError("0012 " + FailureText(failure));
    }
    DoProgressEnd();
}

void TZorvPaintBox::RenderFax(int fromPage, int toPage, const std::string& fileName) {
    const int frameWidth = Page(pageIndex_).PageWidth();
    const int frameHeight = Page(pageIndex_).PageHeight();
    TScrollPositionsAtOrigin atOrigin(*this);
    const int first = std::max(fromPage, 0);
    const int last = std::min(toPage, PagesCount() - 1);
    if (first > last)
        return;

    std::string tempDir;
    GetTempDir(tempDir);
    // A folder of our own: fixed page file names in the shared temporary
    // folder would meet other exports' files and links planted there.
    const core::TemporaryFolder folder(platform::system::NameToDisk(tempDir));
    const std::string folderName = core::Utf8ToWin1252(folder.Path());
    fax::TFaxConverter converter;
    std::vector<std::string> pageFiles;
    TPageRecorder recorder(frameWidth, frameHeight);
    for (int p = first; p <= last; ++p) {
        platform::canvas::TBitmap bitmap(frameWidth, frameHeight);
        if (bitmap.Width() > 0)
            recorder.DrawPage(Page(p), bitmap.Canvas(), {0, 0, frameWidth, frameHeight});
        converter.OutFileName = folderName + "P" + std::to_string(p) + ".APF";
        pageFiles.push_back(converter.OutFileName);
        if (bitmap.Width() < bitmap.Height()) {
            converter.ConvertBitmap(bitmap);
        } else {
            platform::canvas::TBitmap upright;
            RotateBitmap(bitmap, upright, 90);
            converter.ConvertBitmap(upright);
        }
    }
    MergeAPFFiles(pageFiles, fileName);
}

void TZorvPaintBox::MergeAPFFiles(const std::vector<std::string>& fileNames, const std::string& target) {
    if (fileNames.empty())
        return;
    // The page counts first, so the joined header is written once, in front.
    fax::TApfHeader header{};
    std::uint16_t pageCount = 0;
    for (std::size_t i = 0; i < fileNames.size(); ++i) {
        const TApfSource source(fileNames[i]);
        if (i == 0)
            header = source.Header;
        pageCount = static_cast<std::uint16_t>(pageCount + fax::ApfPageCount(source.Header));
    }
    fax::SetApfPageCount(header, pageCount);

    core::AtomicFile joined(platform::system::NameToDisk(target));
    joined.Write(header.data(), header.size());
    for (const auto& name : fileNames) {
        TApfSource source(name);
        source.CopyPagesTo(joined);
    }
    joined.Commit();
}

void TZorvPaintBox::GetTempDir(std::string& dir) {
    std::error_code error;
    auto path = std::filesystem::temp_directory_path(error);
    if (error)
        path = "/tmp";
    dir = core::Utf8ToWin1252(path.string());
    if (dir.empty() || dir.back() != '/')
        dir += '/';
}

} // namespace pageengine
