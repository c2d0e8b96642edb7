/*
 * Checks fax export to APF files, the merging of APF files, and the bitmap rotation used for
 * pages. The fax tests point TMPDIR at a scratch folder through TemporaryFolderHere and require
 * that folder to be empty after each export, so no intermediate file may be left. Output is read
 * back with the APF reader and decoded. Its black box is compared with the layer's rectangle,
 * scaled by across = 1728 / 816 horizontally and by down = across * 98 / 204 vertically. ApfFile
 * builds a minimal file from a 64-byte header and a body, so merges can be compared byte for byte.
 */
#include "RasterExportDocument.h"
#include "pageengine/outputs/RotateBitmap.h"
#include "platform/fax/ApfReader.h"
#include "support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

using namespace rasterexport;
using platform::canvas::clBlack;
using platform::canvas::TBitmap;
using testsupport::ReadFile;
using testsupport::ScratchFolder;
using testsupport::WriteFile;

namespace {

// Points the system's temporary folder at a scratch folder for one test.
class TemporaryFolderHere {
public:
    // The scratch folder member is built before this body runs, so it is made under the old
    // TMPDIR. The old value, or its absence, is kept so the destructor can put it back.
    TemporaryFolderHere() {
        const char* old = std::getenv("TMPDIR");
        hadOld_ = old != nullptr;
        if (hadOld_)
            old_ = old;
        ::setenv("TMPDIR", folder_.Path().c_str(), 1);
    }
    // Unsets TMPDIR when there was none before, rather than leaving it set to the scratch path or
    // to an empty value.
    ~TemporaryFolderHere() {
        if (hadOld_)
            ::setenv("TMPDIR", old_.c_str(), 1);
        else
            ::unsetenv("TMPDIR");
    }
    // True when the export left nothing behind in the redirected temporary folder.
    bool Empty() const { return std::filesystem::is_empty(folder_.Path()); }

private:
    ScratchFolder folder_;
    std::string old_;
    bool hadOld_ = false;
};

// Signature in the first six bytes, the page count as low byte at offset 32 and high byte at 33,
// and an optional mark byte at offset 40 that shows which header a merge kept; the rest of the 64
// bytes stay zero.
std::string ApfFile(std::uint16_t pages, const std::string& body, char mark = 0) {
    std::string header(64, '\0');
    header.replace(0, 6, "APF10\x1A");
    header[32] = static_cast<char>(pages & 0xFF);
    header[33] = static_cast<char>(pages >> 8);
    header[40] = mark;
    return header + body;
}

} // namespace

TEST(FaxExport, JoinsOnePagePerDocumentPageWithTheVisiblePrintableLayers) {
    ScratchFolder folder; // made before the temporary folder moves
    TemporaryFolderHere temporary;
    // Three portrait pages. Page 1 holds only a hidden block and an unprinted full-page block, so
    // it must come out blank.
    Document doc({{816, 1056}, {816, 1056}, {816, 1056}});
    auto& block = doc.Block(0, {96, 192, 192, 240}, clBlack);
    doc.Block(1, {0, 0, 816, 1056}, clBlack).Visible = false;
    doc.Block(1, {0, 0, 816, 1056}, clBlack).Print = false;
    doc.Block(2, {408, 0, 816, 528}, clBlack);
    // Scroll positions are set away from zero to check that the layer is drawn at scroll 0 and
    // that these values come back afterwards.
    doc.box.HorizontalScrollPos = 120;
    doc.box.VerticalScrollPos = 340;
    const auto target = folder / "doc.apf";
    doc.box.Fax(0, 2, target);

    EXPECT_TRUE(doc.errors.empty());
    // The progress maximum is the last index minus the first, 2 for pages 0..2, and no per-page
    // events are sent.
    EXPECT_EQ(doc.progress, (std::vector<std::string>{"start 2", "end"}));
    EXPECT_EQ(block.SeenScroll, 0);
    EXPECT_EQ(doc.box.HorizontalScrollPos, 120);
    EXPECT_EQ(doc.box.VerticalScrollPos, 340);
    EXPECT_TRUE(temporary.Empty());
    const auto file = apfreader::Read(target);
    EXPECT_EQ(file.PageCount, 3);
    ASSERT_EQ(file.Pages.size(), 3u);
    // With across about 2.118 and down about 1.017, the block at x 96 lands near column 203, and y
    // 192 near row 195.
    const double across = 1728.0 / 816, down = across * 98 / 204;
    const auto first = apfreader::BlackBox(apfreader::Decode(file.Pages[0]));
    EXPECT_NEAR(first.Left, 96 * across, 1);
    EXPECT_NEAR(first.Top, 192 * down, 1);
    // A left of -1 means that no black pixel was found on the blank page.
    EXPECT_EQ(apfreader::BlackBox(apfreader::Decode(file.Pages[1])).Left, -1);
    // The block from x 408 to 816 maps to columns 864 to 1727, the right half of a 1728-wide row.
    const auto third = apfreader::BlackBox(apfreader::Decode(file.Pages[2]));
    EXPECT_NEAR(third.Left, 864, 1); // the top right quarter, unturned
    EXPECT_EQ(third.Right, 1727);
    EXPECT_EQ(third.Top, 0);
    // 528 * down is about 537 rows.
    EXPECT_NEAR(third.Bottom + 1, 528 * down, 1);
}

