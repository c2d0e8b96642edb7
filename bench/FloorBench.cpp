// Our conversions beside the floor programs that do the same work alone, all
// in one run: a 1,000-page spool through a template against libharu alone
// writing the same text into the same files, and through the same template
// with a picture over the whole page (a 24-bit bitmap, a JPEG) shared by
// every document; the same spool printed directly against cups-filters'
// texttopdf on the same text (skipped when texttopdf is not installed); what
// 1, 10 and 100 templates that do not match cost a spool file; the same
// three template rows with a 3-page spool; and the peak memory a large
// picture costs for each of its pixels.
#include "../tests/support/PeakMemory.h"
#include "SpoolOnlyPrinter.h"
#include "conversion/ServiceHost.h"
#include "conversion/UDmMotore.h"
#include "pageengine/PictureText.h"
#include "pageengine/layers/barcode/LinearBarcodeBars.h"
#include "platform/canvas/Bitmap.h"
#include "platform/container/Passwords.h"
#include "platform/container/ProtectedContainer.h"
#include "platform/pdf/FontLocator.h"
#include "platform/picture/JpegImage.h"
#include "platform/picture/Picture.h"
#include "platform/printer/Printer.h"

#include <benchmark/benchmark.h>
#include <hpdf.h>

#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <spawn.h>
#include <stdexcept>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace {

namespace fs = std::filesystem;
namespace pr = platform::printer;

constexpr int kPages = 1000;
constexpr int kLines = 66;
constexpr int kColumns = 132;
constexpr int kPagesPerDocument = 3;
constexpr int kDetailRows = 40;
constexpr int kFirstDetailLine = 2;
const char* const kTexttopdf = "/usr/lib/cups/filter/texttopdf";

// The detail fields: first and last column of the spool line, left and right
// on the page.
struct Field {
    int From, To;
    int Left, Right;
};
constexpr Field kDetailFields[5] = {
    {0, 9, 40, 130}, {10, 32, 140, 290}, {33, 60, 300, 450}, {61, 90, 460, 590}, {91, 131, 600, 750}};
// The page fields: line, first and last column, left, top, right.
struct PageField {
    const char* Name;
    int Line, From, To;
    int Left, Top, Right;
};
constexpr PageField kPageFields[4] = {{"Numero", 0, 23, 27, 500, 40, 700},
                                      {"Pagina", 0, 7, 11, 40, 40, 200},
                                      {"Codice", 0, 120, 131, 40, 80, 300},
                                      {"Intestazione", 1, 0, 40, 40, 110, 500}};

// A page of the spool: line 0 names the page and the document (a new one
// every three pages), detail lines start with "R".
std::vector<std::string> SpoolPage(int page) {
    std::vector<std::string> lines;
    char head[kColumns + 1];
    std::snprintf(head, sizeof head, "PAGINA %05d DOCUMENTO %05d", page, page / kPagesPerDocument);
    std::string first = head;
    first.resize(120, ' ');
    first += "CODICE" + std::to_string(100000 + page);
    lines.push_back(first.substr(0, kColumns));
    for (int r = 1; r < kLines; ++r) {
        char part[48];
        std::string line;
        while (line.size() < kColumns) {
            std::snprintf(part, sizeof part, "R%02d P%05d ARTICOLO DESCRIZIONE 1.234,56 ", r, page);
            line += part;
        }
        lines.push_back(line.substr(0, kColumns));
    }
    return lines;
}

std::string SpoolText(int pages) {
    std::string text = "Utente=rossi,Modulo=M1,NomeLavoro=BENCH,RighePerPagina=66,CaratteriPerRiga=132\n";
    for (int p = 0; p < pages; ++p) {
        const auto lines = SpoolPage(p);
        for (std::size_t i = 0; i < lines.size(); ++i)
            text += lines[i] + (i + 1 == lines.size() ? "\f\n" : "\n");
    }
    return text;
}

