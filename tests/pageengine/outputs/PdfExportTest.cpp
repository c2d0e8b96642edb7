/*
 * Checks PDF export from the paint box. The export writes one PDF page per document page, sized
 * from that page, and places layers where they lie. Failures are reported with a code and kept to
 * their page, passwords set the encryption, some fonts are embedded and cached, and picture ids
 * and font caches reset on each export. NameLayer draws its own name in a chosen face, or throws,
 * so the words and fonts in the output are known in advance. Document builds pages whose widths
 * grow by 100 per page and records error and progress events as strings, and Add attaches any
 * layer type to a page. Results are read back through the PDF readers and the qpdf tool.
 */
#include "pageengine/ZorvPaintBox.h"
#include "platform/pdf/PdfReaders.h"

#include <gtest/gtest.h>

#include <memory>

using namespace pageengine;
using pdfreaders::TempFolder;

namespace {

// A layer that writes its name as text at its top-left corner, or fails.
class NameLayer : public TCustomZorvGraphic {
public:
    // font names the face passed to GetPDFFont at export; fails makes PDF throw instead of
    // drawing.
    NameLayer(TZorvPaintBox& owner, int page, std::string font = "Helvetica", bool fails = false)
        : TCustomZorvGraphic(owner, page), font_(std::move(font)), fails_(fails) {}
    void PDF() override {
        if (fails_)
            throw core::Exception("layer broke");
        // The box's PdfDocument is used only while an export runs; the first test expects it to be
        // null afterwards.
        auto& pdf = *ZorvPaintBox->PdfDocument;
        pdf.SelectFont(ZorvPaintBox->GetPDFFont(font_, false, false));
        pdf.SetTextSize(12);
        // The baseline sits 12 below the layer's top for 12-point text, so the glyph tops land
        // close to the top: a layer at y 50 reads back with a YMin near 52.
        pdf.DrawText(Name, Location.Left, Location.Top + 12);
    }

private:
    std::string font_;
    bool fails_;
};

struct Document {
    TZorvPaintBox box;
    std::vector<std::string> errors;
    std::vector<std::string> progress;

    // Page p is width + 100 * p wide, so with the defaults page 0 is 800 and page 2 is 1000 points
    // wide. Pages are added only beyond the count the box already has.
    explicit Document(int pages, int width = 800, int height = 1100) {
        box.OnErrorEvent = [this](core::TObject&, const std::string& m) { errors.push_back(m); };
        // Progress is logged as "start <max>", one "page" per page event, and "end", so tests can
        // compare the whole sequence.
        box.OnProgressStart = [this](core::TObject&, int max) {
            progress.push_back("start " + std::to_string(max));
        };
        box.OnProgressEvent = [this](core::TObject&) { progress.push_back("page"); };
        box.OnProgressEnd = [this](core::TObject&) { progress.push_back("end"); };
        for (int p = 0; p < pages; ++p) {
            if (p >= box.Pages.Count())
                box.Pages.Add(std::make_unique<TLayerList>(&box, p));
            box.Pages.Items(p).SetPageWidth(width + 100 * p);
            box.Pages.Items(p).SetPageHeight(height);
        }
    }

    // Builds the layer from the box, the page and any extra arguments, then names and places it.
    template <typename Layer, typename... Args>
    Layer& Add(int page, const std::string& name, TLocation location, Args&&... args) {
        auto layer = std::make_unique<Layer>(box, page, std::forward<Args>(args)...);
        auto* raw = layer.get();
        raw->Name = name;
        raw->Location = location;
        auto& list = box.Pages.Items(page);
        // If the layer entered the page's list while it was being built, the list already owns it,
        // so the unique_ptr lets go instead of adding it a second time.
        if (list.IndexOf(raw) < 0)
            list.Add(std::move(layer));
        else
            layer.release(); // the page took it when it was made
        return *raw;
    }
};

} // namespace

