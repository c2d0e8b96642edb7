/*
 * Writes PDFs through CreatePdfDocument and checks them with tools outside the program (qpdf,
 * pdfinfo, pdftotext, pdfimages, pdftoppm), run through the helpers in PdfReaders.h. The tests
 * cover the permission word, password encryption, how saving fails or replaces an older file,
 * images embedded and drawn, and shapes written as content operators and rendered to pixels. Each
 * test works in its own TempFolder, so files from different tests never meet.
 */
#include "platform/pdf/PdfDocument.h"
#include "platform/pdf/PdfReaders.h"
#include "platform/picture/BmpCodec.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>
#include <set>

using namespace platform::pdf;
using pdfreaders::RunTool;
using pdfreaders::TempFolder;

namespace {

// What the exports allow: print, copy, accessibility and high-quality print.
Permissions ExportPermissions() {
    Permissions p;
    p.Print = p.Copy = p.CopyForAccessibility = p.HighQualityPrint = true;
    return p;
}

// Makes one page with the word "secret" in Helvetica, so a text extractor can show whether the
// file opens. The file name is fixed, so a second call in the same folder overwrites it.
std::string SaveEncrypted(const TempFolder& folder, const std::string& owner, const std::string& user) {
    auto pdf = CreatePdfDocument();
    pdf->AddStandardFont(StandardFont::Helvetica);
    pdf->DrawText("secret", 50, 50);
    pdf->Encrypt(owner, user, EncodePermissions(ExportPermissions()));
    const auto file = folder / "locked.pdf";
    pdf->SaveToFile(file);
    return file;
}

// A small JPEG made by libjpeg's own encoder.
std::string MakeJpeg(const TempFolder& folder) {
    // A 4×2 binary PPM: eight pixels of three bytes each after the header.
    std::string ppm = "P6\n4 2\n255\n";
    for (int i = 0; i < 8; ++i)
        ppm += std::string{char(200), char(i * 30), char(40)};
    const auto source = folder / "picture.ppm";
    std::ofstream(source, std::ios::binary) << ppm;
    // cjpeg writes the JPEG to standard output, which RunTool returns. When cjpeg is missing the
    // result is empty, and the test's ASSERT_FALSE stops there.
    return RunTool({"cjpeg", "-quality", "90", source}).Out;
}

std::span<const std::uint8_t> Bytes(const std::string& text) {
    // The span points into text, so it is valid only while that string lives; a temporary lasts
    // until the end of the full expression that uses it.
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

} // namespace

TEST(PdfPermissions, EncodeToThePermissionWordAndBack) {
    EXPECT_EQ(EncodePermissions({}), -3904); // only the reserved bits
    const auto code = EncodePermissions(ExportPermissions());
    EXPECT_EQ(code, -1324);
    const auto back = DecodePermissions(code);
    EXPECT_TRUE(back.Print && back.Copy && back.CopyForAccessibility && back.HighQualityPrint);
    EXPECT_FALSE(back.Change || back.Annotate || back.FillForms || back.Assemble);
    // The eight flags are set in declaration order.
    Permissions all{true, true, true, true, true, true, true, true};
    EXPECT_EQ(EncodePermissions(all), -4);
}

TEST(PdfEncryption, Aes256KeepsTheExportPermissionsAndNeedsTheUserPassword) {
    TempFolder folder;
    const auto file = SaveEncrypted(folder, "padrone", "utente");

    // R = 6 and AESv3 are how qpdf reports the AES-256 security handler; each expected line is
    // searched for in its output.
    const auto shown = RunTool({"qpdf", "--show-encryption", "--password=utente", file});
    EXPECT_EQ(shown.ExitCode, 0);
    for (const char* line :
         {"R = 6", "P = -1324", "extract for accessibility: allowed", "extract for any purpose: allowed",
          "print low resolution: allowed", "print high resolution: allowed",
          "modify document assembly: not allowed", "modify forms: not allowed",
          "modify annotations: not allowed", "modify other: not allowed", "stream encryption method: AESv3"})
        EXPECT_NE(shown.Out.find(line), std::string::npos) << line << "\n" << shown.Out;

    EXPECT_EQ(RunTool({"qpdf", "--check", "--password=utente", file}).ExitCode, 0);
    EXPECT_EQ(RunTool({"qpdf", "--check", "--password=padrone", file}).ExitCode, 0);
    // Without a password, or with a wrong one, the check fails, which shows that the user password
    // is required to open the file.
    EXPECT_NE(RunTool({"qpdf", "--check", file}).ExitCode, 0);
    EXPECT_NE(RunTool({"qpdf", "--check", "--password=sbagliata", file}).ExitCode, 0);
    EXPECT_NE(pdfreaders::FindWord(pdfreaders::Words(file, {"-upw", "utente"}), "secret"), nullptr);
    EXPECT_TRUE(pdfreaders::Words(file).empty());
}

TEST(PdfEncryption, AccentedPasswordsAreStoredAsUnicode) {
    TempFolder folder;
    // The password reaches the document as the Latin-1 byte E8, while qpdf is given its UTF-8
    // form. Only that form opens the file, so the accent was converted rather than dropped.
    const auto file = SaveEncrypted(folder, "", "caff\xE8");
    EXPECT_EQ(RunTool({"qpdf", "--check", "--password=caff\u00E8", file}).ExitCode, 0);
    EXPECT_NE(RunTool({"qpdf", "--check", "--password=caffe", file}).ExitCode, 0);
}

TEST(PdfEncryption, AnEmptyOwnerPasswordGivesNobodyTheOwnersRights) {
    TempFolder folder;
    const auto file = SaveEncrypted(folder, "", "utente");
    // Opening without any password still fails, so an empty owner password does not leave the file
    // open.
    EXPECT_NE(RunTool({"qpdf", "--check", file}).ExitCode, 0);
    const auto shown = RunTool({"qpdf", "--show-encryption", "--password=utente", file});
    // qpdf must accept the user password as the owner password as well.
    EXPECT_NE(shown.Out.find("Supplied password is owner password"), std::string::npos) << shown.Out;
}

TEST(PdfEncryption, AnOwnerPasswordAloneOpensFreelyWithRestrictedRights) {
    TempFolder folder;
    // An empty user password lets readers open the file with no password, while the owner's
    // restrictions stay in place.
    const auto file = SaveEncrypted(folder, "padrone", "");
    const auto shown = RunTool({"qpdf", "--show-encryption", file});
    EXPECT_EQ(shown.ExitCode, 0);
    EXPECT_NE(shown.Out.find("R = 6"), std::string::npos);
    EXPECT_NE(shown.Out.find("modify other: not allowed"), std::string::npos);
    EXPECT_NE(pdfreaders::FindWord(pdfreaders::Words(file), "secret"), nullptr);
}

TEST(PdfSaving, AFileThatCannotBeWrittenRaisesAndLeavesNothingBehind) {
    TempFolder folder;
    // A directory with the target's name makes writing there fail, just as a path under a folder
    // that does not exist does.
    std::filesystem::create_directory(folder.Path() / "taken.pdf");
    const std::string targets[] = {folder / "missing/out.pdf", folder / "taken.pdf"};
    for (const auto& target : targets) {
        auto pdf = CreatePdfDocument();
        EXPECT_THROW(pdf->SaveToFile(target), PdfError) << target;
    }
    // After both failures only that directory is left, so a failed save leaves no partial or
    // temporary file.
    EXPECT_EQ(folder.Entries(), std::vector<std::string>{"taken.pdf"});
}

TEST(PdfSaving, ReplacesAnOlderFileWhole) {
    TempFolder folder;
    const auto file = folder / "out.pdf";
    // The older file is longer than the new PDF, so a write that did not truncate it would leave
    // stray bytes after the PDF.
    std::ofstream(file) << std::string(100000, 'x');
    CreatePdfDocument()->SaveToFile(file);
    EXPECT_EQ(pdfreaders::ReadFile(file).rfind("%PDF-", 0), 0u);
    EXPECT_EQ(pdfreaders::Info(file)["Pages"], "1");
    EXPECT_EQ(folder.Entries(), std::vector<std::string>{"out.pdf"});
}

TEST(PdfImages, AJpegIsEmbeddedAsItIsOnceAndDrawnWhereverSelected) {
    TempFolder folder;
    const auto jpeg = MakeJpeg(folder);
    ASSERT_FALSE(jpeg.empty());
    auto pdf = CreatePdfDocument();
    pdf->SetOrigin(Origin::TopLeft);
    // Bytes that are not a picture give id 0 and select no image, so the next DrawImage has
    // nothing to draw.
    EXPECT_EQ(pdf->AddImageFromMemory(Bytes("not a picture")), 0);
    EXPECT_FALSE(pdf->DrawImage(0, 0, 10, 10)); // nothing selected
    const int id = pdf->AddImageFromMemory(Bytes(jpeg));
    ASSERT_NE(id, 0);
    EXPECT_TRUE(pdf->DrawImage(10, 10, 100, 50));
    EXPECT_TRUE(pdf->SetTransparency(50));
    EXPECT_TRUE(pdf->DrawRotatedImage(90, 60, 200, 100, 50));
    // 50 is accepted and 101 is refused.
    EXPECT_FALSE(pdf->SetTransparency(101));
    pdf->NewPage();
    EXPECT_TRUE(pdf->SelectImage(id));
    // Only ids that were returned can be selected.
    EXPECT_FALSE(pdf->SelectImage(id + 1));
    EXPECT_TRUE(pdf->DrawImage(10, 10, 100, 50));
    const auto file = folder / "images.pdf";
    pdf->SaveToFile(file);

    const auto list = RunTool({"pdfimages", "-list", file}).Out;
    // One row per drawing, all of one image object, stored as DCT.
    EXPECT_EQ(pdfreaders::CountLines(list), 2 + 3) << list;
    std::istringstream rows(list);
    std::string line;
    std::getline(rows, line);
    std::getline(rows, line);
    std::set<std::string> objects;
    while (std::getline(rows, line)) {
        EXPECT_NE(line.find(" jpeg "), std::string::npos) << line;
        std::istringstream fields(line);
        std::vector<std::string> f{std::istream_iterator<std::string>(fields), {}};
        ASSERT_GE(f.size(), 12u);
        // Field 10 is the object number; one distinct number shows that the three drawings share
        // one embedded JPEG.
        objects.insert(f[10]);
    }
    EXPECT_EQ(objects.size(), 1u);
}

TEST(PdfShapes, BoxesLinesAndEllipsesAreWrittenInTheirColours) {
    TempFolder folder;
    auto pdf = CreatePdfDocument();
    pdf->SetOrigin(Origin::TopLeft);
    pdf->SetPageSize(200, 100);
    pdf->SetLineColour(0, 0, 1);
    pdf->SetLineWidth(2);
    pdf->DrawLine(10, 10, 190, 10);
    pdf->SetFillColourCmyk(0, 0, 0, 1);
    pdf->DrawBox(BoxMode::Fill, 10, 20, 30, 40);
    pdf->SetFillColour(1, 0, 0);
    pdf->DrawRoundedBox(BoxMode::FillAndOutline, 5, 50, 20, 30, 40);
    pdf->DrawEllipse(BoxMode::Outline, 150, 50, 40, 20);
    const auto file = folder / "shapes.pdf";
    pdf->SaveToFile(file);
    EXPECT_EQ(RunTool({"qpdf", "--check", file}).ExitCode, 0);
    const auto content = RunTool({"qpdf", "--qdf", "--object-streams=disable", file, "-"}).Out;
    // With the top-left origin on a page 100 points high, y becomes 100 − y. The line at y 10
    // starts "10 90 m", and the box at y 20 that is 40 high has its bottom at 100 − 20 − 40 = 40.
    // "B" fills and strokes the rounded box.
    for (const char* op :
         {"0 0 1 RG", "10 90 m", "190 90 l", "0 0 0 1 k", "10 40 30 40 re", "1 0 0 rg", "B\n"})
        EXPECT_NE(content.find(op), std::string::npos) << op;
    // Rendered: the filled box is black where it lies, white beside it.
    const auto png = folder / "shapes";
    // At 72 dpi a pixel is one point, so the grey picture has 200 bytes a row and pixel
    // coordinates match the drawing's top-left ones.
    ASSERT_EQ(RunTool({"pdftoppm", "-r", "72", "-gray", "-singlefile", file, png}).ExitCode, 0);
    const auto pgm = pdfreaders::ReadFile(png + ".pgm");
    // The pixels begin after the "255" maximum-value line.
    const auto header = pgm.find("255\n") + 4;
    const auto pixel = [&](int x, int y) { return static_cast<unsigned char>(pgm[header + y * 200 + x]); };
    EXPECT_LT(pixel(25, 40), 10);
    EXPECT_GT(pixel(25, 70), 245);
}

TEST(PdfImages, BitmapsAreDecodedToRgbAndDamagedOnesRefused) {
    TempFolder folder;
    platform::canvas::TBitmap bitmap(6, 3);
    bitmap.SetPixel(0, 0, platform::canvas::clRed);
    const auto bmp = platform::picture::WriteBmp(bitmap);
    auto pdf = CreatePdfDocument();
    pdf->SetOrigin(Origin::TopLeft);
    // A BMP cut after its first 40 bytes is refused with id 0.
    EXPECT_EQ(pdf->AddImageFromMemory(Bytes(bmp.substr(0, 40))), 0);
    ASSERT_NE(pdf->AddImageFromMemory(Bytes(bmp)), 0);
    EXPECT_TRUE(pdf->DrawImage(10, 10, 60, 30));
    const auto file = folder / "bitmap.pdf";
    pdf->SaveToFile(file);
    const auto list = RunTool({"pdfimages", "-list", file}).Out;
    // One 6×3 image with three 8-bit components, as pdfimages lists it.
    EXPECT_NE(list.find("     6     3  rgb     3   8"), std::string::npos) << list;
    // The red corner pixel comes back red.
    ASSERT_EQ(RunTool({"pdftoppm", "-r", "72", "-singlefile", file, folder / "page"}).ExitCode, 0);
    const auto ppm = pdfreaders::ReadFile(folder / "page.ppm");
    std::istringstream head(ppm);
    std::string magic;
    int width = 0;
    head >> magic >> width;
    const auto header = ppm.find("255\n") + 4;
    // The 6×3 bitmap is drawn 60×30 points from (10,10), so each bitmap pixel covers 10 points.
    // The page pixel (15,15) falls inside bitmap pixel (0,0), which sits 15 rows and 15 columns of
    // three bytes past the header.
    const auto at = header + (15 * static_cast<std::size_t>(width) + 15) * 3;
    EXPECT_GT(static_cast<unsigned char>(ppm[at]), 200);
    EXPECT_LT(static_cast<unsigned char>(ppm[at + 1]), 50);
}