TEST(FaxExport, PagesNotTallerThanWideAreTurnedAQuarterCounterClockwise) {
    ScratchFolder folder; // made before the temporary folder moves
    TemporaryFolderHere temporary;
    // The current page's frame sizes every page, so both are landscape.
    Document doc({{1056, 816}, {816, 1056}, {600, 600}});
    doc.Block(0, {1056 - 96, 0, 1056, 48}, clBlack); // top right corner
    doc.Block(1, {0, 0, 96, 96}, clBlack);           // top left corner
    const auto target = folder / "landscape.apf";
    doc.box.Fax(0, 1, target);
    ASSERT_TRUE(doc.errors.empty());
    const auto file = apfreader::Read(target);
    ASSERT_EQ(file.Pages.size(), 2u);
    const double across = 1728.0 / 816, down = across * 98 / 204;
    // After turning, the 1056-pixel width becomes the height: 1056 * down is about 1074.3, so both
    // pages have 1074 rows.
    for (const auto& page : file.Pages)
        EXPECT_EQ(page.Rows, 1074u);
    // The top right corner lands in the top left; 48 rows become 48 columns.
    const auto turned = apfreader::BlackBox(apfreader::Decode(file.Pages[0]));
    EXPECT_EQ(turned.Left, 0);
    EXPECT_EQ(turned.Top, 0);
    EXPECT_NEAR(turned.Right + 1, 48 * across, 1);
    EXPECT_NEAR(turned.Bottom + 1, 96 * down, 1);
    // The top left corner of the second page lands in the bottom left.
    const auto second = apfreader::BlackBox(apfreader::Decode(file.Pages[1]));
    EXPECT_EQ(second.Left, 0);
    // Row 1073 is the last of the 1074 rows.
    EXPECT_EQ(second.Bottom, 1073);

    // A square page is not taller than wide, so it is turned too: its top-right block ends in the
    // top left.
    Document square({{600, 600}});
    square.Block(0, {500, 0, 600, 100}, clBlack);
    square.box.Fax(0, 0, target);
    const auto squareBox = apfreader::BlackBox(apfreader::Decode(apfreader::Read(target).Pages[0]));
    EXPECT_EQ(squareBox.Left, 0);
    EXPECT_EQ(squareBox.Top, 0);
    EXPECT_TRUE(temporary.Empty());
}

TEST(FaxExport, ANameInTheSystemsCharactersIsWrittenAsTheFileSystemSpellsIt) {
    ScratchFolder folder;
    TemporaryFolderHere temporary;
    Document doc({{816, 1056}});
    // The name is passed with a single high byte that is not valid UTF-8 by itself; the test
    // expects the file under the two-byte spelling read below.
    doc.box.Fax(0, 0, folder / "fattura \xE8.apf");
    EXPECT_TRUE(doc.errors.empty());
    EXPECT_EQ(apfreader::Read(folder / "fattura \xC3\xA8.apf").PageCount, 1);
    EXPECT_TRUE(temporary.Empty());
}

TEST(FaxExport, AnEmptyRangeWritesNothing) {
    ScratchFolder folder; // made before the temporary folder moves
    TemporaryFolderHere temporary;
    Document doc({{816, 1056}, {816, 1056}});
    // From 1 to 0 is a reversed range: progress starts at -1 and ends, no file is created, and no
    // error is reported.
    doc.box.Fax(1, 0, folder / "none.apf");
    EXPECT_TRUE(doc.errors.empty());
    EXPECT_EQ(doc.progress, (std::vector<std::string>{"start -1", "end"}));
    EXPECT_TRUE(std::filesystem::is_empty(folder.Path()));
    EXPECT_TRUE(temporary.Empty());
}

