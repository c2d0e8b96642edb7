// The operators written straight into a page must be the bytes libharu
// writes for the same call, and must leave alone what libharu refuses.
#include "platform/pdf/HaruContentOperators.h"

#include "HaruMemoryStream.h"

#include <hpdf_pages.h>

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

using namespace platform::pdf;

namespace {

// A page of an uncompressed document, with its content stream readable.
class TextPage {
public:
    // Compression is off so the content stream holds the operators as plain text, and a font is
    // set so that showing text is accepted.
    TextPage() : doc_(HPDF_New(nullptr, nullptr)) {
        HPDF_SetCompressionMode(doc_, HPDF_COMP_NONE);
        page_ = HPDF_AddPage(doc_);
        HPDF_Page_SetFontAndSize(page_, HPDF_GetFont(doc_, "Helvetica", "WinAnsiEncoding"), 10);
    }
    // HPDF_Free releases the whole document along with its page; copying is deleted so the
    // document is freed only once.
    ~TextPage() { HPDF_Free(doc_); }
    TextPage(const TextPage&) = delete;
    TextPage& operator=(const TextPage&) = delete;

    HPDF_Page Page() const { return page_; }
    HPDF_Doc Document() const { return doc_; }

    // Reaches into libharu's page attributes, declared in hpdf_pages.h, for the content stream the
    // page writes to.
    HPDF_Stream Stream() const { return static_cast<HPDF_PageAttr>(page_->attr)->stream; }

    // What one call appends to the content stream (read without copying
    // what was there before, as thousands of cases share one page).
    std::string Appended(const std::function<void(HPDF_Page)>& call) {
        // The stream size before the call marks where the call's own bytes start.
        const std::size_t before = Stream()->size;
        call(page_);
        return harutest::MemoryStreamBytes(Stream(), before);
    }

private:
    HPDF_Doc doc_;
    HPDF_Page page_ = nullptr;
};

struct Matrix {
    HPDF_REAL A, B, C, D, E, F;
};

// Runs libharu's call first and ours second on the same page, so both see the same text state.
// Ours must report that it wrote, and its bytes must equal libharu's.
void ExpectSameMatrix(TextPage& page, const Matrix& m) {
    const std::string theirs =
        page.Appended([&](HPDF_Page p) { HPDF_Page_SetTextMatrix(p, m.A, m.B, m.C, m.D, m.E, m.F); });
    bool written = false;
    const std::string ours =
        page.Appended([&](HPDF_Page p) { written = WriteTextMatrix(p, m.A, m.B, m.C, m.D, m.E, m.F); });
    EXPECT_TRUE(written);
    EXPECT_EQ(ours, theirs) << m.A << ' ' << m.B << ' ' << m.C << ' ' << m.D << ' ' << m.E << ' ' << m.F;
}

} // namespace