TEST(PdfExport, OnePdfPagePerDocumentPageWithLayersWhereTheyLie) {
    TempFolder folder;
    Document doc(3);
    doc.box.PdfTitle = "Titolo";
    doc.box.PdfAuthor = "Autore";
    doc.box.PdfSubject = "Oggetto";
    doc.Add<NameLayer>(0, "first", {100, 50, 300, 80});
    doc.Add<NameLayer>(1, "second", {200, 500, 300, 530});
    // Hidden and unprinted layers are left out, so page 3 carries only "third".
    doc.Add<NameLayer>(2, "hidden", {10, 10, 50, 30}).Visible = false;
    doc.Add<NameLayer>(2, "unprinted", {10, 40, 50, 60}).Print = false;
    doc.Add<NameLayer>(2, "third", {10, 70, 50, 90});
    const auto file = folder / "doc.pdf";
    doc.box.PDF(0, 2, file);

    EXPECT_TRUE(doc.errors.empty());
    // The maximum is 2 for pages 0..2, followed by one page event per page.
    EXPECT_EQ(doc.progress, (std::vector<std::string>{"start 2", "page", "page", "page", "end"}));
    EXPECT_EQ(doc.box.PdfDocument, nullptr);
    // The extra options ask for pages 1 to 3, so each page's size is listed under the keys read
    // below.
    auto info = pdfreaders::Info(file, {"-f", "1", "-l", "3"});
    EXPECT_EQ(info["Pages"], "3");
    EXPECT_EQ(info["Title"], "Titolo");
    EXPECT_EQ(info["Author"], "Autore");
    EXPECT_EQ(info["Subject"], "Oggetto");
    EXPECT_EQ(info["Creator"], "Orvex Reports (https://www.orvex.it)");
    // Sizes in points equal the page's pixel sizes: page 3 is 800 + 200 wide.
    EXPECT_EQ(info["Page    1 size"], "800 x 1100 pts");
    EXPECT_EQ(info["Page    3 size"], "1000 x 1100 pts");
    const auto words = pdfreaders::Words(file);
    ASSERT_EQ(words.size(), 3u);
    EXPECT_EQ(words[0].Text, "first");
    EXPECT_EQ(words[0].Page, 1);
    EXPECT_NEAR(words[0].XMin, 100, 0.5);
    EXPECT_NEAR(words[0].YMin, 52, 2);
    EXPECT_EQ(words[1].Page, 2);
    EXPECT_EQ(words[2].Text, "third");
    EXPECT_EQ(words[2].Page, 3);
}

TEST(PdfExport, AFailingPageIsReportedAndKeepsItsOwnPage) {
    TempFolder folder;
    Document doc(3);
    doc.Add<NameLayer>(0, "one", {10, 10, 50, 30});
    // The failing layer comes first on page 1, so the layer after it is not written either, while
    // page 2 still appears.
    doc.Add<NameLayer>(1, "lost", {10, 10, 50, 30}, "Helvetica", true);
    doc.Add<NameLayer>(1, "skipped", {10, 40, 50, 60});
    doc.Add<NameLayer>(2, "three", {10, 10, 50, 30});
    const auto file = folder / "doc.pdf";
    doc.box.PDF(0, 2, file);
    // The report is the code prefix followed by the exception message.
    EXPECT_EQ(doc.errors, std::vector<std::string>{"0010 layer broke"});
    EXPECT_EQ(pdfreaders::Info(file)["Pages"], "3");
    const auto words = pdfreaders::Words(file);
    ASSERT_EQ(words.size(), 2u);
    EXPECT_EQ(words[0].Page, 1);
    EXPECT_EQ(words[1].Text, "three");
    EXPECT_EQ(words[1].Page, 3);
}

TEST(PdfExport, RangesBeyondTheDocumentAreReportedOnceASide) {
    TempFolder folder;
    Document doc(2);
    doc.Add<NameLayer>(0, "a", {10, 10, 50, 30});
    doc.Add<NameLayer>(1, "b", {10, 10, 50, 30});
    const auto file = folder / "doc.pdf";
    // Both ends are out of range. Each side is reported once with its index, -5 below and 2 (the
    // page count) above, and the pages that exist are still written.
    doc.box.PDF(-5, 1000000000, file);
    EXPECT_EQ(doc.errors, (std::vector<std::string>{"0010 List index out of bounds (-5)",
                                                    "0010 List index out of bounds (2)"}));
    EXPECT_EQ(pdfreaders::Info(file)["Pages"], "2");

    Document reversed(2);
    // A reversed range reports nothing, starts progress at -1, and still leaves a file of one
    // page.
    reversed.box.PDF(2, 1, folder / "empty.pdf");
    EXPECT_TRUE(reversed.errors.empty());
    EXPECT_EQ(reversed.progress.front(), "start -1");
    EXPECT_EQ(pdfreaders::Info(folder / "empty.pdf")["Pages"], "1");
}

