/*
 * Unit tests for the ECC200 TDatamatrix control. They cover the codewords it writes for known
 * inputs (tilde escapes included), format choice and limits, keeping the last symbol when a
 * rebuild fails, and painting onto a canvas, the control itself and a printer page. Painted sets
 * the fields a caller sets and then calls paintBarcode, which builds the symbol and paints only
 * when given a canvas. The painting tests fill a bitmap with a colour nothing paints, paint with
 * distinct back and bar colours, and sample the centre of each module; a misplaced module or
 * margin then shows up as a stray colour or a decode failure. The last tests check block
 * interleaving, Reed-Solomon and tilde processing directly.
 */
#include "fbarcode/ecc200/Datamatrix.h"
#include "fbarcode/ecc200/Ecc200Interleave.h"
#include "fbarcode/ecc200/Reed.h"
#include "fbarcode/ecc200/TildeProcessing.h"
#include "fbarcode/support/SymbolDecoders.h"
#include "platform/canvas/Bitmap.h"
#include "platform/printer/MemoryPrinter.h"
#include "platform/printer/Printer.h"

#include <gtest/gtest.h>

namespace fbarcode {
namespace {

void ExpectDataMatrixReadsBack(const TModuleMatrix& modules, const std::string& text) {
    testing::ExpectDataMatrixReads(modules, text, testing::TDataMatrixReaders::Both);
}

// The painter's settings.
TDatamatrix Painted(const std::string& code, TEncoding encoding = TEncoding::E_ASCII,
                    TFormat preferred = TFormat::AUTO) {
    TDatamatrix symbol;
    symbol.Code = code;
    symbol.ProcessTilde = true;
    symbol.Margin = 0;
    symbol.PixelsDot = 1;
    symbol.rebuild = true;
    symbol.Encoding = encoding;
    symbol.PreferredFormat = preferred;
    symbol.paintBarcode();
    return symbol;
}

// Returns the first count data codewords, or all of them when there are fewer. A short symbol then
// fails the comparison instead of reading past the end.
std::vector<int> Head(const TDatamatrix& symbol, std::size_t count) {
    const std::vector<int>& codewords = symbol.DataCodewords();
    return {codewords.begin(),
            codewords.begin() + static_cast<std::ptrdiff_t>(std::min(count, codewords.size()))};
}

struct TCodewordCase {
    std::string Code;
    TEncoding Encoding;
    std::vector<int> Codewords;
    int Size;
};

TEST(Datamatrix, GivesTheCodewordsOfKnownSymbols) {
    // A leading ~1 becomes 232, and "01" is then the digit pair 1 + 130 = 131. A later ~1 is byte
    // 29, written as 30. ~7 followed by 000003 gives 241 and then 3 + 1 = 4. ~d065 is byte 65,
    // written as 66. A leading ~2 gives 233, and the next bytes are copied unchanged ('a', not 'a'
    // + 1). A leading ~6 gives 237, but later it is just '6'. ~A is byte 1, written as 2, and ~~
    // is a plain tilde.
    const std::vector<TCodewordCase> cases = {
        {"123456", TEncoding::E_ASCII, {142, 164, 186}, 10},
        {"ABC", TEncoding::E_C40, {230, 89, 233}, 10},
        {"ABCD", TEncoding::E_C40, {230, 89, 233, 254, 69}, 12},
        {"~1"
         "01",
         TEncoding::E_ASCII,
         {232, 131},
         10},
        {"AB~1C", TEncoding::E_ASCII, {66, 67, 30, 68}, 12},
        {"~7000003", TEncoding::E_ASCII, {241, 4}, 10},
        {"~d065", TEncoding::E_ASCII, {66}, 10},
        {"~2"
         "abc",
         TEncoding::E_ASCII,
         {233, 'a', 'b', 'c'},
         12},
        {"~6X", TEncoding::E_ASCII, {237, 89}, 10},
        {"X~6", TEncoding::E_ASCII, {89, '6' + 1}, 10},
        {"~A~~~", TEncoding::E_ASCII, {2, '~' + 1}, 10},
        {"abc", TEncoding::E_TEXT, {239, 89, 233}, 10},
        // Two values pending: the value 0 completes them, then the unlatch.
        {"ABCDE", TEncoding::E_C40, {230, 89, 233, 109, 17, 254}, 14},
        // A lone last byte goes in ASCII without a latch that no triple follows.
        {"A", TEncoding::E_C40, {66, 129, 70}, 10},
        // The look-ahead picks C40 for capitals; the final unlatch that fills
        // the symbol becomes a pad.
        {"ABCDEFGHI", TEncoding::E_AUTO, {230, 89, 233, 109, 36, 128, 95, 129}, 14},
    };
    for (const TCodewordCase& c : cases) {
        SCOPED_TRACE(c.Code);
        const TDatamatrix symbol = Painted(c.Code, c.Encoding);
        EXPECT_EQ(Head(symbol, c.Codewords.size()), c.Codewords);
        EXPECT_EQ(symbol.MatrixWidth(), c.Size);
        EXPECT_EQ(symbol.MatrixHeght(), c.Size);
    }
    // Without tilde processing a first byte 232 is an ordinary character.
    TDatamatrix plain;
    plain.Code = "\xE8";
    plain.paintBarcode();
    // 0xE8 is above 127, so it is written as the shift 235 followed by 232 - 127 = 105.
    EXPECT_EQ(Head(plain, 2), (std::vector<int>{235, 105}));
}

TEST(Datamatrix, HonoursAPreferredFormatThatHoldsTheData) {
    const TDatamatrix fits = Painted("ABCDE", TEncoding::E_ASCII, TFormat::C8X18);
    EXPECT_EQ(fits.CalculatedFormat(), TFormat::C8X18);
    EXPECT_EQ(fits.MatrixWidth(), 8);
    EXPECT_EQ(fits.MatrixHeght(), 18);
    // Matrix() is laid out as columns by rows, so 8 x 18 gives 18 columns and 8 rows even though
    // MatrixWidth reads 8.
    EXPECT_EQ(fits.Matrix().Columns(), 18);
    EXPECT_EQ(fits.Matrix().Rows(), 8);
    const TDatamatrix tooSmall = Painted("ABCDEF", TEncoding::E_ASCII, TFormat::C8X18);
    // Six ASCII letters do not fit 8 x 18, and the control falls back to the square 14 x 14 rather
    // than failing.
    EXPECT_EQ(tooSmall.CalculatedFormat(), TFormat::C14X14);
}

TEST(Datamatrix, BuildsNothingForEmptyOrTooLongData) {
    // Empty input, a lone tilde, 1559 bytes (one over 1558), 3119 digits and a very long text must
    // all leave width, height and format unset.
    for (const std::string& code : {std::string(), std::string("~"), std::string(1559, 'x'),
                                    std::string(3119, '1'), std::string(100000, 'A')}) {
        const TDatamatrix symbol = Painted(code);
        EXPECT_EQ(symbol.MatrixWidth(), 0) << code.size();
        EXPECT_EQ(symbol.MatrixHeght(), 0);
        EXPECT_TRUE(symbol.Matrix().Empty());
        EXPECT_EQ(symbol.CalculatedFormat(), TFormat::AUTO);
    }
    // 3116 digits make 1558 digit pairs and exactly fill 144 x 144, the largest size.
    EXPECT_EQ(Painted(std::string(3116, '1')).MatrixWidth(), 144);
}

TEST(Datamatrix, KeepsThePreviousSymbolWhenTheNextCannotBeBuilt) {
    TDatamatrix symbol = Painted("123456");
    // 2000 bytes cannot be built, so the 10 x 10 symbol of "123456" and its format must survive
    // the rebuild.
    symbol.Code = std::string(2000, 'x');
    symbol.rebuild = true;
    symbol.paintBarcode();
    EXPECT_EQ(symbol.MatrixWidth(), 10);
    EXPECT_EQ(symbol.CalculatedFormat(), TFormat::C10X10);
}

TEST(Datamatrix, PaintsFromTheMarginAndTheModuleSize) {
    TDatamatrix symbol;
    symbol.Code = "123456";
    symbol.paintBarcode();
    // CurrentX is the far edge of the modules: the default margin plus 10 modules of 4 pixels, 30
    // + 40 = 70.
    EXPECT_EQ(symbol.CurrentX(), 70);
    EXPECT_EQ(symbol.CurrentY(), 70);
    const TModuleMatrix& matrix = symbol.Matrix();
    for (int i = 0; i < 10; ++i) {
        EXPECT_TRUE(matrix.Get(0, i));
        EXPECT_TRUE(matrix.Get(i, 9));
        // Get takes (column, row). The left column and the bottom row are solid, and the top row
        // and right column alternate from opposite phases.
        EXPECT_EQ(matrix.Get(i, 0), i % 2 == 0);
        EXPECT_EQ(matrix.Get(9, i), i % 2 == 1);
    }
}

// A canvas of the given size in a colour nothing paints.
constexpr platform::canvas::TColor kUntouched = 0x808080;
constexpr platform::canvas::TColor kBack = 0x00FFFF; // yellow
constexpr platform::canvas::TColor kBar = 0xFF0000;  // blue
platform::canvas::TBitmap Untouched(int width, int height) {
    platform::canvas::TBitmap bitmap(width, height);
    bitmap.Canvas().Brush().SetColor(kUntouched);
    bitmap.Canvas().FillRect({0, 0, width, height});
    return bitmap;
}

// The modules read back from the painting: the colour at the middle of
// every module square of a side of `dot` pixels from (left, top).
TModuleMatrix Sampled(const platform::canvas::TBitmap& bitmap, double left, double top, double dot,
                      int columns, int rows) {
    TModuleMatrix modules(columns, rows);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            // Samples the centre of module (c, r). For example, with left 45 and dot 6, column 0
            // is read at x = 45 + 3 = 48.
            const auto colour = bitmap.Pixel(static_cast<int>(left + (c + 0.5) * dot),
                                             static_cast<int>(top + (r + 0.5) * dot));
            // Any colour other than bar or back means a module was missed or the painting overran.
            EXPECT_TRUE(colour == kBar || colour == kBack) << c << "," << r << ": " << std::hex << colour;
            modules.Set(c, r, colour == kBar);
        }
    return modules;
}

// Only the code and the two test colours are set, so the painting tests run on the control's own
// margin and module-size defaults.
TDatamatrix Control(const std::string& code) {
    TDatamatrix symbol;
    symbol.Code = code;
    symbol.BackColor = kBack;
    symbol.BarColor = kBar;
    return symbol;
}

TEST(Datamatrix, PaintsItsModulesWithTheirSizeMarginOffsetsAndColours) {
    const struct {
        int PixelsDot, Margin, OffsetX, OffsetY, Width, Height;
    } cases[] = {
        {4, 30, 0, 0, 200, 200}, {4, 30, 5, 7, 120, 110}, {1, 0, 0, 0, 200, 200}, {3, 2, 11, 0, 60, 60}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.PixelsDot) + " " + std::to_string(c.Margin) + " " +
                     std::to_string(c.OffsetX));
        TDatamatrix symbol = Control("Impaginex");
        symbol.PixelsDot = c.PixelsDot;
        symbol.Margin = c.Margin;
        symbol.offsetX = c.OffsetX;
        symbol.offsetY = c.OffsetY;
        symbol.Width = c.Width;
        symbol.Height = c.Height;
        platform::canvas::TBitmap bitmap = Untouched(260, 260);
        symbol.paintBarcode(&bitmap.Canvas());
        const int n = symbol.MatrixWidth();
        ASSERT_EQ(n, 16);
        // Modules start after the margin plus the offset; for example, margin 30 with offsets 5
        // and 7 puts the first module at (35, 37).
        const int left = c.Margin + c.OffsetX, top = c.Margin + c.OffsetY;
        // This is the far edge of the modules; for example, 4 × 16 + 35 = 99.
        EXPECT_EQ(symbol.CurrentX(), c.PixelsDot * n + left);
        EXPECT_EQ(symbol.CurrentY(), c.PixelsDot * n + top);

