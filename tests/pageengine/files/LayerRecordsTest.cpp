/*
 * Builds single layer records with TDocumentWriter, checks their bytes at fixed offsets, and reads
 * them back, either directly through a layer's LoadFromStream or inside a small plain document
 * file made by FileOf and loaded with LoadFromFileAsStream. The file tests put a second layer
 * after the one under test, so a record read with the wrong length, or a read that stops early,
 * shows as a missing or misnamed later layer. Damaged records must give exactly one message, "0017
 * " followed by DamagedDocumentText, keep the layers read before them and leave State at 0.
 */
#include "DocumentFileSupport.h"

#include "core/Exception.h"
#include "fbarcode/BarcodeTypes.h"
#include "pageengine/files/DocumentStream.h"
#include "pageengine/layers/barcode/ZorvBarcode.h"
#include "pageengine/layers/richtext/ZorvRichText.h"
#include "pageengine/layers/shape/ZorvShape.h"
#include "platform/picture/GifImage.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace pageengine {
namespace {

using testing::ReportLog;
using testing::ScratchFolder;
using testing::WriteBytes;

// Copies sizeof(T) bytes starting at offset at into a T, in the machine's byte order, so fields at
// unaligned offsets can be read; the caller must keep at + sizeof(T) within bytes, since nothing
// here checks it.
template <typename T> T ValueAt(const std::string& bytes, std::size_t at) {
    T value;
    std::memcpy(&value, bytes.data() + at, sizeof value);
    return value;
}

// A plain document file of one page of 500 x 600 holding the records.
std::string FileOf(int version, int layers, const std::string& records) {
    // The header is seven 32-bit integers: the version, the values 1, 0, 0, the width 500, the
    // height 600 and the layer count. The records follow raw, so the layer count must match how
    // many records they hold.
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
    // 57 fixed bytes after the kind byte, then the name as a 4-byte count and its 3 characters: 1
    // + 57 + 4 + 3 = 65 bytes.
    ASSERT_EQ(bytes.size(), 1u + 57 + 4 + 3);
    EXPECT_EQ(bytes[0], 1);
    const std::string fixed = bytes.substr(1, 57);
    // Location {1, 2, 3, 4} is left, top, right, bottom, but the record stores Top first (2 at 0),
    // then Left (1 at 8), with Bottom (4) at 24.
    EXPECT_EQ(ValueAt<double>(fixed, 0), 2);
    EXPECT_EQ(ValueAt<double>(fixed, 8), 1);
    EXPECT_EQ(ValueAt<double>(fixed, 24), 4);
    EXPECT_EQ(fixed.substr(44, 2), std::string("\x0c\x00", 2));
    EXPECT_EQ(fixed[48], sfEllipse);
    // Curve sizes are signed 32-bit values at 49 and 53, so 300 and -2 pass through unchanged, and
    // the fixed block ends at 53 + 4 = 57.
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
    // 68 fixed bytes, then three counted strings: "b" (4 + 1), "123" (4 + 3) and a third, "Arial"
    // (4 + 5), which this test never sets.
    ASSERT_EQ(bytes.size(), 1u + 68 + 5 + 7 + 9);
    EXPECT_EQ(bytes[0], 3);
    const std::string fixed = bytes.substr(1, 68);
    // Angle is a 4-byte float ahead of the 4-byte Reserved, so the location doubles begin at 8:
    // Top 20, then Left 10.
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

    // Skips the kind byte, then reads the record into a new barcode, which must come back with a
    // picture drawn from its text.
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
    // EAN-13 takes digits only, so this text cannot be drawn; the reading must still give both
    // layers and report nothing.
    barcode.Text = "NOT NUMERIC";
    barcode.BarType = fbarcode::bcCodeEAN13;
    TDocumentWriter records;
    barcode.SaveToStream(records);
    NewLayer<TZorvShape>(document, 0).SaveToStream(records);
    ScratchFolder folder;
    // A version 3 header with two layers, for the barcode and shape records written back to back.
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
    // A GIF picture owned by the layer. When read back, only bitmaps and JPEGs are kept, so this
    // one must return missing or empty.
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
    // Either no picture or one without a graphic passes; the shape after it must still read with
    // its name, so the reader stayed in step.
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
    // The header says version 1, so the record with its extension count removed must read whole; a
    // reader that still expected the extension would find no bytes left.
    WriteBytes(folder.File("v1.orx"), FileOf(1, 1, old));
    TZorvPaintBox copy;
    ReportLog log(copy);
    copy.LoadFromFileAsStream(folder.File("v1.orx"));
    EXPECT_TRUE(log.Messages.empty());
    ASSERT_EQ(copy.Page(0).Count(), 1);
    EXPECT_EQ(dynamic_cast<TZorvImage&>(copy.Layer(0, 0)).ResourceIndex, 4);
    EXPECT_EQ(copy.Layer(0, 0).Name, "old");
}

TEST(LayerRecords, RichTextRecordHoldsLocationNameAndRtf) {
    TZorvPaintBox document;
    auto& rich = NewLayer<TZorvRichText>(document, 0);
    rich.Name = "nota";
    rich.SetLocation({10, 20, 210, 0});
    rich.LoadRTF(
        "{\\rtf1\\ansi{\\fonttbl{\\f0 Times New Roman;}}\\f0\\fs40 Grande \\b nero\\b0\\par piccolo}");
    // Bottom was given as 0; loading the RTF grows it to fit the two paragraphs, so it must end
    // below Top.
    ASSERT_GT(rich.Location.Bottom, 20);
    TDocumentWriter out;
    rich.SaveToStream(out);
    const std::string& bytes = out.Bytes();
    const std::string rtf = rich.GetRTF();
    // The kind byte, four doubles (32), the name's count and "nota" (4 + 4), the RTF's count, then
    // the RTF itself.
    ASSERT_EQ(bytes.size(), 1u + 32 + 4 + 4 + 4 + rtf.size());
    EXPECT_EQ(bytes[0], 4);
    // The sides come in the order Top 20, Left 10, Right 210, then Bottom, which holds whatever
    // height the text gave.
    EXPECT_EQ(ValueAt<double>(bytes, 1), 20);
    EXPECT_EQ(ValueAt<double>(bytes, 9), 10);
    EXPECT_EQ(ValueAt<double>(bytes, 17), 210);
    EXPECT_EQ(ValueAt<double>(bytes, 25), rich.Location.Bottom);
    EXPECT_EQ(bytes.substr(33, 8), std::string("\x04\x00\x00\x00nota", 8));
    EXPECT_EQ(ValueAt<std::int32_t>(bytes, 41), static_cast<std::int32_t>(rtf.size()));
    EXPECT_EQ(bytes.substr(45), rtf);

    TDocumentReader in(bytes);
    in.Byte();
    auto& copy = NewLayer<TZorvRichText>(document, 0);
    copy.LoadFromStream(3, in);
    // AtEnd shows the reader took exactly the record, no byte more and none fewer.
    EXPECT_TRUE(in.AtEnd());
    EXPECT_EQ(copy.Name, "nota");
    EXPECT_EQ(copy.Location, rich.Location);
    // \par becomes a CR LF line break, and control words such as \b leave no text.
    EXPECT_EQ(copy.Text(), "Grande nero\r\npiccolo");
    EXPECT_EQ(copy.GetRTF(), rtf);
}

// A rich-text record is read as a rich-text layer: its height follows the
// text it holds, whatever Bottom the file stored, and the layers after it are
// read.
TEST(LayerRecords, RichTextLayerAndTheLayersAfterItAreRead) {
    // A hand-made record: kind 4, then the sides Top 30, Left 5, Right 400 and a Bottom of 9999,
    // then the name and the RTF.
    TDocumentWriter records;
    records.Byte(4);
    for (double side : {30.0, 5.0, 400.0, 9999.0})
        records.Float64(side);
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
    ASSERT_EQ(copy.Page(0).Count(), 2);
    auto& rich = dynamic_cast<TZorvRichText&>(copy.Layer(0, 0));
    EXPECT_EQ(rich.Name, "rich");
    EXPECT_EQ(rich.Text(), "testo");
    EXPECT_EQ(rich.Location.Left, 5);
    EXPECT_EQ(rich.Location.Top, 30);
    EXPECT_EQ(rich.Location.Right, 400);
    // The stored 9999 is replaced by a height fitted to one short line, expected between 30 and
    // 100.
    EXPECT_GT(rich.Location.Bottom, 30);
    EXPECT_LT(rich.Location.Bottom, 100);
    EXPECT_EQ(copy.Layer(0, 1).Name, "after");
}

// Every cut of a rich-text record and every damaged count in it fails the
// reading with the damaged-file error; the layers read before it stay.
TEST(LayerRecords, DamagedRichTextRecordsAreReportedAsDamagedFiles) {
    TZorvPaintBox document;
    NewLayer<TZorvShape>(document, 0).Name = "before";
    auto& rich = NewLayer<TZorvRichText>(document, 0);
    rich.Name = "nota";
    rich.SetLocation({0, 0, 300, 0});
    rich.LoadRTF("{\\rtf1{\\fonttbl{\\f0 Arial;}}\\f0 uno {\\b due} tre\\par quattro}");
    TDocumentWriter before;
    document.Layer(0, 0).SaveToStream(before);
    TDocumentWriter record;
    rich.SaveToStream(record);
    const std::string& whole = record.Bytes();
    // nameAt is 33, past the kind byte and four doubles; rtfAt is 41, past the name's count and
    // its four characters.
    const std::size_t nameAt = 1 + 32, rtfAt = nameAt + 4 + 4;

    struct Case {
        std::string what;
        std::string bytes;
    };
    std::vector<Case> cases;
    // Every prefix shorter than the record, from empty up to one byte short.
    for (std::size_t size = 0; size < whole.size(); ++size)
        cases.push_back({"cut at " + std::to_string(size), whole.substr(0, size)});
    const auto replaced = [&whole](std::size_t at, const std::string& bytes) {
        std::string damaged = whole;
        damaged.replace(at, bytes.size(), bytes);
        return damaged;
    };
    const std::string huge("\xff\xff\xff\x7f", 4), negative("\xfe\xff\xff\xff", 4);
    // Each count is overwritten in turn, with a value far beyond the remaining bytes and with a
    // negative one.
    cases.push_back({"name count beyond the file", replaced(nameAt, huge)});
    cases.push_back({"negative name count", replaced(nameAt, negative)});
    cases.push_back({"RTF count beyond the file", replaced(rtfAt, huge)});
    cases.push_back({"negative RTF count", replaced(rtfAt, negative)});
    TDocumentWriter oneTooMany;
    // The real RTF length plus one. With a 100-byte RTF the record is 145 bytes, and the count is
    // 145 - 41 - 4 + 1 = 101, one byte past the end.
    oneTooMany.Int32(static_cast<std::int32_t>(whole.size() - rtfAt - 4 + 1));
    cases.push_back({"RTF count one too many", replaced(rtfAt, oneTooMany.Bytes())});
    // These overwrite Top (offset 1) and Right (offset 17) with the values the case names give;
    // the reader must refuse them even though every count is right.
    cases.push_back({"Top not a number", replaced(1, std::string("\0\0\0\0\0\0\xf8\x7f", 8))});
    cases.push_back({"Right infinite", replaced(17, std::string("\0\0\0\0\0\0\xf0\x7f", 8))});

    ScratchFolder folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Directly: the record reader fails with the damaged-file error.
        TDocumentReader in(c.bytes.empty() ? c.bytes : std::string_view(c.bytes).substr(1));
        TZorvPaintBox target;
        if (!c.bytes.empty()) {
            try {
                NewLayer<TZorvRichText>(target, 0).LoadFromStream(3, in);
                // Reaching this line means the damage went unnoticed.
                ADD_FAILURE() << "read";
            } catch (const core::ReadError& e) {
                EXPECT_EQ(e.Message(), DamagedDocumentText);
            }
        }
        // In a file: reported, what came before it kept.
        WriteBytes(folder.File("d.orx"), FileOf(3, 2, before.Bytes() + c.bytes));
        TZorvPaintBox copy;
        ReportLog log(copy);
        copy.LoadFromFileAsStream(folder.File("d.orx"));
        ASSERT_EQ(log.Messages.size(), 1u);
        EXPECT_EQ(log.Messages[0], std::string("0017 ") + DamagedDocumentText);
        EXPECT_EQ(copy.Layer(0, 0).Name, "before");
        EXPECT_EQ(copy.State, 0);
    }
}

