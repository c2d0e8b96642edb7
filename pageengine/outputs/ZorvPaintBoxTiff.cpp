// The document's TIFF export: pages drawn through the current page's frame
// onto true-colour bitmaps scaled by a percentage, each written as one
// directory of a multipage TIFF (8-bit RGB, LZW with horizontal
// differencing). The file is written under a temporary name beside the target
// and renamed into place once it is whole.
#include "core/AtomicFile.h"
#include "core/Exception.h"
#include "core/Rounding.h"
#include "pageengine/FailureText.h"
#include "pageengine/ZorvPaintBox.h"
#include "pageengine/outputs/PageOutput.h"
#include "platform/canvas/Bitmap.h"
#include "platform/system/FileNames.h"

#include <algorithm>
#include <cstdarg>
#include <cstdint>
#include <cstring>
#include <exception>
#include <optional>
#include <vector>

#include <tiffio.h>

namespace pageengine {
namespace {

// Most sample bytes one strip holds where the page width allows.
constexpr int StripBytes = 262144;

// A TIFF file being written. libtiff's complaints are kept, not printed: a
// file any of them concerns is not put in place.
class TTiffFile {
public:
    explicit TTiffFile(const std::string& fileName) : fileName_(fileName) {
        try {
            temporary_.emplace(platform::system::NameToDisk(fileName));
        } catch (const core::Exception&) {
            throw core::Exception("Unable to create file '" + fileName + "'");
        }
        TIFFOpenOptions* options = TIFFOpenOptionsAlloc();
        TIFFOpenOptionsSetErrorHandlerExtR(options, &TTiffFile::Complaint, this);
        TIFFOpenOptionsSetWarningHandlerExtR(options, &TTiffFile::Ignore, nullptr);
        // libtiff writes the temporary file through a handle of its own.
        tiff_ = TIFFOpenExt(temporary_->TemporaryPath().c_str(), "w", options);
        TIFFOpenOptionsFree(options);
        if (tiff_ == nullptr)
            throw core::Exception("Unable to create file '" + fileName + "'");
    }
    ~TTiffFile() {
        if (tiff_ != nullptr)
            TIFFClose(tiff_);
    }
    TTiffFile(const TTiffFile&) = delete;
    TTiffFile& operator=(const TTiffFile&) = delete;

    ::TIFF* Handle() const { return tiff_; }

    [[noreturn]] void FailToWrite() { throw core::Exception("Failed to write '" + fileName_ + "'"); }

    // Closes the file and puts it in place under its name.
    void Commit() {
        TIFFClose(tiff_);
        tiff_ = nullptr;
        if (failed_)
            FailToWrite();
        try {
            temporary_->Commit();
        } catch (const core::Exception&) {
            FailToWrite();
        }
    }

private:
    static int Complaint(::TIFF*, void* self, const char*, const char*, va_list) {
        static_cast<TTiffFile*>(self)->failed_ = true;
        return 1;
    }
    static int Ignore(::TIFF*, void*, const char*, const char*, va_list) { return 1; }

    std::string fileName_;
    std::optional<core::AtomicFile> temporary_;
    ::TIFF* tiff_ = nullptr;
    bool failed_ = false;
};

void FillWhite(platform::canvas::TBitmap& bitmap) {
    for (int y = 0; y < bitmap.Height(); ++y)
        std::memset(bitmap.ScanLine(y), 0xFF,
                    static_cast<std::size_t>(bitmap.Width()) * sizeof(std::uint32_t));
    bitmap.PixelsChanged();
}

// Writes one page image as the next directory of the file.
void WritePage(TTiffFile& file, const platform::canvas::TBitmap& bitmap, int position, int pageCount) {
    const int w = bitmap.Width();
    const int h = bitmap.Height();
    if (w <= 0 || h <= 0)
        throw core::Exception("No page image can be made " + std::to_string(w) + " x " + std::to_string(h) +
                              " pixels large");
    int rowsPerStrip = StripBytes / (3 * w);
    if (h < rowsPerStrip)
        rowsPerStrip = h;
    else if (rowsPerStrip == 0)
        rowsPerStrip = 1;
    std::vector<std::uint8_t> buffer(static_cast<std::size_t>(w) * rowsPerStrip * 3);

    ::TIFF* tiff = file.Handle();
    TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, static_cast<std::uint32_t>(w));
    TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, static_cast<std::uint32_t>(h));
    TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
    TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, 3);
    TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, 8);
    TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(tiff, TIFFTAG_COMPRESSION, COMPRESSION_LZW);
    TIFFSetField(tiff, TIFFTAG_PREDICTOR, PREDICTOR_HORIZONTAL);
    TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, static_cast<std::uint32_t>(rowsPerStrip));
    TIFFSetField(tiff, TIFFTAG_SUBFILETYPE, FILETYPE_PAGE);
    TIFFSetField(tiff, TIFFTAG_PAGENUMBER, static_cast<std::uint16_t>(position),
                 static_cast<std::uint16_t>(pageCount));

    tstrip_t strip = 0;
    for (int top = 0; top < h; top += rowsPerStrip, ++strip) {
        const int rows = std::min(rowsPerStrip, h - top);
        std::uint8_t* out = buffer.data();
        for (int y = top; y < top + rows; ++y) {
            const std::uint32_t* row = bitmap.ScanLine(y);
            for (int x = 0; x < w; ++x) {
                *out++ = static_cast<std::uint8_t>(row[x] >> 16);
                *out++ = static_cast<std::uint8_t>(row[x] >> 8);
                *out++ = static_cast<std::uint8_t>(row[x]);
            }
        }
        const tmsize_t size = static_cast<tmsize_t>(w) * rows * 3;
        const tmsize_t written = TIFFWriteEncodedStrip(tiff, strip, buffer.data(), size);
        if (written <= 0)
            file.FailToWrite();
    }
    if (!TIFFWriteDirectory(tiff))
        file.FailToWrite();
}

} // namespace

void TZorvPaintBox::TIFF(int fromPage, int toPage, int percent, const std::string& fileName) {
    DoProgressStart(ProgressSpan(fromPage, toPage));
    try {
        RenderTIFF(fromPage, toPage, percent, fileName);
    } catch (const std::exception& failure) {
        DoError("0011 " + FailureText(failure));
    }
    DoProgressEnd();
}

void TZorvPaintBox::RenderTIFF(int fromPage, int toPage, int percent, const std::string& fileName) {
    const int frameWidth = Page(pageIndex_).PageWidth();
    const int frameHeight = Page(pageIndex_).PageHeight();
    TScrollPositionsAtOrigin atOrigin(*this);
    const int first = std::max(fromPage, 0);
    const int last = std::min(toPage, PagesCount() - 1);

    TTiffFile file(fileName);
    TPageRecorder recorder(frameWidth, frameHeight);
    const int w = core::RoundToInt(static_cast<double>(frameWidth) * percent / 100.0);
    const int h = core::RoundToInt(static_cast<double>(frameHeight) * percent / 100.0);
    // One bitmap, whitened for every page, spares the allocation per page.
    std::optional<platform::canvas::TBitmap> bitmap;
    for (int p = first; p <= last; ++p) {
        if (!bitmap)
            bitmap.emplace(w, h);
        else
            FillWhite(*bitmap);
        if (bitmap->Width() > 0)
            recorder.DrawPage(Page(p), bitmap->Canvas(), {0, 0, w, h});
        WritePage(file, *bitmap, p - first, last - first + 1);
    }
    file.Commit();
}

} // namespace pageengine