        // The control's rectangle, outline included, in the back colour.
        if (c.Margin > 0)
            EXPECT_EQ(bitmap.Pixel(c.OffsetX, c.OffsetY), kBack);
        // The back fill is Width + 1 by Height + 1 pixels from the offset: the pixel at (OffsetX +
        // Width, OffsetY + Height) is back, but the next column is untouched.
        EXPECT_EQ(bitmap.Pixel(c.OffsetX + c.Width, c.OffsetY + c.Height), kBack);
        EXPECT_EQ(bitmap.Pixel(c.OffsetX + c.Width + 1, c.OffsetY), kUntouched);
        if (c.OffsetX > 0)
            EXPECT_EQ(bitmap.Pixel(c.OffsetX - 1, c.OffsetY), kUntouched);
        // Square modules: the bottom row is dark, its last module ends exactly.
        const int bottom = top + (n - 1) * c.PixelsDot;
        EXPECT_EQ(bitmap.Pixel(left, bottom), kBar);
        EXPECT_EQ(bitmap.Pixel(left + n * c.PixelsDot - 1, bottom + c.PixelsDot - 1), kBar);
        EXPECT_EQ(bitmap.Pixel(left + n * c.PixelsDot, bottom), kBack);
        if (c.Margin > 0)
            EXPECT_EQ(bitmap.Pixel(left - 1, bottom), kBack);
        ExpectDataMatrixReadsBack(Sampled(bitmap, left, top, c.PixelsDot, n, n), "Impaginex");
        // Painting leaves the canvas brush and pen as set here, and a caller that draws afterwards
        // inherits them.
        EXPECT_EQ(bitmap.Canvas().Brush().Color(), kBack);
        EXPECT_EQ(bitmap.Canvas().Pen().Color(), 0x0000FFu);
    }
}