TEST(HaruContentOperators, MatricesAndPositionsAreWrittenAsLibharuWritesThem) {
    TextPage page;
    // Opens the text object that every matrix and position below is written into.
    HPDF_Page_BeginText(page.Page());
    const std::vector<Matrix> cases = {
        {1, 0, 0, 1, 0, 0},
        {1.0002345f, 0, -0.0f, 1, 40.5f, 911.25f},
        {0.70710677f, 0.70710677f, -0.70710677f, 0.70710677f, -12.000004f, 0.000004f},
        {99999, -99999, 32767.5f, -32768, 123456.78f, -0.5f}, // beyond what libharu writes
        {0.1f, 0.01f, 0.001f, 0.0001f, 0.00001f, 0.000001f},
        {-0.999996f, 9.999996f, 2.5e-6f, 7.4999f, 1e-30f, 3.14159265f},
        // Fractions that round up to the next whole number.
        {0.999995f, 1.999996f, 12.999995f, 0.9999949f, 511.99999f, 32766.99999f},
        {-0.999995f, -1.999996f, -12.999995f, 0.0000049f, 0.0000051f, -0.0000051f},
        {1.99999499f, -2.99999499f, 1, 1, 2.99999499f, -1.99999499f}, // libharu drops the carry
        // Whole numbers, up to the limits and beyond.
        {2, -1, 10, 100, 1000, 10000},
        {32767, -32767, 32768, -40000, 16777216, -0.0f},
        {9, 99, 999, 9999, 99999, 12345},
    };
    for (const Matrix& m : cases)
        ExpectSameMatrix(page, m);
    // A sweep of what text layers give: scales near one, places on a page.
    std::mt19937 random(19);
    std::uniform_real_distribution<float> scale(0.5f, 2.0f), place(-50.0f, 1200.0f);
    for (int i = 0; i < 2000; ++i)
        ExpectSameMatrix(page, {scale(random), 0, 0, scale(random), place(random), place(random)});
    // And numbers of every size, up to beyond what libharu writes.
    std::uniform_real_distribution<float> tiny(-0.001f, 0.001f), small(-3, 3), large(-40000, 40000);
    for (int i = 0; i < 3000; ++i)
        ExpectSameMatrix(
            page, {small(random), tiny(random), large(random), small(random), tiny(random), large(random)});

    for (const auto& position :
         std::vector<std::pair<HPDF_REAL, HPDF_REAL>>{{40, 911}, {-3.25f, 0.000007f}}) {
        const HPDF_REAL x = position.first;
        const HPDF_REAL y = position.second;
        const std::string theirs = page.Appended([&](HPDF_Page p) { HPDF_Page_MoveTextPos(p, x, y); });
        const std::string ours = page.Appended([&](HPDF_Page p) { EXPECT_TRUE(WriteTextPosition(p, x, y)); });
        EXPECT_EQ(ours, theirs);
    }
    // Scalings, inside the text object and on the page.
    for (const bool inText : {true, false}) {
        if (!inText)
            HPDF_Page_EndText(page.Page());
        // On the second pass EndText has closed the text object, so scaling is also compared on
        // the page; 10 and 300 are the ends libharu accepts.
        for (const HPDF_REAL percent : {10.0f, 99.613f, 100.0f, 48.57076f, 299.999996f, 300.0f}) {
            const std::string theirs =
                page.Appended([&](HPDF_Page p) { HPDF_Page_SetHorizontalScalling(p, percent); });
            const std::string ours =
                page.Appended([&](HPDF_Page p) { EXPECT_TRUE(WriteHorizontalScaling(p, percent)); });
            EXPECT_EQ(ours, theirs) << percent;
        }
    }
}

TEST(HaruContentOperators, ANumberIsReadAsItIsWritten) {
    TextPage page;
    HPDF_Page_BeginText(page.Page());
    // The fixed seed keeps the random values the same on every run, so a failure repeats.
    std::mt19937 random(7);
    std::uniform_real_distribution<float> any(-40000, 40000), small(-3, 3);
    // The list starts with values at rounding edges and limits, then adds 2000 random ones that
    // alternate between wide and small.
    std::vector<HPDF_REAL> values = {0,           0.000004f, -0.000004f, 0.999995f, 1.99999499f,
                                     -12.999995f, 32767.5f,  12,         -700,      40000};
    for (int i = 0; i < 2000; ++i)
        values.push_back(i % 2 == 0 ? any(random) : small(random));
    for (const HPDF_REAL value : values) {
        // What the writing hands back is what a reader finds, too.
        WrittenPair move;
        const std::string line =
            page.Appended([&](HPDF_Page p) { WriteTextPosition(p, value, -value, &move); });
        std::size_t first = 0;
        // stod reads the first number and reports how many characters it used; the second stod
        // reads the rest and skips the separating space.
        const double x = std::stod(line, &first);
        const double y = std::stod(line.substr(first));
        EXPECT_DOUBLE_EQ(WrittenReal(value), x) << line;
        // The pair handed back must equal WrittenReal exactly, not just match the parsed text
        // within rounding.
        EXPECT_EQ(move.X, WrittenReal(value)) << line;
        EXPECT_EQ(move.Y, WrittenReal(-value)) << line;
        EXPECT_DOUBLE_EQ(move.Y, y) << line;
        WrittenPair place;
        const std::string matrix =
            page.Appended([&](HPDF_Page p) { WriteTextMatrix(p, 1, 0, 0, 1, -value, value, &place); });
        // The matrix writes -value and then value, so its pair is the move's pair swapped;
        // negation therefore comes out the same in both writers.
        EXPECT_EQ(place.X, move.Y) << matrix;
        EXPECT_EQ(place.Y, move.X) << matrix;
    }
}