TEST(PdfExport, AFileThatCannotBeWrittenIsReportedAndLeavesNoFile) {
    TempFolder folder;
    Document doc(1);
    doc.box.PdfUserPassword = "utente";
    // The folder does not exist. The single report must not show the user password, and no file,
    // whole or partial, may remain.
    doc.box.PDF(0, 0, folder / "no/such/folder.pdf");
    ASSERT_EQ(doc.errors.size(), 1u);
    EXPECT_EQ(doc.errors[0].rfind("0010 ", 0), 0u);
    EXPECT_EQ(doc.errors[0].find("utente"), std::string::npos);
    EXPECT_TRUE(folder.Entries().empty());
    EXPECT_EQ(doc.progress.back(), "end");
}

TEST(PdfExport, PasswordsEncryptWithAes256AndBlankOnesCountAsNone) {
    TempFolder folder;
    // Passwords made only of spaces, tabs and line breaks count as none. An owner password alone
    // encrypts without locking the file, and any user password locks it.
    const struct {
        const char* owner;
        const char* user;
        bool encrypted, needsPassword;
    } cases[] = {
        {"", "", false, false},     {"  \t", " \r\n", false, false},  {"padrone", "", true, false},
        {"", "utente", true, true}, {" \x01 ", "utente", true, true}, {"padrone", "utente", true, true},
    };
    for (const auto& c : cases) {
        Document doc(1);
        doc.Add<NameLayer>(0, "secret", {10, 10, 50, 30});
        doc.box.PdfOwnerPassword = c.owner;
        doc.box.PdfUserPassword = c.user;
        const auto file = folder / "locked.pdf";
        doc.box.PDF(0, 0, file);
        const auto shown = pdfreaders::RunTool({"qpdf", "--show-encryption", file});
        const std::string label = std::string("owner '") + c.owner + "' user '" + c.user + "'";
        // qpdf prints this phrase only for unencrypted files.
        EXPECT_EQ(shown.Out.find("File is not encrypted") == std::string::npos, c.encrypted) << label;
        // Without a password, --check fails only when a user password locks the file.
        EXPECT_EQ(pdfreaders::RunTool({"qpdf", "--check", file}).ExitCode != 0, c.needsPassword) << label;
        if (c.encrypted && !c.needsPassword)
            EXPECT_NE(shown.Out.find("R = 6"), std::string::npos) << label;
        if (c.needsPassword) {
            const auto opened = pdfreaders::RunTool({"qpdf", "--show-encryption", "--password=utente", file});
            EXPECT_NE(opened.Out.find("R = 6"), std::string::npos) << label;
            EXPECT_NE(opened.Out.find("P = -1324"), std::string::npos) << label;
            // Nobody gains the owner's rights with an empty password.
            const auto empty = pdfreaders::RunTool({"qpdf", "--show-encryption", "--password=", file});
            EXPECT_EQ(empty.Out.find("Supplied password is owner password"), std::string::npos) << label;
        }
    }
}

TEST(PdfExport, FontsAreCachedPerExportAndEmbeddedOnlyByTheirExactKey) {
    TempFolder folder;
    Document doc(1);
    // Names are kept once each, compared without case, so ARIAL is dropped and the first spelling
    // stays.
    doc.box.AddEmbeddedFont("Arial");
    doc.box.AddEmbeddedFont("ARIAL");
    doc.box.AddEmbeddedFont("Times New Roman");
    EXPECT_EQ(doc.box.FontsToEmbed, (std::vector<std::string>{"Arial", "Times New Roman"}));
    doc.Add<NameLayer>(0, "arial", {10, 10, 50, 30}, "Arial");
    // Arial and arial share one cache entry, so five layers give four entries, and the first reads
    // "Arial=1".
    doc.Add<NameLayer>(0, "again", {10, 40, 50, 60}, "arial");
    doc.Add<NameLayer>(0, "times", {10, 70, 50, 90}, "Times New Roman");
    doc.Add<NameLayer>(0, "courier", {10, 100, 50, 120}, "Courier New");
    doc.Add<NameLayer>(0, "mono", {10, 130, 50, 150}, "Liberation Mono");
    const auto file = folder / "fonts.pdf";
    doc.box.PDF(0, 0, file);
    EXPECT_TRUE(doc.errors.empty());
    EXPECT_EQ(doc.box.PdfFontCache.size(), 4u);
    EXPECT_EQ(doc.box.PdfFontCache[0], "Arial=1");

    const auto fonts = pdfreaders::Fonts(file);
    ASSERT_EQ(fonts.size(), 4u);
    std::map<std::string, bool> embedded;
    for (const auto& f : fonts)
        embedded[f.Name.substr(f.Name.find('+') + 1)] = f.Embedded;
    // Only Arial is embedded, under the name LiberationSans; Times New Roman, though listed, and
    // the faces not listed are only referred to.
    EXPECT_EQ(embedded, (std::map<std::string, bool>{{"LiberationSans", true},
                                                     {"Times-Roman", false},
                                                     {"Courier", false},
                                                     {"LiberationMono", false}}));

    // The next export starts its cache afresh.
    doc.box.PDF(0, 0, file);
    // The count is four again, not eight, because the cache is emptied when an export starts.
    EXPECT_EQ(doc.box.PdfFontCache.size(), 4u);
}