TEST(Datamatrix, WithoutACanvasOrASymbolPaintsOnlyWhatItHas) {
    // No canvas: built and measured, nothing painted.
    TDatamatrix measured = Control("123456");
    measured.paintBarcode();
    EXPECT_EQ(measured.CurrentX(), 70);
    // No symbol: the background alone.
    TDatamatrix empty = Control("");
    platform::canvas::TBitmap bitmap = Untouched(210, 210);
    empty.paintBarcode(&bitmap.Canvas());
    // With nothing built, CurrentX is only the margin, 30.
    EXPECT_EQ(empty.CurrentX(), 30);
    // The background still covers the control even though no module is drawn.
    for (const int at : {0, 30, 100, 200})
        EXPECT_EQ(bitmap.Pixel(at, at), kBack) << at;
}

TEST(Datamatrix, TheControlStretchesItsSymbolWithAMarginAllRoundOrPaintsItAtItsOwnSize) {
    // 10 x 10 modules of 4 pixels from a margin of 30: 70 pixels, and 100
    // with the margin on the far sides, stretched over 150 x 150.
    TDatamatrix fitted = Control("123456");
    fitted.Width = 150;
    fitted.Height = 150;
    platform::canvas::TBitmap canvas = Untouched(200, 200);
    // The 100-pixel layout of margin, symbol and margin is scaled to 150, a factor of 1.5. That
    // gives a 45-pixel margin and 6-pixel modules, as sampled below.
    fitted.paintBarcodeAutoSize(canvas.Canvas());
    // CurrentX stays in unscaled units: 70, not 105.
    EXPECT_EQ(fitted.CurrentX(), 70);
    ExpectDataMatrixReadsBack(Sampled(canvas, 45, 45, 6, 10, 10), "123456");
    for (const int at : {0, 44, 105, 149})
        EXPECT_EQ(canvas.Pixel(at, at), kBack) << at;
    // The fill ends at Width by Height, so pixel 150 lies outside it.
    EXPECT_EQ(canvas.Pixel(150, 150), kUntouched);

    // The control's own painting: stretched with AutoFit...
    platform::canvas::TBitmap control = Untouched(200, 200);
    // Paint with AutoFit left as it is must match paintBarcodeAutoSize; every seventh pixel in
    // each direction is compared.
    fitted.Paint(control.Canvas());
    for (int y = 0; y < 200; y += 7)
        for (int x = 0; x < 200; x += 7)
            ASSERT_EQ(control.Pixel(x, y), canvas.Pixel(x, y)) << x << "," << y;

    // ... else at its own size, through a bitmap of the control's size.
    TDatamatrix plain = Control("123456");
    plain.AutoFit = false;
    plain.Width = 120;
    plain.Height = 100;
    platform::canvas::TBitmap own = Untouched(200, 200);
    plain.Paint(own.Canvas());
    // Unscaled painting uses a 30-pixel margin and 4-pixel modules.
    ExpectDataMatrixReadsBack(Sampled(own, 30, 30, 4, 10, 10), "123456");
    // The bitmap has the control's size of 120 by 100, so (119, 99) is inside it while column 120
    // and row 100 stay untouched.
    EXPECT_EQ(own.Pixel(119, 99), kBack);
    EXPECT_EQ(own.Pixel(120, 50), kUntouched);
    EXPECT_EQ(own.Pixel(50, 100), kUntouched);
}

