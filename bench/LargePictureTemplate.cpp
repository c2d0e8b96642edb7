/*
 * Builds a temporary program folder around a packed template that draws large photos on every
 * page, then runs the conversion engine over a spool and reports how many bytes it produced. The
 * photos are computed from sines and cosines, encoded to JPEG once per process and cached in a
 * static array. Each photo is embedded as text in the template XML and placed beside the others.
 * The constructor writes the template, Convert may then run any number of times, and the
 * destructor deletes the folder. For printing, Convert installs a back end on the process printer
 * that spools each job to PDF, records its size, and is removed after the run.
 */
#include "LargePictureTemplate.h"

#include "conversion/ServiceHost.h"
#include "conversion/UDmMotore.h"
#include "pageengine/PictureText.h"
#include "pageengine/ZorvPaintBox.h"
#include "platform/canvas/Bitmap.h"
#include "platform/container/Passwords.h"
#include "platform/container/ProtectedContainer.h"
#include "platform/picture/JpegImage.h"
#include "platform/picture/Picture.h"
#include "platform/printer/PdfPageSpool.h"
#include "platform/printer/Printer.h"

#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <thread>
#include <unistd.h>

namespace bench {
namespace {

namespace fs = std::filesystem;
namespace pc = platform::canvas;
namespace pr = platform::printer;

constexpr int kJpegQuality = 75;

// A landscape of soft bands and ripples, different for every index, with a
// caption: detail enough for a photo's size without noise, so that every run
// makes the same bytes.
std::unique_ptr<pc::TBitmap> Photo(int index) {
    // At 4000 x 4000 with one std::uint32_t per pixel, each bitmap holds 16 million pixels, 64 MB.
    constexpr int side = TLargePictureTemplate::kSide;
    auto bitmap = std::make_unique<pc::TBitmap>(side, side);
    // Phase and period depend on the index, so every photo differs; photo 2, for example, gets
    // phase 1.4 and period 25.
    const double phase = 0.7 * index, period = 23.0 + index;
    for (int y = 0; y < side; ++y) {
        std::uint32_t* row = bitmap->ScanLine(y);
        const double v = static_cast<double>(y) / side;
        for (int x = 0; x < side; ++x) {
            const double u = static_cast<double>(x) / side;
            // Both ripple and wave are products of sines and cosines, so each stays between -1 and
            // 1.
            const double ripple = std::sin(x / period + phase) * std::cos(y / (period * 1.3) - phase);
            const double wave = std::sin((u * 7 + v * 5) * 3.14159 + phase) * std::sin(u * v * 40 + phase);
            const auto channel = [&](double base, double a, double b) {
                // Clamped to 0..255: at the top-left corner (u = v = 0, where wave is 0), the
                // first channel is 60 + 40 * ripple, at most 100.
                return static_cast<std::uint32_t>(std::clamp(base + a * ripple + b * wave, 0.0, 255.0));
            };
            // The top byte is always full, and the three channels sit at bits 16, 8 and 0.
            row[x] = 0xFF000000u | channel(60 + 120 * v, 40, 30) << 16 | channel(90 + 100 * u, 35, 45) << 8 |
                     channel(200 - 150 * v * u, 30, 40);
        }
    }
    bitmap->PixelsChanged();
    pc::TCanvas& canvas = bitmap->Canvas();
    // With a clear brush, the caption is drawn without a filled box behind its letters.
    canvas.Brush().SetStyle(pc::TBrushStyle::bsClear);
    canvas.Font().SetName("Arial");
    canvas.Font().SetColor(pc::clWhite);
    canvas.Font().SetHeight(-160);
    // Eight lines, 460 apart from y = 300: the last starts at 3520, inside the 4000-pixel side.
    for (int line = 0; line < 8; ++line)
        canvas.TextOut(200, 300 + line * 460,
                       "FOTO " + std::to_string(index) + " - RIGA " + std::to_string(line) + " IMPAGINEX");
    return bitmap;
}

// Loads the JPEG bytes into a picture and returns its text form, which TemplateXml places in a
// __rs element.
std::string PictureText(const std::string& jpeg) {
    platform::picture::TPicture picture;
    picture.LoadFromStream(jpeg);
    return pageengine::PictureToText(&picture);
}

void WriteFile(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
    if (!out)
        throw std::runtime_error("cannot write " + path.string());
}

std::string TemplateXml(int pictures, TPictureOutput output) {
    std::string xml = "<?xml version=\"1.0\"?><T SF=\"1\" SL=\"1\" MF=\"1\" ML=\"1\" RP=\"1\" PD=\"0\" "
                      "PW=\"794\" PH=\"1123\">";
    // One __rs element per photo, in index order, so that the RI value of each __i element below
    // matches its position here.
    for (int i = 0; i < pictures; ++i)
        xml += "<__rs T=\"" + PictureText(LargeJpeg(i)) + "\"/>";
    // The printer's name, from the first word of the page.
    xml += "<__f N=\"Stampante\" A=\"0\" T=\"10\" L=\"10\" R=\"300\" B=\"30\" ST=\"0\" SL=\"0\" SR=\"3\" "
           "SB=\"0\" BC=\"0\" BS=\"1\" PC=\"0\" PS=\"0\" PM=\"4\" PW=\"1\" FC=\"0\" FO=\"0\" FH=\"-13\" "
           "FN=\"Arial\" FY=\"0\" FS=\"10\"/>";
    constexpr int drawn = TLargePictureTemplate::kDrawn;
    for (int i = 0; i < pictures; ++i) {
        // Photos sit side by side, each kDrawn wide: photo 1 spans 170 to 330.
        const int left = 10 + i * drawn;
        xml += "<__i N=\"Foto" + std::to_string(i) + "\" RI=\"" + std::to_string(i) +
               "\" TR=\"0\" A=\"0\" T=\"100\" L=\"" + std::to_string(left) + "\" R=\"" +
               std::to_string(left + drawn) + "\" B=\"" + std::to_string(100 + drawn) + "\"/>";
    }
    switch (output) {
    case TPictureOutput::Pdf:
        // The C: drive is mapped to root_/C in Convert, so the output lands in root_/C/out, where
        // Convert reads its size.
        xml += "<__ot R=\"1\" O=\"Salva\" D=\"C:\\out\\foto.pdf\" S=\"\"></__ot>";
        break;
    case TPictureOutput::Tiff:
        xml += "<__ot R=\"1\" O=\"Salva\" D=\"C:\\out\\foto.tif\" S=\"\"></__ot>";
        break;
    case TPictureOutput::Print:
        xml += "<__ot R=\"1\" O=\"Stampa\" D=\"Foto\" S=\"\" TL=\"YES\" AU=\"Stampante\"/>";
        break;
    }
    return xml + "</T>";
}

// The service the engine asks for its settings; a failure stops the run.
struct Service : conversion::TServiceHost {
    // Messages that start with "SD" or "M6" abort the conversion by throwing; all others are
    // dropped.
    void WriteLog(int, const std::string& message) override {
        if (message.rfind("SD", 0) == 0 || message.rfind("M6", 0) == 0)
            throw std::runtime_error(message);
    }
};

// A printer whose jobs are written as the scheduler receives them and
// dropped, their sizes kept.
class SizingBackEnd : public pr::TPrinterBackEnd {
public:
    // Holds a reference to the caller's counter, so the back end must be removed before that
    // counter goes out of scope, as Convert does after the conversion.
    explicit SizingBackEnd(std::uintmax_t& bytes) : bytes_(bytes) {}
    std::vector<std::string> Printers() override { return {"Foto"}; }
    std::optional<pr::TPageGeometry> Geometry(const std::string&, const pr::TPrinterSettings&) override {
        return pr::TPageGeometry{600, 600, 4960, 7016, 100, 100, 4760, 6816};
    }
    std::unique_ptr<pr::TPrintJob> StartJob(const pr::TJobTicket& ticket) override {
        class Job : public pr::TPrintJob {
        public:
            Job(const pr::TJobTicket& ticket, std::uintmax_t& bytes)
                : spool_(ticket.Geometry, ticket.Title), bytes_(bytes) {}
            pc::TCanvas& NewPage() override { return spool_.NewPage(); }
            // Seeks to the end of the finished spool and takes ftell as the job's size; each job
            // overwrites the count, so after several jobs it holds the last one's size.
            void Finish() override {
                std::FILE* file = spool_.Finish();
                std::fseek(file, 0, SEEK_END);
                bytes_ = static_cast<std::uintmax_t>(std::ftell(file));
            }

        private:
            pr::TPdfPageSpool spool_;
            std::uintmax_t& bytes_;
        };
        return std::make_unique<Job>(ticket, bytes_);
    }

private:
    std::uintmax_t& bytes_;
};

} // namespace

const std::string& LargeJpeg(int index) {
    // Built on the first call only, so the five encodings run once per process; at() throws
    // std::out_of_range for any index outside 0 to 4.
    static const std::array<std::string, TLargePictureTemplate::kMostPictures> photos = [] {
        std::array<std::string, TLargePictureTemplate::kMostPictures> made;
        for (int i = 0; i < TLargePictureTemplate::kMostPictures; ++i)
            made[static_cast<std::size_t>(i)] =
                platform::picture::TJPEGImage::FromBitmap(*Photo(i), kJpegQuality)->Data();
        return made;
    }();
    return photos.at(static_cast<std::size_t>(index));
}

TLargePictureTemplate::TLargePictureTemplate(int pictures, TPictureOutput output) : output_(output) {
    std::string pattern = (fs::temp_directory_path() / "impaginex-photos-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("no temporary folder");
    root_ = pattern;
    // "Modelli" holds the template and "C/out" receives the saved document.
    fs::create_directories(root_ / "Modelli");
    fs::create_directories(root_ / "C/out");
    // The XML is packed with the default template password, so the engine can open it like any
    // other template.
    WriteFile(root_ / "Modelli/foto.zvg",
              platform::container::Pack(TemplateXml(pictures, output),
                                        std::string(platform::container::kDefaultTemplatePassword)));
    // A template written just now is read again at every load.
    std::this_thread::sleep_for(std::chrono::milliseconds(2100));
}

TLargePictureTemplate::~TLargePictureTemplate() {
    std::error_code error;
    fs::remove_all(root_, error);
}

std::uintmax_t TLargePictureTemplate::Convert(int pages) const {
    Service service;
    // Maps drive C: of the template's paths to the folder's own C.
    service.PathMap.Add("C", (root_ / "C").string());
    std::uintmax_t bytes = 0;
    // The back end must be in place before the conversion starts, so that print jobs reach it and
    // fill `bytes`.
    if (output_ == TPictureOutput::Print)
        pr::Printer().SetBackEnd(std::make_unique<SizingBackEnd>(bytes));
    pageengine::TZorvPaintBox box;
    box.SuppressPaint = true;
    conversion::TDMMotore engine(service, root_.string());
    engine.Utente = "rossi";
    // Each body line ends in a form feed, so `pages` lines make `pages` pages.
    for (int p = 0; p < pages; ++p)
        engine.Body.push_back("FOTO PAGINA " + std::to_string(p) + "\f");
    engine.ConvertWithTemplate(box, "foto.zvg");
    if (output_ == TPictureOutput::Print) {
        pr::Printer().SetBackEnd(nullptr);
    } else {
        const fs::path file = root_ / (output_ == TPictureOutput::Pdf ? "C/out/foto.pdf" : "C/out/foto.tif");
        std::error_code error;
        // The file is measured and then removed, so the next round cannot report a document left
        // over from an earlier one.
        bytes = fs::file_size(file, error);
        fs::remove(file, error);
    }
    // A zero count means no document was saved or, when printing, no job finished.
    if (bytes == 0)
        throw std::runtime_error("the conversion made nothing");
    return bytes;
}

} // namespace bench