TEST(PdfExport, AFontThatMayNotBeEmbeddedIsReportedWithoutACodeAndReferredTo) {
    // Installs a face whose embedding is not permitted, used below by name.
    ASSERT_TRUE(pdfreaders::InstallRestrictedFont());
    TempFolder folder;
    Document doc(1);
    doc.box.AddEmbeddedFont("Restricted Sans");
    doc.Add<NameLayer>(0, "refused", {10, 10, 50, 30}, "Restricted Sans");
    doc.Add<NameLayer>(0, "again", {10, 40, 50, 60}, "Restricted Sans");
    const auto file = folder / "restricted.pdf";
    doc.box.PDF(0, 0, file);
    // The report has no code prefix and appears once although two layers use the face; the font is
    // still referred to, without embedding, and both words are written.
    EXPECT_EQ(doc.errors,
              std::vector<std::string>{
                  "La Font Restricted Sans non \xE8 provvista di licenza per essere incorporata nel PDF."});
    const auto fonts = pdfreaders::Fonts(file);
    ASSERT_EQ(fonts.size(), 1u);
    EXPECT_FALSE(fonts[0].Embedded);
    EXPECT_EQ(pdfreaders::Words(file).size(), 2u);
}

TEST(PdfExport, SharedPicturesStartEveryExportUnwritten) {
    TempFolder folder;
    Document doc(1);
    platform::picture::TPicture picture;
    picture.SetGraphic(std::make_unique<platform::canvas::TBitmap>(4, 4));
    const int index = doc.box.AddResourceFromPicture(picture);
    // A stale id from some earlier export, which the probe must see reset to 0.
    doc.box.Resource(index)->PdfImageId = 7;
    struct Probe : TCustomZorvGraphic {
        using TCustomZorvGraphic::TCustomZorvGraphic;
        // Starts at -1, so a 0 proves PDF ran and saw the reset value.
        int Seen = -1;
        void PDF() override { Seen = ZorvPaintBox->Resource(0)->PdfImageId; }
    };
    auto& probe = doc.Add<Probe>(0, "probe", {0, 0, 10, 10});
    doc.box.NewDragLayer(probe); // a selection frame on the page reaches no output
    doc.box.PDF(0, 0, folder / "pictures.pdf");
    EXPECT_EQ(probe.Seen, 0);
    EXPECT_TRUE(doc.errors.empty());
}

TEST(PdfExport, ADilatationAfterAClearThatKeepsPicturesScalesTheDefaultPage) {
    // The next document of a batch: the script widens its pages by 10 %.
    TempFolder folder;
    Document doc(2);
    doc.box.SetDefaultPageDimension(600, 800);
    doc.box.Clear(false);
    doc.box.AddPage();
    // A dilatation of 10 scales the default 600 by 800 to 660 by 880 on both exported pages.
    doc.box.SetPageDilatation(10);
    doc.Add<NameLayer>(1, "two", {10, 10, 50, 30});
    const auto file = folder / "doc.pdf";
    doc.box.PDF(0, 1, file);
    auto info = pdfreaders::Info(file, {"-f", "1", "-l", "2"});
    EXPECT_EQ(info["Page    1 size"], "660 x 880 pts");
    EXPECT_EQ(info["Page    2 size"], "660 x 880 pts");
}
