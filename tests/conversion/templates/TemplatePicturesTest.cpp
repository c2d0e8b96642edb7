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

// A reading of a template with two pictures and a damaged one.
std::shared_ptr<const XmlDocument> Reading() {
    return std::make_shared<const XmlDocument>(
        XmlDocument::FromMemoryLargeValues("<T><__rs T=\"" + PictureText(3, 2) + "\"/><__rs T=\"" +
                                           PictureText(9, 2) + "\"/><__rs T=\"zz\"/></T>"));
}

TEST(TemplatePictures, OneReadingOfATemplateServesEverySpool) {
    conversion::TTemplatePictures pictures;
    const auto first = Reading();
    const auto elements = first->Root().Children();
    const auto a = pictures.Picture(first, 0, elements[0]);
    EXPECT_EQ(a->Width(), 3);
    EXPECT_EQ(pictures.Picture(first, 0, elements[0]), a);
    EXPECT_EQ(pictures.Picture(first, 1, elements[1])->Width(), 9);
    EXPECT_EQ(pictures.Count(), 2u);

    // Text that does not read fails and keeps nothing.
    EXPECT_THROW(pictures.Picture(first, 2, elements[2]), core::Exception);
    EXPECT_EQ(pictures.Count(), 2u);

    // The file changed: its new reading reads its pictures again.
    auto second = Reading();
    const auto again = pictures.Picture(second, 0, second->Root().Children()[0]);
    EXPECT_NE(again, a);
    EXPECT_EQ(again->Width(), 3);
    EXPECT_EQ(pictures.Count(), 3u);

    // A reading nobody holds takes its pictures along.
    second.reset();
    EXPECT_EQ(pictures.Picture(first, 0, elements[0]), a);
    EXPECT_EQ(pictures.Count(), 2u);
}

} // namespace
