// The streams the process keeps for its pictures: the same pixels share one
// set of streams, pixels changed after they were kept make new streams, and
// the kept streams stay within their bound, the least recently used going
// first.
#include "platform/canvas/Bitmap.h"
#include "platform/pdf/PdfImageCache.h"

#include <gtest/gtest.h>

#include <cairo.h>

namespace platform::pdf {
namespace {

namespace pc = platform::canvas;

// Pixels that compress poorly, so a picture's streams are about its size.
pc::TBitmap Noise(int width, int height, std::uint32_t seed) {
    pc::TBitmap bitmap(width, height);
    for (int y = 0; y < height; ++y) {
        std::uint32_t* row = bitmap.ScanLine(y);
        for (int x = 0; x < width; ++x) {
            seed = seed * 1664525u + 1013904223u;
            row[x] = 0xFF000000u | (seed >> 8);
        }
    }
    bitmap.PixelsChanged();
    return bitmap;
}

TEST(PdfImageCache, TheSamePixelsShareTheirStreamsAndChangedPixelsMakeNewOnes) {
    TPdfImageCache cache;
    pc::TBitmap first = Noise(30, 20, 1);
    const pc::TBitmap twin = first;
    const auto streams = cache.Streams(first.Surface());
    EXPECT_EQ(cache.Streams(first.Surface()), streams);
    EXPECT_EQ(cache.Streams(twin.Surface()), streams);
    EXPECT_EQ(cache.Count(), 1U);

    // Every way a bitmap's pixels change: one pixel set, a canvas drawn on,
    // rows written.
    const auto set = [](pc::TBitmap& b) { b.SetPixel(3, 4, pc::RGB(1, 2, 3)); };
    const auto drawn = [](pc::TBitmap& b) { b.Canvas().FillRect({0, 0, 2, 2}); };
    const auto rows = [](pc::TBitmap& b) {
        b.ScanLine(7)[5] ^= 0x10;
        b.PixelsChanged();
    };
    for (const auto& change : {+set, +drawn, +rows}) {
        const auto before = cache.Streams(first.Surface());
        change(first);
        const auto after = cache.Streams(first.Surface());
        EXPECT_NE(after, before);
        EXPECT_NE(after->Stream, before->Stream);
    }
    EXPECT_EQ(cache.Streams(twin.Surface()), streams); // the copy kept its pixels
}

TEST(PdfImageCache, TheBoundDropsTheLeastRecentlyUsedAndKeepsNothingLargerThanItself) {
    // Three noisy pictures of about 30 kB of streams each, in a bound of 70 kB.
    TPdfImageCache cache(70 * 1024);
    pc::TBitmap a = Noise(100, 100, 1), b = Noise(100, 100, 2), c = Noise(100, 100, 3);
    cache.Streams(a.Surface());
    cache.Streams(b.Surface());
    cache.Streams(a.Surface()); // a is now the more recent
    cache.Streams(c.Surface());
    EXPECT_TRUE(cache.Holds(ImageKeyOf(a.Surface())));
    EXPECT_FALSE(cache.Holds(ImageKeyOf(b.Surface())));
    EXPECT_TRUE(cache.Holds(ImageKeyOf(c.Surface())));
    EXPECT_LE(cache.Bytes(), 70u * 1024);
    EXPECT_EQ(cache.Count(), 2U);

    // Made for its document, but not kept.
    pc::TBitmap large = Noise(200, 200, 4);
    const auto streams = cache.Streams(large.Surface());
    EXPECT_GT(streams->Bytes(), 70u * 1024);
    EXPECT_FALSE(cache.Holds(ImageKeyOf(large.Surface())));
    EXPECT_TRUE(cache.Holds(ImageKeyOf(a.Surface())));
}

TEST(PdfImageCache, CoverageThatIsNotFullBecomesASoftMask) {
    TPdfImageCache cache;
    for (const bool translucent : {false, true}) {
        cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 4, 3);
        cairo_t* cr = cairo_create(surface);
        cairo_set_source_rgba(cr, 0.5, 0.25, 1, 1);
        cairo_paint(cr);
        if (translucent) {
            cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
            cairo_rectangle(cr, 0, 0, 1, 1);
            cairo_fill(cr);
        }
        cairo_destroy(cr);
        const auto streams = cache.Streams(surface);
        EXPECT_EQ(streams->SoftMask != nullptr, translucent);
        if (streams->SoftMask) {
            EXPECT_EQ(streams->SoftMask->Components, 1);
            EXPECT_EQ(streams->SoftMask->Width, 4);
        }
        cairo_surface_destroy(surface);
    }
}

} // namespace
} // namespace platform::pdf