TEST(HaruContentOperators, TextIsEscapedAsLibharuEscapesIt) {
    TextPage page;
    HPDF_Page_BeginText(page.Page());
    // The bytes run from 1 to 255; NUL is left out because libharu's call takes a C string and
    // would stop there.
    std::string everyByte;
    for (int c = 1; c < 256; ++c)
        everyByte.push_back(static_cast<char>(c));
    std::vector<std::string> texts = {everyByte, "PAGINA 00001 (copia) \\ 100% <a> [b] {c} #/"};
    // Texts of every length up to a few dozen, plain or with escaped bytes
    // anywhere in them.
    std::mt19937 random(3);
    const std::string plain = "ABCxyz 0123456789.,-", escaped = "\\%#/()<>[]{}\x01\x1f\x7f\xe0\xff";
    // Lengths run from 1 to 40, with 0, 1 or 3 escaped bytes placed at random; two placements may
    // hit the same index, so 3 is only an upper bound.
    for (int length = 1; length <= 40; ++length)
        for (const int escapes : {0, 1, 3}) {
            std::string text;
            for (int i = 0; i < length; ++i)
                text.push_back(plain[random() % plain.size()]);
            for (int i = 0; i < escapes; ++i)
                text[random() % text.size()] = escaped[random() % escaped.size()];
            texts.push_back(text);
        }
    for (const std::string& text : texts) {
        const std::string theirs = page.Appended([&](HPDF_Page p) { HPDF_Page_ShowText(p, text.c_str()); });
        const std::string ours = page.Appended([&](HPDF_Page p) { EXPECT_TRUE(WriteShowText(p, text)); });
        EXPECT_EQ(ours, theirs);
    }
}

TEST(HaruContentOperators, ALineInOneWriteIsTheOperatorsOneAfterAnother) {
    TextPage page;
    HPDF_Page_BeginText(page.Page());
    const struct {
        std::optional<HPDF_REAL> Percent;
        HPDF_REAL X, Y;
        std::string Text;
    } cases[] = {
        {87.65432f, 40, -12.5f, "PAGINA 00001"},
        {std::nullopt, -3.25f, 0.000007f, "caff\xe8 (nero) \\ 100%"},
        {10, 1.99999499f, 0, std::string(300, 'x') + "\x01"},
        {300, 32767, -40000, "z"},
    };
    // A case without Percent passes nullptr, and libharu's side then skips the scaling call, so
    // the line starts with the move.
    for (const auto& c : cases) {
        const std::string theirs = page.Appended([&](HPDF_Page p) {
            if (c.Percent)
                HPDF_Page_SetHorizontalScalling(p, *c.Percent);
            HPDF_Page_MoveTextPos(p, c.X, c.Y);
            HPDF_Page_ShowText(p, c.Text.c_str());
        });
        WrittenPair move;
        const std::string ours = page.Appended([&](HPDF_Page p) {
            EXPECT_TRUE(WriteTextLine(p, c.Percent ? &*c.Percent : nullptr, c.X, c.Y, c.Text, &move));
        });
        // Our single write must produce exactly the bytes of libharu's two or three calls, and the
        // pair handed back must match the written values.
        EXPECT_EQ(ours, theirs);
        EXPECT_EQ(move.X, WrittenReal(c.X));
        EXPECT_EQ(move.Y, WrittenReal(c.Y));
    }
}