// The template: four page fields, a frame, a Code 39 barcode, 40 detail rows
// of five fields; a document of three pages saved as PDF. `recognise` is the
// text line 0 must start with; a background (picture text) becomes the
// template's shared picture, drawn over the whole page beneath the rest.
std::string TemplateXml(const std::string& recognise, const std::string& background = {}) {
    auto attrs = [](int left, int top, int right, int bottom) {
        return " A=\"0\" T=\"" + std::to_string(top) + "\" L=\"" + std::to_string(left) + "\" R=\"" +
               std::to_string(right) + "\" B=\"" + std::to_string(bottom) + "\"";
    };
    const std::string font =
        " BC=\"16777215\" BS=\"1\" PC=\"0\" PS=\"0\" PM=\"4\" PW=\"1\" FC=\"0\" FO=\"0\" "
        "FH=\"-13\" FN=\"Arial\" FY=\"0\" FS=\"10\"";
    std::string xml = "<?xml version=\"1.0\" encoding=\"windows-1252\"?>\n"
                      "<Lista SF=\"1\" SNF=\"0\" SL=\"0\" SNL=\"0\" MF=\"0\" ML=\"0\" RP=\"66\" PD=\"0\" "
                      "PW=\"794\" PH=\"1123\" TA=\"0\">\n";
    xml += "<__mr N=\"1\" I=\"\" F=\"\" T=\"0\" D=\"0\" A=\"" + std::to_string(recognise.size() - 1) +
           "\" O=\"=\" V=\"" + recognise + "\"/>\n";
    xml += "<__mo N=\"1\" I=\"\" F=\"\" T=\"0\" D=\"23\" A=\"27\"/>\n";
    if (!background.empty())
        xml += "<__rs T=\"" + background + "\"/>\n<__i N=\"Sfondo\" RI=\"0\" TR=\"0\"" +
               attrs(0, 0, 794, 1123) + "/>\n";
    xml +=
        "<__ot R=\"1\" O=\"Salva\" D=\"C:\\out\\&lt;USER_SPOOL&gt;\\doc_&lt;Numero&gt;.pdf\" S=\"\" N=\"\" "
        "TL=\"Lista\" AU=\"Bench\" SJ=\"\" OP=\"\" WP=\"\" TQ=\"100\"/>\n";
    xml += "<__dt T=\"200\" L=\"40\" R=\"750\" B=\"1000\" ST=\"" + std::to_string(kFirstDetailLine) +
           "\" SL=\"0\" SR=\"131\" SB=\"" + std::to_string(kFirstDetailLine + kDetailRows - 1) +
           "\"><__rt R=\"2\"><__r R=\"2\" N=\"1\" I=\"\" F=\"\" D=\"0\" A=\"0\" V=\"R\" "
           "O=\"=\"/></__rt></__dt>\n";
    for (const PageField& f : kPageFields)
        xml += "<__f N=\"" + std::string(f.Name) + "\"" + attrs(f.Left, f.Top, f.Right, f.Top + 20) +
               " ST=\"" + std::to_string(f.Line) + "\" SL=\"" + std::to_string(f.From) + "\" SR=\"" +
               std::to_string(f.To) + "\" SB=\"" + std::to_string(f.Line) + "\"" + font +
               " TR=\"1\" FW=\"0\"/>\n";
    xml += "<__s N=\"Riquadro\" SH=\"4\"" + attrs(30, 190, 760, 1010) +
           " BC=\"0\" BS=\"1\" PC=\"0\" PS=\"0\" PM=\"4\" PW=\"1\"/>\n";
    xml += "<__b N=\"Barre\"" + attrs(500, 80, 740, 130) +
           " ST=\"0\" SL=\"7\" SR=\"11\" SB=\"0\" FC=\"0\" FO=\"0\" FH=\"-13\" FN=\"Arial\" FY=\"0\" "
           "FS=\"8\"/>\n";
    for (int i = 0; i < 5; ++i) {
        const Field& f = kDetailFields[i];
        xml += "<__fd N=\"D" + std::to_string(i) + "\" RT=\"2\"" + attrs(f.Left, 0, f.Right, 16) +
               " ST=\"0\" SL=\"" + std::to_string(f.From) + "\" SR=\"" + std::to_string(f.To) +
               "\" SB=\"0\"" + font + "/>\n";
    }
    return xml + "</Lista>\n";
}

void WriteFile(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
    if (!out)
        throw std::runtime_error("cannot write " + path.string());
}