TEST(Datamatrix, PrintsOnThePrintersCanvasAtThePrintablesPlaceAndBand) {
    auto backEnd = std::make_unique<platform::printer::TMemoryPrinterBackEnd>();
    backEnd->AddPrinter("Laser", {96, 96, 816, 1056});
    const platform::printer::TMemoryPrinterBackEnd& printers = *backEnd;
    platform::printer::Printer().SetBackEnd(std::move(backEnd));
    auto& printer = platform::printer::Printer();
    printer.BeginDoc();
    TDatamatrix symbol = Control("123456");
    symbol.rebuild = false; // printing builds afresh
    symbol.Width = 100;
    symbol.Height = 100;
    // The symbol lands at (300 + 20, 400 + 10) = (320, 410), with its modules 30 pixels further
    // in. CurrentX is therefore 320 + 30 + 40 = 390.
    symbol.Print(printer.Canvas(), 300, 400, 20, 10);
    printer.EndDoc();
    // Printing leaves offsetX and offsetY at 0; the print position is not kept in them.
    EXPECT_EQ(symbol.offsetX, 0);
    EXPECT_EQ(symbol.offsetY, 0);
    EXPECT_EQ(symbol.MatrixWidth(), 10);
    EXPECT_EQ(symbol.CurrentX(), 40 + 30 + 320);
    EXPECT_EQ(symbol.CurrentY(), 40 + 30 + 410);
    ASSERT_EQ(printers.Jobs().size(), 1u);
    ASSERT_EQ(printers.Jobs()[0].Pages.size(), 1u);
    const platform::canvas::TBitmap& page = *printers.Jobs()[0].Pages[0];
    EXPECT_EQ(page.Pixel(320, 410), kBack);
    // The page stays white just left of the placed control, so nothing was painted outside it.
    EXPECT_EQ(page.Pixel(319, 410), platform::canvas::clWhite);
    ExpectDataMatrixReadsBack(Sampled(page, 350, 440, 4, 10, 10), "123456");
    // The memory back end is removed so that later printing does not go into it.
    platform::printer::Printer().SetBackEnd(nullptr);
}