TEST(HaruContentOperators, WhatLibharuRefusesIsLeftToIt) {
    TextPage page;
    // Each refused call must return false and append nothing; written starts true, so a false can
    // only come from the call itself.
    const auto nothing = [&](const std::function<bool(HPDF_Page)>& call) {
        bool written = true;
        EXPECT_EQ(page.Appended([&](HPDF_Page p) { written = call(p); }), "");
        EXPECT_FALSE(written);
    };
    // Outside a text object.
    nothing([](HPDF_Page p) { return WriteTextPosition(p, 1, 2); });
    nothing([](HPDF_Page p) { return WriteTextLine(p, nullptr, 1, 2, "testo"); });
    nothing([](HPDF_Page p) { return WriteShowText(p, "testo"); });
    // A scaling libharu does not take, a scaling inside a path.
    nothing([](HPDF_Page p) { return WriteHorizontalScaling(p, 9.99f); });
    nothing([](HPDF_Page p) { return WriteHorizontalScaling(p, 300.01f); });
    // MoveTo starts a path, and scaling is refused inside it even at 100. EndPath then closes the
    // path and BeginText opens a text object for the cases that follow.
    HPDF_Page_MoveTo(page.Page(), 1, 1);
    nothing([](HPDF_Page p) { return WriteHorizontalScaling(p, 100); });
    HPDF_Page_EndPath(page.Page());
    HPDF_Page_BeginText(page.Page());
    // A matrix without an inverse, a NUL inside, nothing at all.
    nothing([](HPDF_Page p) { return WriteTextMatrix(p, 0, 0, 0, 1, 10, 10); });
    // This matrix and the one above it both have a zero determinant: 0 x 1 - 0 x 0 and 1 x 0 - 1 x
    // 0.
    nothing([](HPDF_Page p) { return WriteTextMatrix(p, 1, 1, 0, 0, 10, 10); });
    nothing([](HPDF_Page p) { return WriteShowText(p, std::string("a\0b", 3)); });
    // A NUL at the start, at the end and in between is refused wherever it lies.
    for (const std::size_t at : {0, 7, 8, 15, 19}) {
        std::string text(20, 'x');
        text[at] = '\0';
        nothing([&](HPDF_Page p) { return WriteShowText(p, text); });
    }
    nothing([](HPDF_Page p) { return WriteShowText(p, ""); });
    // A line is written whole or not at all.
    const HPDF_REAL tooNarrow = 9.99f, fine = 50;
    nothing([&](HPDF_Page p) { return WriteTextLine(p, &tooNarrow, 1, 2, "testo"); });
    // Even with a valid scaling, a NUL in the text keeps the whole line unwritten.
    nothing([&](HPDF_Page p) { return WriteTextLine(p, &fine, 1, 2, std::string("te\0sto", 6)); });
    nothing([&](HPDF_Page p) { return WriteTextLine(p, nullptr, 1, 2, ""); });
    // A pending error stops the writing as it stops libharu.
    HPDF_Page_SetTextMatrix(page.Page(), 0, 0, 0, 0, 0, 0);
    // The all-zero matrix set just above makes libharu fail and record an error on the document;
    // after that even a valid position must write nothing.
    nothing([](HPDF_Page p) { return WriteTextPosition(p, 1, 2); });
}

TEST(HaruContentOperators, RectanglesAreAddedToAPathAsLibharuAddsThem) {
    TextPage page;
    // No path begun: libharu begins it.
    EXPECT_EQ(page.Appended([](HPDF_Page p) { EXPECT_FALSE(WriteRectangle(p, 1, 2, 3, 4)); }), "");
    // From here a path is open, so each of our rectangles is compared with libharu's rectangle
    // added to that path.
    HPDF_Page_Rectangle(page.Page(), 0, 0, 1, 1);
    const HPDF_REAL cases[][4] = {
        {500, 992, 2.17117f, 51}, {508.68469f, 992, 6.51351f, 51}, {-3.5f, 0.000004f, 40000, 1.99999499f}};
    for (const auto& r : cases) {
        const std::string theirs =
            page.Appended([&](HPDF_Page p) { HPDF_Page_Rectangle(p, r[0], r[1], r[2], r[3]); });
        const std::string ours =
            page.Appended([&](HPDF_Page p) { EXPECT_TRUE(WriteRectangle(p, r[0], r[1], r[2], r[3])); });
        // libharu must have written something, so an empty output on both sides could not pass.
        EXPECT_FALSE(theirs.empty());
        EXPECT_EQ(ours, theirs);
    }
    // Filling after the mixed writes must leave the document without an error, so our rectangles
    // kept the path state libharu expects.
    HPDF_Page_Fill(page.Page());
    EXPECT_EQ(HPDF_GetError(page.Document()), HPDF_OK);
}