// Every file of a folder, when there is one, goes.
void RemoveFilesIn(const fs::path& folder) {
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error))
        fs::remove(entry.path(), error);
}

// The service the engines ask for their settings; a failing template stops
// the run.
struct BenchService : conversion::TServiceHost {
    void WriteLog(int, const std::string& message) override {
        if (message.rfind("SD", 0) == 0 || message.rfind("M6", 0) == 0)
            throw std::runtime_error(message);
    }
};

// A program folder with its spool file, templates and printer session; the
// matching template carries the background picture, when one is given.
class ProgramFolder {
public:
    ProgramFolder(int pages, int templates, bool match, const std::string& background = {}) {
        std::string pattern = (fs::temp_directory_path() / "impaginex-floor-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr)
            throw std::runtime_error("no temporary folder");
        root = pattern;
        pageCount = pages;
        fs::create_directories(root / "Modelli");
        fs::create_directories(root / "Bin");
        spoolText = SpoolText(pages);
        const std::string password(platform::container::kDefaultTemplatePassword);
        for (int t = 0; t < templates; ++t) {
            const bool matching = match && t == templates - 1;
            WriteFile(
                root / "Modelli" / ("lista" + std::to_string(t) + ".zvg"),
                platform::container::Pack(TemplateXml(matching ? "PAGINA" : "NESSUNA" + std::to_string(t),
                                                      matching ? background : std::string()),
                                          password));
        }
        WriteFile(root / "Bin" / "Sessione", Session());
    }
    ~ProgramFolder() { fs::remove_all(root); }

    // The spool file dropped into "Spool", as a writer leaves it.
    std::string DropSpool() const {
        fs::create_directories(root / "Spool");
        const fs::path path = root / "Spool" / "lista.txt";
        WriteFile(path, spoolText);
        return path.string();
    }

    fs::path root;
    int pageCount = 0;
    std::string spoolText;

private:
    // A printer session record: the device names and a portrait A4 device
    // mode of one copy.
    static std::string Session() {
        std::string devMode(156, '\0');
        devMode.replace(0, 5, "Laser");
        const auto word = [&devMode](std::size_t at, int value) {
            devMode[at] = static_cast<char>(value & 0xFF);
            devMode[at + 1] = static_cast<char>(value >> 8);
        };
        word(32, 0x401);
        word(36, 156);
        word(40, 0x1 | 0x2 | 0x100);
        word(44, 1);
        word(46, 9);
        word(54, 1);
        std::string bytes(772, '\0');
        bytes.replace(0, 5, "Spool");
        bytes[768] = static_cast<char>(156);
        return bytes + devMode;
    }
};

// Ours and the floors are compared on their medians of seven rounds, which
// `make bench` interleaves at random: a busy machine slows a single round by
// half, and not both sides alike.
void Paired(benchmark::internal::Benchmark* bench) {
    bench->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(7)->ReportAggregatesOnly(true);
}

// --- ours ---------------------------------------------------------------------

// A picture streamed as a template's picture text.
std::string PictureText(std::unique_ptr<platform::canvas::TGraphic> graphic) {
    platform::picture::TPicture picture;
    picture.SetGraphic(std::move(graphic));
    return pageengine::PictureToText(&picture);
}

// A letterhead drawn at a size: a band shaded across the top with the firm's
// mark and address, a rule and a footer line of small print on white.
std::unique_ptr<platform::canvas::TBitmap> Letterhead(int width, int height) {
    namespace pc = platform::canvas;
    auto bitmap = std::make_unique<pc::TBitmap>(width, height);
    const int band = height / 8;
    for (int y = 0; y < band; ++y) {
        std::uint32_t* row = bitmap->ScanLine(y);
        for (int x = 0; x < width; ++x) {
            const std::uint32_t r = 20 + 60 * x / width, g = 60 + 80 * x / width, b = 140 + 100 * y / band;
            row[x] = 0xFF000000u | (r << 16) | (g << 8) | b;
        }
    }
    bitmap->PixelsChanged();
    pc::TCanvas& canvas = bitmap->Canvas();
    canvas.Brush().SetColor(pc::RGB(240, 180, 40));
    canvas.Ellipse(width / 24, band / 6, width / 24 + band * 2 / 3, band * 5 / 6);
    canvas.Brush().SetStyle(pc::TBrushStyle::bsClear);
    canvas.Font().SetName("Arial");
    canvas.Font().SetColor(pc::clWhite);
    canvas.Font().SetHeight(-band / 4);
    canvas.TextOut(width / 24 + band, band / 5, "IMPAGINEX S.p.A.");
    canvas.Font().SetHeight(-band / 9);
    canvas.TextOut(width / 24 + band, band / 2, "Via dei Mille 12, 20100 Milano - P.IVA 01234567890");
    canvas.Brush().SetStyle(pc::TBrushStyle::bsSolid);
    canvas.Brush().SetColor(pc::RGB(20, 60, 140));
    canvas.FillRect({width / 24, band + band / 4, width - width / 24, band + band / 4 + 3});
    canvas.Brush().SetStyle(pc::TBrushStyle::bsClear);
    canvas.Font().SetColor(pc::RGB(90, 90, 90));
    canvas.Font().SetHeight(-std::max(8, height / 110));
    for (int line = 0; line < 3; ++line)
        canvas.TextOut(width / 24, height - height / 12 + line * height / 90,
                       "Capitale sociale 1.000.000 euro i.v. - Registro Imprese di Milano 01234567890 - "
                       "www.impaginex.example - info@impaginex.example");
    return bitmap;
}

// The 1140 x 1140 bitmap background (3.9 MB as a file).
const std::string& BitmapBackground() {
    static const std::string text = PictureText(Letterhead(1140, 1140));
    return text;
}

// A 2480 x 3508 JPEG background (an A4 page at 300 dpi) of about 150 kB.
const std::unique_ptr<platform::picture::TJPEGImage>& JpegPicture() {
    static const auto jpeg = platform::picture::TJPEGImage::FromBitmap(*Letterhead(2480, 3508), 15);
    return jpeg;
}

const std::string& JpegBackground() {
    static const std::string text = PictureText(JpegPicture()->Clone());
    return text;
}

// The spool from "Spool" to "OldSpool": read, recognised, converted into a
// PDF file for every three pages (334 for 1,000 pages), each at least
// `leastSize` bytes.
void ConvertRounds(benchmark::State& state, const ProgramFolder& folder, std::uintmax_t leastSize = 0) {
    BenchService service;
    service.PathMap.Add("C", (folder.root / "C").string());
    // The service's document shows no view, so it paints none.
    pageengine::TZorvPaintBox box;
    box.SuppressPaint = true;
    const fs::path documents = folder.root / "C/out/rossi";
    for (auto _ : state) {
        // The writer leaving the spool is not ours to time, as the floor's
        // pages are made before its clock runs. A spool's documents are new
        // files, as the floor's are: the last round's go first.
        state.PauseTiming();
        RemoveFilesIn(documents);
        RemoveFilesIn(folder.root / "OldSpool");
        const std::string spool = folder.DropSpool();
        state.ResumeTiming();
        conversion::TDMMotore engine(service, folder.root.string());
        engine.ConvertSpoolFile(box, spool);
    }
    std::uintmax_t smallest = UINTMAX_MAX;
    std::ptrdiff_t saved = 0;
    for (const auto& entry : fs::directory_iterator(documents)) {
        smallest = std::min(smallest, entry.file_size());
        ++saved;
    }
    state.counters["documents"] = static_cast<double>(saved);
    if (saved != (folder.pageCount + kPagesPerDocument - 1) / kPagesPerDocument)
        state.SkipWithError("the documents were not all saved");
    else if (smallest < leastSize)
        state.SkipWithError("a document does not carry its picture");
}

// Templates lie in "Modelli" well before spool files come; a template
// written just now is read again at every load. One folder serves every
// round of a row, so it settles once and no round starts from a pause.
bool Settle() {
    std::this_thread::sleep_for(std::chrono::milliseconds(2100));
    return true;
}

void Ours_TemplateConversion(benchmark::State& state) {
    static const ProgramFolder folder(kPages, 1, true);
    [[maybe_unused]] static const bool settled = Settle();
    ConvertRounds(state, folder);
}
BENCHMARK(Ours_TemplateConversion)->Apply(Paired);

// The same with the 1140 x 1140 bitmap over every page.
void Ours_TemplateConversionBitmapBackground(benchmark::State& state) {
    static const ProgramFolder folder(kPages, 1, true, BitmapBackground());
    [[maybe_unused]] static const bool settled = Settle();
    ConvertRounds(state, folder);
}
BENCHMARK(Ours_TemplateConversionBitmapBackground)->Apply(Paired);

// The same with the 2480 x 3508 JPEG over every page; every document carries
// the whole JPEG.
void Ours_TemplateConversionJpegBackground(benchmark::State& state) {
    static const ProgramFolder folder(kPages, 1, true, JpegBackground());
    [[maybe_unused]] static const bool settled = Settle();
    ConvertRounds(state, folder, JpegPicture()->Data().size());
    state.counters["jpeg_kB"] = static_cast<double>(JpegPicture()->Data().size()) / 1000;
}
BENCHMARK(Ours_TemplateConversionJpegBackground)->Apply(Paired);

// Small spools: the same three rows with a 3-page spool (one document), as
// a service sees most of its spools. What a template's pictures cost is paid
// once per version of the template file, not once per spool: the service
// has converted a spool with the template before these come.
bool ConvertOnce(const ProgramFolder& folder) {
    BenchService service;
    service.PathMap.Add("C", (folder.root / "C").string());
    pageengine::TZorvPaintBox box;
    box.SuppressPaint = true;
    conversion::TDMMotore(service, folder.root.string()).ConvertSpoolFile(box, folder.DropSpool());
    return true;
}

void Ours_SmallSpool(benchmark::State& state) {
    static const ProgramFolder folder(kPagesPerDocument, 1, true);
    [[maybe_unused]] static const bool settled = Settle() && ConvertOnce(folder);
    ConvertRounds(state, folder);
}
BENCHMARK(Ours_SmallSpool)->Apply(Paired);

void Ours_SmallSpoolBitmapBackground(benchmark::State& state) {
    static const ProgramFolder folder(kPagesPerDocument, 1, true, BitmapBackground());
    [[maybe_unused]] static const bool settled = Settle() && ConvertOnce(folder);
    ConvertRounds(state, folder);
}
BENCHMARK(Ours_SmallSpoolBitmapBackground)->Apply(Paired);

void Ours_SmallSpoolJpegBackground(benchmark::State& state) {
    static const ProgramFolder folder(kPagesPerDocument, 1, true, JpegBackground());
    [[maybe_unused]] static const bool settled = Settle() && ConvertOnce(folder);
    ConvertRounds(state, folder, JpegPicture()->Data().size());
}
BENCHMARK(Ours_SmallSpoolJpegBackground)->Apply(Paired);

// A run-length bitmap that claims 25856 x 2049 pixels in 174 bytes, as the
// background of a nine-page spool (three documents): the peak memory of its
// conversion over the picture's pixels.
void Ours_LargePicturePeakMemory(benchmark::State& state) {
    constexpr int kWidth = 25856, kHeight = 2049;
    std::string file = "BM";
    const auto put = [&file](std::uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i)
            file += static_cast<char>((value >> (8 * i)) & 0xFF);
    };
    std::string runs;
    for (int i = 0; i < 13; ++i)
        runs += std::string("\xFF\x12\x00\x02\xFF\x10\x00\x00", 8);
    const std::uint32_t offset = 14 + 40 + 16;
    put(offset + static_cast<std::uint32_t>(runs.size()), 4);
    put(0, 4);
    put(offset, 4);
    put(40, 4);
    put(kWidth, 4);
    put(kHeight, 4);
    put(1, 2);
    put(4, 2); // 4 bits a pixel, run-length coded
    put(2, 4);
    put(static_cast<std::uint32_t>(runs.size()), 4);
    put(0, 4);
    put(0, 4);
    put(4, 4);
    put(0, 4);
    for (const std::uint32_t colour : {0xFFFFFFu, 0xFF0000u, 0x00FF00u, 0x0000FFu})
        put(colour, 4);
    file += runs;
    // The bench's own copy of the pixels goes before the measure starts.
    const std::string background = [&file] {
        platform::picture::TPicture picture;
        picture.LoadFromStream(file);
        return pageengine::PictureToText(&picture);
    }();
    ProgramFolder folder(3 * kPagesPerDocument, 1, true, background);
    Settle();
    BenchService service;
    service.PathMap.Add("C", (folder.root / "C").string());
    pageengine::TZorvPaintBox box;
    box.SuppressPaint = true;
    long long peak = 0;
    for (auto _ : state) {
        const std::string spool = folder.DropSpool();
        testsupport::PeakMemory memory;
        conversion::TDMMotore engine(service, folder.root.string());
        engine.ConvertSpoolFile(box, spool);
        peak = memory.Bytes();
    }
    const double pixels = static_cast<double>(kWidth) * kHeight;
    state.counters["file_bytes"] = static_cast<double>(file.size());
    state.counters["peak_MB"] = static_cast<double>(peak) / (1024 * 1024);
    state.counters["bytes_per_pixel"] = static_cast<double>(peak) / pixels;
    const auto saved = std::distance(fs::directory_iterator(folder.root / "C/out/rossi"), {});
    if (saved != 3)
        state.SkipWithError("the three documents were not saved");
}
BENCHMARK(Ours_LargePicturePeakMemory)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

