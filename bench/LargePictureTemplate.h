#pragma once
// A photo-heavy template for the picture benchmarks: one to five photos of
// 4000 x 4000 pixels (JPEGs of about 750 kB, made here the same way on every
// run) drawn 160 x 160 side by side on every page of a spool, all pages one
// document, saved as a PDF or a TIFF or printed. The printer keeps only the
// size of each job, written as the scheduler would receive it.
#include <cstdint>
#include <filesystem>
#include <string>

namespace bench {

enum class TPictureOutput { Pdf, Tiff, Print };

// Photo `index` (0 to 4) as its JPEG file.
const std::string& LargeJpeg(int index);

class TLargePictureTemplate {
public:
    static constexpr int kSide = 4000;
    static constexpr int kDrawn = 160;
    static constexpr int kMostPictures = 5;

    // A program folder whose template draws photos 0 to pictures - 1 on every
    // page; the template has settled, as a template waiting in "Modelli" has.
    TLargePictureTemplate(int pictures, TPictureOutput output);
    ~TLargePictureTemplate();
    TLargePictureTemplate(const TLargePictureTemplate&) = delete;
    TLargePictureTemplate& operator=(const TLargePictureTemplate&) = delete;

    // Converts a spool of `pages` pages; answers the bytes of the document
    // or print job it made. A conversion that logs a failure or makes no
    // output throws std::runtime_error.
    std::uintmax_t Convert(int pages) const;

private:
    std::filesystem::path root_;
    TPictureOutput output_;
};

} // namespace bench
