// The streams of the pictures kept as their file's bytes: a sound JPEG goes
// as it came; an arithmetic-coded or damaged JPEG and a BMP are decoded and
// compressed once for as long as the picture lives, whatever the process's
// streams by content hold meanwhile, and what is kept goes with the picture.
#include "platform/pdf/PdfPictureStreams.h"
#include "platform/canvas/Bitmap.h"
#include "platform/pdf/HaruPdfDocument.h"
#include "platform/pdf/PdfImageCache.h"
#include "platform/picture/BmpCodec.h"
#include "platform/picture/DecodedPictures.h"
#include "platform/picture/DeferredPicture.h"
#include "platform/picture/JpegImage.h"
#include "platform/picture/Picture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace platform::pdf {
namespace {

namespace pc = platform::canvas;
namespace pp = platform::picture;

std::string Fixture(const std::string& name) {
    std::ifstream in(std::string(IMPAGINEX_FIXTURES) + "/pictures/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

pc::TBitmap Gradient() {
    pc::TBitmap bitmap(30, 20);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 30; ++x)
            bitmap.SetPixel(x, y, pc::RGB(x * 8, y * 12, (x * y) & 255));
    return bitmap;
}

std::unique_ptr<pc::TGraphic> Read(const std::string& file) {
    pp::TPicture picture;
    picture.LoadFromStream(file);
    return picture.ReleaseGraphic();
}

const pp::TDeferredPicture& Deferred(const pc::TGraphic& graphic) {
    return dynamic_cast<const pp::TDeferredPicture&>(graphic);
}

struct Case {
    const char* Name;
    std::string File;
    bool PassedThrough;
};

std::vector<Case> Cases() {
    return {{"sound JPEG", pp::TJPEGImage::FromBitmap(Gradient(), 75)->Data(), true},
            {"arithmetic-coded JPEG", Fixture("arithmetic-progressive.jpg"), false},
            {"damaged JPEG", Fixture("cut-in-half.jpg"), false},
            {"BMP", pp::WriteBmp(Gradient()), false}};
}

TEST(PdfPictureStreams, APictureNotPassedThroughIsCompressedOnceForAsLongAsItLives) {
    auto& kept = TPictureStreams::Process();
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.Name);
        auto graphic = Read(c.File);
        const pp::TDeferredPicture& picture = Deferred(*graphic);
        pc::TPictureSource source = picture.Source();
        int decoded = 0;
        source.Pixels = [&decoded, pixels = std::move(source.Pixels)] {
            ++decoded;
            return pixels();
        };
        const auto first = kept.Streams(source);
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(first->Jpeg, c.PassedThrough);
        EXPECT_EQ(first->Width, picture.Width());
        // Whatever the streams by content hold, the picture is not decoded
        // again: a copy of it is the same picture.
        TPdfImageCache::Process().Clear();
        auto copy = graphic->Clone();
        const auto again = kept.Streams(Deferred(*copy).Source());
        EXPECT_EQ(kept.Holds(source.Identity.get()), !c.PassedThrough);
        if (c.PassedThrough) {
            EXPECT_EQ(again->Stream, picture.Data());
            EXPECT_EQ(decoded, 0);
            continue;
        }
        EXPECT_EQ(again, first);
        EXPECT_EQ(kept.Streams(source), first);
        EXPECT_EQ(decoded, 1);
        // Gone with the picture and every copy of it.
        const void* identity = source.Identity.get();
        const std::size_t count = kept.Count();
        source = {};
        graphic.reset();
        EXPECT_TRUE(kept.Holds(identity)); // the copy lives on
        copy.reset();
        EXPECT_FALSE(kept.Holds(identity));
        EXPECT_EQ(kept.Count(), count - 1);
    }
}

// A template's picture written into one document after another: the second
// decodes nothing, although its pixels and the streams by content are gone.
TEST(PdfPictureStreams, EveryDocumentCopiesTheStreamsOfAPictureNotPassedThrough) {
    auto graphic = Read(Fixture("arithmetic-progressive.jpg"));
    const auto& picture = Deferred(*graphic);
    const void* owner = picture.Source().Identity.get();
    auto& decoded = *pp::TDecodedPictures::Process();
    for (int document = 0; document < 2; ++document) {
        HaruPdfDocument pdf;
        pdf.NewPage();
        EXPECT_GT(pdf.AddPicture(picture), 0);
        EXPECT_EQ(decoded.Holds(owner), document == 0);
        decoded.Forget(owner);
        TPdfImageCache::Process().Clear();
    }
}

} // namespace
} // namespace platform::pdf