// The same spool that no template recognises, printed directly as plain
// text; the job is written as the scheduler receives it.
void Ours_DirectPrint(benchmark::State& state) {
    BenchService service;
    service.PrintServer = true;
    service.Sessions = {"AZIENDA=Sessione"};
    ProgramFolder folder(kPages, 0, false);
    pr::Printer().SetBackEnd(std::make_unique<bench::TSpoolOnlyBackEnd>());
    pageengine::TZorvPaintBox box;
    for (auto _ : state) {
        const std::string spool = folder.DropSpool();
        conversion::TDMMotore engine(service, folder.root.string());
        engine.ConvertSpoolFile(box, spool);
    }
    pr::Printer().SetBackEnd(nullptr);
}
BENCHMARK(Ours_DirectPrint)->Apply(Paired);

// A 10-page spool file against 1, 10 or 100 templates that do not recognise
// it: the file goes to "MSpool".
void Ours_Recognition(benchmark::State& state) {
    BenchService service;
    ProgramFolder folder(10, static_cast<int>(state.range(0)), false);
    // Templates lie in "Modelli" well before spool files come; a template
    // written just now is read again at every load.
    std::this_thread::sleep_for(std::chrono::milliseconds(2100));
    pageengine::TZorvPaintBox box;
    // The service has loaded its library once before the spool comes.
    conversion::TDMMotore(service, folder.root.string()).ConvertSpoolFile(box, folder.DropSpool());
    for (auto _ : state) {
        const std::string spool = folder.DropSpool();
        conversion::TDMMotore engine(service, folder.root.string());
        engine.ConvertSpoolFile(box, spool);
    }
}
BENCHMARK(Ours_Recognition)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond)->UseRealTime();

