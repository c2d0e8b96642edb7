// A template's pictures are read once per version of its file: the same
// reading serves every spool, another reading (a changed file) reads them
// again, and the pictures of a reading nobody holds go.
#include "conversion/templates/TemplatePictures.h"
#include "core/Exception.h"
#include "pageengine/PictureText.h"
#include "platform/canvas/Bitmap.h"

#include <gtest/gtest.h>

namespace {

namespace pc = platform::canvas;
using platform::xml::XmlDocument;

std::string PictureText(int width, int height) {
    platform::picture::TPicture picture;
    picture.SetGraphic(std::make_unique<pc::TBitmap>(width, height));
    return pageengine::PictureToText(&picture);
}

std::shared_ptr<const XmlDocument> Reading() {
    return std::make_shared<const XmlDocument>(XmlDocument::FromMemory("<T/>"));
}

TEST(TemplatePictures, OneReadingOfATemplateServesEverySpool) {
    conversion::TTemplatePictures pictures;
    const std::string small = PictureText(3, 2), wide = PictureText(9, 2);
    const auto first = Reading();
    const auto a = pictures.Picture(first, small);
    EXPECT_EQ(a->Width(), 3);
    EXPECT_EQ(pictures.Picture(first, small), a);
    const auto b = pictures.Picture(first, wide);
    EXPECT_EQ(b->Width(), 9);
    EXPECT_EQ(pictures.Count(), 2u);

    // The file changed: its new reading reads its pictures again.
    auto second = Reading();
    const auto again = pictures.Picture(second, small);
    EXPECT_NE(again, a);
    EXPECT_EQ(again->Width(), 3);
    EXPECT_EQ(pictures.Count(), 3u);

    // Text that does not read fails and keeps nothing.
    EXPECT_THROW(pictures.Picture(second, "zz"), core::Exception);
    EXPECT_EQ(pictures.Count(), 3u);

    // A reading nobody holds takes its pictures along.
    second.reset();
    EXPECT_EQ(pictures.Picture(first, small), a);
    EXPECT_EQ(pictures.Count(), 2u);
}

} // namespace