TEST(FaxExport, FailuresAreReportedAndLeaveNoFiles) {
    ScratchFolder folder; // made before the temporary folder moves
    TemporaryFolderHere temporary;
    // A directory in the target's place makes the second case fail when the file is written.
    std::filesystem::create_directory(folder / "taken");
    struct Case {
        std::string Name;
        bool FailingLayer;
        std::string Report;
    };
    const auto missing = folder / "missing/doc.apf";
    // Reports carry a code prefix. For a bad path, the system's message for that path follows; for
    // a failing layer, its exception message follows unchanged.
    const Case cases[] = {
        {missing, false, "0012 " + missing + ": No such file or directory"},
        {folder / "taken", false, "0012 " + folder / "taken" + ": Is a directory"},
        {folder / "broken.apf", true, "0012 layer broke"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Document doc({{816, 1056}, {816, 1056}});
        // The last argument makes the block throw while it is drawn, and only in the third case.
        doc.Block(1, {0, 0, 10, 10}, clBlack, c.FailingLayer);
        doc.box.VerticalScrollPos = 9;
        doc.box.Fax(0, 1, c.Name);
        EXPECT_EQ(doc.errors, std::vector<std::string>{c.Report});
        EXPECT_EQ(doc.progress, (std::vector<std::string>{"start 1", "end"}));
        // The vertical scroll is put back even when the export fails.
        EXPECT_EQ(doc.box.VerticalScrollPos, 9);
    }
    // Only the taken directory remains, so no case leaves a partial file, not even the one whose
    // folder exists.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 1);
    EXPECT_TRUE(std::filesystem::is_empty(folder / "taken"));
    EXPECT_TRUE(temporary.Empty());
}

TEST(MergeAPFFiles, KeepsTheFirstHeaderSumsThePageCountsAndAppendsThePages) {
    ScratchFolder folder;
    WriteFile(folder / "a", ApfFile(2, "first pages", 'A'));
    WriteFile(folder / "b", ApfFile(65535, "second", 'B'));
    WriteFile(folder / "c", ApfFile(1, "", 'C'));
    // The output keeps file a's header, with mark A, and joins the bodies in order; c adds an
    // empty body.
    pageengine::TZorvPaintBox::MergeAPFFiles({folder / "a", folder / "b", folder / "c"}, folder / "joined");
    // 2 + 65535 + 1 wraps at 65536.
    EXPECT_EQ(ReadFile(folder / "joined"), ApfFile(2, "first pagessecond", 'A'));

    WriteFile(folder / "joined", "old");
    // An empty list writes nothing, so the old target survives.
    pageengine::TZorvPaintBox::MergeAPFFiles({}, folder / "joined");
    EXPECT_EQ(ReadFile(folder / "joined"), "old");
}

TEST(MergeAPFFiles, AFileWithoutTheSignatureFailsAndNothingIsWritten) {
    ScratchFolder folder;
    WriteFile(folder / "good", ApfFile(1, "page"));
    std::string wrong = ApfFile(1, "page");
    // Breaks the sixth signature byte; "short" has the signature but ends before the rest of the
    // header.
    wrong[5] = 'X';
    WriteFile(folder / "wrong", wrong);
    WriteFile(folder / "short", "APF10\x1A");
    // Each bad file comes second, after a good one, so the check must fail before any output file
    // exists.
    for (const std::string bad : {"wrong", "short"}) {
        SCOPED_TRACE(bad);
        try {
            pageengine::TZorvPaintBox::MergeAPFFiles({folder / "good", folder / bad}, folder / "joined");
            ADD_FAILURE() << "no failure";
        } catch (const core::Exception& failure) {
            EXPECT_EQ(failure.Message(), "ecFaxBadFormat");
        }
        EXPECT_FALSE(testsupport::Exists(folder / "joined"));
    }
    // Only good, wrong and short remain in the folder.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 3);
}

TEST(RotateBitmap, AQuarterTurnIsExactAndOtherTurnsKeepTheirBoundingBox) {
    TBitmap src(5, 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            src.SetPixel(x, y, platform::canvas::RGB(10 * x, 10 * y, 1));
    TBitmap dest;
    // Width and height swap, and each destination pixel (x, y) is source pixel (4 - y, x). The
    // source's right column becomes the top row, a counterclockwise quarter turn.
    pageengine::RotateBitmap(src, dest, 90);
    ASSERT_EQ(dest.Width(), 3);
    ASSERT_EQ(dest.Height(), 5);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(dest.Pixel(x, y), src.Pixel(5 - 1 - y, x)) << x << "," << y;

    // Half a turn maps (x, y) to (4 - x, 2 - y) and keeps the size.
    pageengine::RotateBitmap(src, dest, 180);
    ASSERT_EQ(dest.Width(), 5);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            EXPECT_EQ(dest.Pixel(x, y), src.Pixel(4 - x, 2 - y));

    TBitmap square(10, 10);
    square.SetPixel(0, 9, platform::canvas::RGB(1, 2, 3));
    // A 10 by 10 square turned 45 degrees needs about 14.14 pixels each way, which comes out as
    // 14.
    pageengine::RotateBitmap(square, dest, 45);
    EXPECT_EQ(dest.Width(), 14);
    EXPECT_EQ(dest.Height(), 14);
    EXPECT_EQ(dest.Pixel(0, 0), platform::canvas::RGB(1, 2, 3)); // outside the turned picture

    // A turn of 0 keeps both the size and the pixels.
    pageengine::RotateBitmap(square, dest, 0);
    EXPECT_EQ(dest.Width(), 10);
    EXPECT_EQ(dest.Pixel(0, 9), platform::canvas::RGB(1, 2, 3));
}