// A side far beyond any page is damage, not a barcode or a bitmap millions
// of pixels high; a side within the bound is read.
TEST(LayerRecords, LocationsFarBeyondAnyPageAreDamage) {
    TZorvPaintBox document;
    auto& barcode = NewLayer<TZorvBarcode>(document, 0);
    barcode.Text = "123";
    barcode.BarType = fbarcode::bcCode128C;
    TDocumentWriter record;
    barcode.SaveToStream(record);
    struct Case {
        std::size_t at; // Top, Left, Right, Bottom after the kind byte, angle and reserved
        double side;
        bool damaged;
    };
    ScratchFolder folder;
    // Offsets 33 (Bottom), 9 (Top) and 17 (Left). The two huge values and -2e6 are refused while
    // 999999 is read, so the bound on a side lies between 999999 and 2e6 in size.
    for (const Case& c : {Case{1 + 8 + 24, 1e300, true}, Case{1 + 8, -1e300, true},
                          Case{1 + 8 + 8, -2e6, true}, Case{1 + 8 + 24, 999999, false}}) {
        SCOPED_TRACE(c.side);
        std::string damaged = record.Bytes();
        std::memcpy(damaged.data() + c.at, &c.side, sizeof c.side);
        WriteBytes(folder.File("far.orx"), FileOf(3, 1, damaged));
        TZorvPaintBox copy;
        ReportLog log(copy);
        copy.LoadFromFileAsStream(folder.File("far.orx"));
        if (c.damaged) {
            ASSERT_EQ(log.Messages.size(), 1u);
            EXPECT_EQ(log.Messages[0], std::string("0017 ") + DamagedDocumentText);
        } else {
            EXPECT_TRUE(log.Messages.empty());
            EXPECT_EQ(copy.Page(0).Count(), 1);
        }
    }
}

TEST(LayerRecords, StyleValuesBeyondTheirRangesAreDamage) {
    TZorvPaintBox document;
    auto& shape = NewLayer<TZorvShape>(document, 0);
    TDocumentWriter record;
    shape.SaveToStream(record);
    ScratchFolder folder;
    // Bytes 36, 42 and 44 of the shape's fixed block, each set in turn to 99; each must give one
    // report starting "0017 ".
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