TEST(Datamatrix, StartsTheLargestSymbolsChecksWithItsTwoShorterBlocks) {
    // The 1558 data codewords, the capacity of 144 x 144, are filled with k mod 251, which keeps
    // each value a byte and makes neighbouring blocks differ.
    std::vector<int> data(1558);
    for (std::size_t k = 0; k < data.size(); ++k) {
        data[k] = static_cast<int>(k % 251);
    }
    const TEccSymbolSize& size = Ecc200FormatSize(TFormat::C144X144);
    const std::vector<int> stream = InterleaveEcc200(data, size);
    // 620 check codewords follow the 1558 data codewords.
    ASSERT_EQ(stream.size(), 1558u + 620u);
    EXPECT_EQ(std::vector<int>(stream.begin(), stream.begin() + 1558), data);
    // The first check codeword of block 9 (data 8, 18, ...) follows the data.
    std::vector<int> block9;
    // This block is every tenth codeword from index 8 (8, 18, …, 1548), which gives (1548 - 8) /
    // 10 + 1 = 155 codewords.
    for (std::size_t k = 8; k < data.size(); k += 10) {
        block9.push_back(data[k]);
    }
    const int dataCount = static_cast<int>(block9.size());
    // 62 check codewords are added after the 155 data codewords, so index 155 holds the first
    // check codeword.
    ReedSolomonEncode(block9, dataCount, 62);
    EXPECT_EQ(dataCount, 155);
    EXPECT_EQ(stream[1558], block9[155]);
}

TEST(Datamatrix, ProcessesTildeEscapes) {
    const TEcc200Data data = ProcessTildes("~@~Z~~~1~x~7000200~d300~");
    // "~1" after three characters is the group separator, an ordinary character.
    EXPECT_EQ(data.Text, std::string("\x00\x1A~\x1Dx\xF1\xFF", 7));
    // Position 5 is the only function entry, and its extra bytes are kept in Extras under the same
    // index.
    for (std::size_t i : {0, 1, 2, 3, 4, 6}) {
        EXPECT_FALSE(data.IsFunction(i)) << i;
    }
    EXPECT_EQ(data.Extras[5], std::string("\x80\x4A", 2));
}

} // namespace
} // namespace fbarcode
