#include "DocumentFileSupport.h"

#include "fbarcode/BarcodeTypes.h"
#include "pageengine/DocumentStream.h"
#include "pageengine/ZorvBarcode.h"
#include "pageengine/ZorvShape.h"
#include "platform/picture/GifImage.h"

#include <gtest/gtest.h>

#include <cstring>

namespace pageengine {
namespace {

using testing::ReportLog;
using testing::ScratchFolder;
using testing::WriteBytes;

template <typename T> T ValueAt(const std::string& bytes, std::size_t at) {
    T value;
    std::memcpy(&value, bytes.data() + at, sizeof value);
    return value;
}

// A plain document file of one page of 500 x 600 holding the records.
std::string FileOf(int version, int layers, const std::string& records) {
    TDocumentWriter file;
    for (int v : {version, 1, 0, 0, 500, 600, layers})
        file.Int32(v);
    file.Raw(records);
    return file.Bytes();
}

TEST(LayerRecords, ShapeRecordHasItsFixedLayout) {
    TZorvPaintBox document;
    auto& shape = NewLayer<TZorvShape>(document, 0);
    shape.Name = "box";
    shape.SetLocation({1, 2, 3, 4});
    shape.SetShapeType(sfEllipse);
    shape.CurveWidth = 300;
    shape.CurveHeight = -2;
    shape.Pen().SetMode(platform::canvas::TPenMode::pmMask);
    TDocumentWriter out;
    shape.SaveToStream(out);
    const std::string& bytes = out.Bytes();
    ASSERT_EQ(bytes.size(), 1u + 57 + 4 + 3);
    EXPECT_EQ(bytes[0], 1);
    const std::string fixed = bytes.substr(1, 57);
    EXPECT_EQ(ValueAt<double>(fixed, 0), 2);
    EXPECT_EQ(ValueAt<double>(fixed, 8), 1);
    EXPECT_EQ(ValueAt<double>(fixed, 24), 4);
    EXPECT_EQ(fixed.substr(44, 2), std::string("\x0c\x00", 2));
    EXPECT_EQ(fixed[48], sfEllipse);
    EXPECT_EQ(ValueAt<std::int32_t>(fixed, 49), 300);
    EXPECT_EQ(ValueAt<std::int32_t>(fixed, 53), -2);
    EXPECT_EQ(bytes.substr(58), std::string("\x03\x00\x00\x00"
                                            "box",
                                            7));
}

TEST(LayerRecords, BarcodeRecordHasItsFixedLayoutAndDrawsWhenRead) {
    TZorvPaintBox document;
    auto& barcode = NewLayer<TZorvBarcode>(document, 0);
    barcode.Name = "b";
    barcode.Text = "123";
    barcode.BarType = fbarcode::bcCode128C;
    barcode.ShowText = true;
    barcode.Reserved = 9;
    barcode.Angle = 180;
    barcode.SetLocation({10, 20, 200, 60});
    TDocumentWriter out;
    barcode.SaveToStream(out);
    const std::string& bytes = out.Bytes();
    ASSERT_EQ(bytes.size(), 1u + 68 + 5 + 7 + 9);
    EXPECT_EQ(bytes[0], 3);
    const std::string fixed = bytes.substr(1, 68);
    EXPECT_EQ(ValueAt<float>(fixed, 0), 180.0f);
    EXPECT_EQ(ValueAt<std::int32_t>(fixed, 4), 9);
    EXPECT_EQ(ValueAt<double>(fixed, 8), 20);
    EXPECT_EQ(ValueAt<double>(fixed, 16), 10);
    EXPECT_EQ(fixed[66], fbarcode::bcCode128C);
    EXPECT_EQ(fixed[67], 1);
    EXPECT_EQ(bytes.substr(69), std::string("\x01\x00\x00\x00"
                                            "b"
                                            "\x03\x00\x00\x00"
                                            "123"
                                            "\x05\x00\x00\x00"
                                            "Arial",
                                            21));

    TDocumentReader in(bytes);
    in.Byte();
    auto& copy = NewLayer<TZorvBarcode>(document, 0);
    copy.LoadFromStream(3, in);
    EXPECT_TRUE(copy.ShowText);
    EXPECT_EQ(copy.Text, "123");
    ASSERT_NE(copy.OwnPicture(), nullptr);
    EXPECT_GT(copy.OwnPicture()->Width(), 0);
}

// A symbol the text cannot make leaves that layer without its picture; the
// layers after it are still read.
TEST(LayerRecords, BarcodeThatCannotBeDrawnDoesNotEndTheReading) {
    TZorvPaintBox document;
    auto& barcode = NewLayer<TZorvBarcode>(document, 0);
    barcode.Text = "NOT NUMERIC";
    barcode.BarType = fbarcode::bcCodeEAN13;
    TDocumentWriter records;
    barcode.SaveToStream(records);
    NewLayer<TZorvShape>(document, 0).SaveToStream(records);
    ScratchFolder folder;
    WriteBytes(folder.File("b.orx"), FileOf(3, 2, records.Bytes()));
    TZorvPaintBox copy;
    ReportLog log(copy);
    copy.LoadFromFileAsStream(folder.File("b.orx"));
    EXPECT_TRUE(log.Messages.empty());
    ASSERT_EQ(copy.Page(0).Count(), 2);
    EXPECT_EQ(dynamic_cast<TZorvBarcode&>(copy.Layer(0, 0)).Text, "NOT NUMERIC");
}

TEST(LayerRecords, OwnPicturesComeBackOnlyAsBitmapOrJpeg) {
    TZorvPaintBox document;
    auto& image = NewLayer<TZorvImage>(document, 0);
    image.Name = "gif";
    image.FileExt = ".GIF";
    auto picture = std::make_unique<platform::picture::TPicture>();
    const std::string gif("GIF89a\x01\x00\x01\x00\x80\x00\x00\xff\xff\xff\x00\x00\x00!\xf9\x04\x01\x00\x00"
                          "\x00\x00,\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02D\x01\x00;",
                          43);
    picture->SetGraphic(platform::picture::TGIFImage::FromData(gif));
    image.SetOwnPicture(std::move(picture));
    auto& next = NewLayer<TZorvShape>(document, 0);
    next.Name = "after";
    TDocumentWriter records;
    image.SaveToStream(records);
    next.SaveToStream(records);
    EXPECT_EQ(records.Bytes()[1 + 36], 1);
    ScratchFolder folder;
    WriteBytes(folder.File("g.orx"), FileOf(3, 2, records.Bytes()));
    TZorvPaintBox copy;
    copy.LoadFromFileAsStream(folder.File("g.orx"));
    ASSERT_EQ(copy.Page(0).Count(), 2);
    auto& read = dynamic_cast<TZorvImage&>(copy.Layer(0, 0));
    EXPECT_EQ(read.FileExt, ".GIF");
    EXPECT_TRUE(read.OwnPicture() == nullptr || read.OwnPicture()->Graphic() == nullptr);
    EXPECT_EQ(copy.Layer(0, 1).Name, "after");
}

TEST(LayerRecords, VersionOneImageRecordsHaveNoExtension) {
    TZorvPaintBox document;
    auto& image = NewLayer<TZorvImage>(document, 0);
    image.Name = "old";
    image.ResourceIndex = 4;
    TDocumentWriter record;
    image.SaveToStream(record);
    std::string old = record.Bytes();
    old.erase(old.size() - 4); // the empty extension's count
    ScratchFolder folder;
    WriteBytes(folder.File("v1.orx"), FileOf(1, 1, old));
    TZorvPaintBox copy;
    ReportLog log(copy);
    copy.LoadFromFileAsStream(folder.File("v1.orx"));
    EXPECT_TRUE(log.Messages.empty());
    ASSERT_EQ(copy.Page(0).Count(), 1);
    EXPECT_EQ(dynamic_cast<TZorvImage&>(copy.Layer(0, 0)).ResourceIndex, 4);
    EXPECT_EQ(copy.Layer(0, 0).Name, "old");
}

// A rich-text record is read whole, whatever becomes of it, so the layers
// after it are read.
TEST(LayerRecords, LayersAfterARichTextRecordAreRead) {
    TDocumentWriter records;
    records.Byte(4);
    for (int i = 0; i < 4; ++i)
        records.Float64(i);
    records.String("rich");
    records.String("{\\rtf1 testo}");
    TZorvPaintBox document;
    NewLayer<TZorvShape>(document, 0).Name = "after";
    document.Layer(0, 0).SaveToStream(records);
    ScratchFolder folder;
    WriteBytes(folder.File("r.orx"), FileOf(3, 2, records.Bytes()));
    TZorvPaintBox copy;
    ReportLog log(copy);
    copy.LoadFromFileAsStream(folder.File("r.orx"));
    EXPECT_TRUE(log.Messages.empty());
    ASSERT_GE(copy.Page(0).Count(), 1);
    EXPECT_EQ(copy.Layer(0, copy.Page(0).Count() - 1).Name, "after");
}

TEST(LayerRecords, StyleValuesBeyondTheirRangesAreDamage) {
    TZorvPaintBox document;
    auto& shape = NewLayer<TZorvShape>(document, 0);
    TDocumentWriter record;
    shape.SaveToStream(record);
    ScratchFolder folder;
    for (std::size_t at : {1u + 36, 1u + 42, 1u + 44}) {
        std::string damaged = record.Bytes();
        damaged[at] = 99;
        WriteBytes(folder.File("s.orx"), FileOf(3, 1, damaged));
        TZorvPaintBox copy;
        ReportLog log(copy);
        copy.LoadFromFileAsStream(folder.File("s.orx"));
        ASSERT_EQ(log.Messages.size(), 1u) << at;
        EXPECT_EQ(log.Messages[0].substr(0, 5), "0017 ");
    }
}

} // namespace
} // namespace pageengine