// --- floors -------------------------------------------------------------------

// libharu alone: the text the template places on each page (the page fields
// and the 40 x 5 detail fields, in Arial as a TrueType font referred to by
// name), the frame and the bars of the barcode, one file every three pages.
void Floor_LibharuAlone(benchmark::State& state) {
    const auto arial = platform::pdf::FindTrueTypeFont({"Arial", false, false});
    if (!arial) {
        state.SkipWithError("no TrueType font for Arial");
        return;
    }
    std::vector<std::vector<std::string>> pages;
    for (int p = 0; p < kPages; ++p)
        pages.push_back(SpoolPage(p));
    std::string pattern = (fs::temp_directory_path() / "impaginex-haru-XXXXXX").string();
    const fs::path folder = ::mkdtemp(pattern.data());
    const double pitch = 800.0 / kDetailRows;
    for (auto _ : state) {
        state.PauseTiming();
        RemoveFilesIn(folder);
        state.ResumeTiming();
        for (int first = 0; first < kPages; first += kPagesPerDocument) {
            HPDF_Doc pdf = HPDF_New(nullptr, nullptr);
            HPDF_SetCompressionMode(pdf, HPDF_COMP_TEXT | HPDF_COMP_IMAGE);
            const char* name = HPDF_LoadTTFontFromFile(pdf, arial->Path.c_str(), HPDF_FALSE);
            HPDF_Font font = HPDF_GetFont(pdf, name, "WinAnsiEncoding");
            for (int p = first; p < std::min(kPages, first + kPagesPerDocument); ++p) {
                const auto& lines = pages[static_cast<std::size_t>(p)];
                HPDF_Page page = HPDF_AddPage(pdf);
                HPDF_Page_SetWidth(page, 794);
                HPDF_Page_SetHeight(page, 1123);
                HPDF_Page_Rectangle(page, 30, 1123 - 1010, 730, 820);
                HPDF_Page_Stroke(page);
                // The template's Code 39 barcode of the page number, which
                // ours must write as vector bars in its box (500, 80) to
                // (740, 130), edges included: 241 x 51.
                const auto bars = pageengine::LinearBarcodeBars(std::string_view(lines[0]).substr(7, 5),
                                                                platform::pdf::LinearBarcodeKind::Code39);
                HPDF_Page_SetCMYKFill(page, 0, 0, 0, 1);
                for (const auto& bar : bars)
                    HPDF_Page_Rectangle(page, static_cast<HPDF_REAL>(500 + bar.Left * 241),
                                        static_cast<HPDF_REAL>(1123 - 80 - (bar.Top + bar.Height) * 51),
                                        static_cast<HPDF_REAL>(bar.Width * 241),
                                        static_cast<HPDF_REAL>(bar.Height * 51));
                HPDF_Page_Fill(page);
                HPDF_Page_BeginText(page);
                HPDF_Page_SetFontAndSize(page, font, 9.75f);
                for (const PageField& f : kPageFields) {
                    const std::string text = lines[static_cast<std::size_t>(f.Line)].substr(
                        static_cast<std::size_t>(f.From), static_cast<std::size_t>(f.To - f.From + 1));
                    HPDF_Page_TextOut(page, static_cast<HPDF_REAL>(f.Left),
                                      static_cast<HPDF_REAL>(1123 - f.Top - 12), text.c_str());
                }
                for (int r = 0; r < kDetailRows; ++r) {
                    const std::string& line = lines[static_cast<std::size_t>(kFirstDetailLine + r)];
                    const double y = 1123 - (200 + r * pitch) - 12;
                    for (const Field& f : kDetailFields) {
                        const std::string text = line.substr(static_cast<std::size_t>(f.From),
                                                             static_cast<std::size_t>(f.To - f.From + 1));
                        HPDF_Page_TextOut(page, static_cast<HPDF_REAL>(f.Left), static_cast<HPDF_REAL>(y),
                                          text.c_str());
                    }
                }
                HPDF_Page_EndText(page);
            }
            const std::string file = (folder / ("doc_" + std::to_string(first) + ".pdf")).string();
            HPDF_SaveToFile(pdf, file.c_str());
            HPDF_Free(pdf);
        }
    }
    fs::remove_all(folder);
}
BENCHMARK(Floor_LibharuAlone)->Apply(Paired);

// cups-filters' texttopdf turning the same spool text into one PDF, process
// start included.
void Floor_Texttopdf(benchmark::State& state) {
    if (::access(kTexttopdf, X_OK) != 0) {
        state.SkipWithError("texttopdf is not installed (cups-filters)");
        return;
    }
    ProgramFolder folder(kPages, 0, false);
    const std::string text = (folder.root / "spool.txt").string();
    // The body alone, as the printer would be sent it.
    WriteFile(text, folder.spoolText.substr(folder.spoolText.find('\n') + 1));
    const std::string output = (folder.root / "out.pdf").string();
    for (auto _ : state) {
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        std::vector<std::string> args = {"texttopdf", "1", "rossi", "BENCH", "1", "cpi=17 lpi=8 wrap=false",
                                         text};
        std::vector<char*> argv;
        for (auto& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        pid_t pid = 0;
        const int failed = posix_spawn(&pid, kTexttopdf, &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        int status = 0;
        if (failed != 0 || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status) ||
            WEXITSTATUS(status) != 0) {
            state.SkipWithError("texttopdf failed");
            break;
        }
    }
}
BENCHMARK(Floor_Texttopdf)->Apply(Paired);

} // namespace
