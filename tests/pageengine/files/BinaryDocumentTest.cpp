/*
 * Tests the two binary document layouts: the plain one from SaveToFileAsStream and the paged one
 * from SaveToFileAsStream2, whose pages sit in password-keyed containers. Round trips are compared
 * through the text Describe makes, and header and record offsets are checked with Int32At. A
 * damaged plain file ends in an OnErrorEvent report collected by ReportLog, with State back at 0.
 * A damaged or wrongly keyed paged file raises core::Exception. The tests also cover progress
 * events, the Abort flag, records of older versions and unknown kinds.
 */
#include "DocumentFileSupport.h"

#include "../TestLayer.h"
#include "core/Exception.h"
#include "pageengine/files/DocumentFiles.h"
#include "pageengine/files/DocumentStream.h"
#include "pageengine/layers/LayerKinds.h"
#include "pageengine/layers/richtext/ZorvRichText.h"
#include "pageengine/layers/shape/ZorvShape.h"
#include "pageengine/layers/text/ZorvGraphicText.h"
#include "platform/container/ProtectedContainer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>

namespace pageengine {
namespace {

using testing::Describe;
using testing::FillSample;
using testing::ReadBytes;
using testing::ReportLog;
using testing::ScratchFolder;
using testing::WriteBytes;

// Reads a little-endian signed 32-bit value whatever the host order. The loop starts at the
// highest byte, at+3, and shifts each lower byte in, so bytes 03 00 00 00 give 3. bytes.at throws
// if the read runs past the end.
std::int32_t Int32At(const std::string& bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
        value = (value << 8) | static_cast<unsigned char>(bytes.at(at + i));
    return static_cast<std::int32_t>(value);
}

// Copies sizeof(T) bytes in the host's own representation. Unlike Int32At it does no bounds check,
// so callers must keep at + sizeof(T) inside the string.
template <typename T> T ValueAt(const std::string& bytes, std::size_t at) {
    T value;
    std::memcpy(&value, bytes.data() + at, sizeof value);
    return value;
}

// Hooks the document's three progress events. The handlers capture this, so the counter must
// outlive every load or save it watches.
struct ProgressCount {
    explicit ProgressCount(TZorvPaintBox& document) {
        document.OnProgressStart = [this](core::TObject&, int aMax) { starts.push_back(aMax); };
        document.OnProgressEvent = [this](core::TObject&) { ++events; };
        document.OnProgressEnd = [this](core::TObject&) { ++ends; };
    }
    // The maximum passed to each progress start, in call order.
    std::vector<int> starts;
    int events = 0;
    int ends = 0;
};

using SaveFunction = void (TZorvPaintBox::*)(const std::string&);
using LoadFunction = void (TZorvPaintBox::*)(const std::string&);

struct Format {
    const char* name;
    SaveFunction save;
    LoadFunction load;
};

// The two layouts each round-trip test runs over. Each entry pairs a save with the load of the
// same layout.
const Format formats[] = {
    {"AsStream", &TZorvPaintBox::SaveToFileAsStream, &TZorvPaintBox::LoadFromFileAsStream},
    {"AsStream2", &TZorvPaintBox::SaveToFileAsStream2, &TZorvPaintBox::LoadFromFileAsStream2},
};

// A layer of each kind on every page makes the round trip cover each record type in both layouts.
TEST(BinaryDocument, EveryLayerPagePictureAndSizeComesBackInBothLayouts) {
    ScratchFolder folder;
    TZorvPaintBox original;
    FillSample(original);
    for (int p = 0; p < original.PagesCount(); ++p) {
        std::set<TLayerKind> kinds;
        for (const auto& layer : original.Page(p))
            if (const std::optional<TLayerKind> kind = layer->Kind())
                kinds.insert(*kind);
        ASSERT_EQ(kinds.size(), std::size(kLayerKinds))
            << "page " << p << " lacks a layer kind of kLayerKinds: FillSample "
            << "(tests/pageengine/files/DocumentFileSupport.cpp) places one of each";
    }
    for (const Format& format : formats) {
        SCOPED_TRACE(format.name);
        const std::string file = folder.File(std::string(format.name) + ".orx");
        (original.*format.save)(file);
        TZorvPaintBox copy;
        ReportLog log(copy);
        (copy.*format.load)(file);
        // Describe prints doubles with 17 digits, so any drift in a coordinate shows up as a
        // mismatch.
        EXPECT_EQ(Describe(copy), Describe(original));
        EXPECT_TRUE(log.Messages.empty());
    }
}

TEST(BinaryDocument, PlainLayoutStartsWithItsHeaderAndReportsProgress) {
    ScratchFolder folder;
    TZorvPaintBox document;
    document.AddPage();
    document.SetPageDilatation(7);
    platform::picture::TPicture picture;
    picture.SetGraphic(std::make_unique<platform::canvas::TBitmap>(2, 2));
    document.AddResourceFromPicture(picture);
    ProgressCount progress(document);
    document.SaveToFileAsStream(folder.File("a.orx"));
    const std::string bytes = ReadBytes(folder.File("a.orx"));
    // Plain header as read here: version 3 at 0, page count at 4, page dilatation at 8 and picture
    // count at 12. Bytes 16 to 19 are not checked, and the picture's bytes are expected to show
    // the checked text at 20.
    EXPECT_EQ(Int32At(bytes, 0), 3);
    EXPECT_EQ(Int32At(bytes, 4), 2);
    EXPECT_EQ(Int32At(bytes, 8), 7);
    EXPECT_EQ(Int32At(bytes, 12), 1);
    EXPECT_EQ(bytes.substr(20, 4), "TPF0");
    // The single start's maximum and the step count both equal 3, which is this document's picture
    // count plus its page count. One end closes the run.
    EXPECT_EQ(progress.starts, std::vector<int>{3});
    EXPECT_EQ(progress.events, 3);
    EXPECT_EQ(progress.ends, 1);

    TZorvPaintBox copy;
    copy.LoadFromFileAsStream(folder.File("a.orx"));
    EXPECT_EQ(copy.PageDilatation(), 7);
    // Passing through the paged layout drops the dilatation: the paged copy reads back 0, and its
    // file starts with 1 instead of the plain layout's version 3.
    copy.SaveToFileAsStream2(folder.File("b.orx"));
    TZorvPaintBox paged;
    paged.LoadFromFileAsStream2(folder.File("b.orx"));
    EXPECT_EQ(paged.PageDilatation(), 0);
    EXPECT_EQ(Int32At(ReadBytes(folder.File("b.orx")), 0), 1);
}

// The record is written on its own, without a file header, so every offset counts from the
// record's first byte.
TEST(BinaryDocument, TextRecordHasItsFixedLayout) {
    TZorvPaintBox document;
    auto& layer = NewLayer<TZorvGraphicText>(document, 0);
    layer.Name = "A";
    layer.SetLocation({10, 20.5, 110, 40});
    layer.Angle = 45.5f;
    layer.SetDilatation(-4);
    layer.Alignment = TZorvGraphicText::taJustify;
    layer.Brush().SetColor(0x010203);
    layer.Brush().SetStyle(platform::canvas::TBrushStyle::bsClear);
    layer.Pen().SetColor(0x0a0b0c);
    layer.Pen().SetStyle(platform::canvas::TPenStyle::psDot);
    layer.Pen().SetMode(platform::canvas::TPenMode::pmNotXor);
    layer.Pen().SetWidth(2);
    TDocumentWriter out;
    layer.SaveToStream(out);
    const std::string& bytes = out.Bytes();
    const platform::canvas::TFont& font = layer.Font();
    // Size: a one-byte kind tag and a packed 68-byte fixed block with no padding. Three int32
    // length-prefixed strings follow: the name "A", an empty one and the font name "Arial".
    ASSERT_EQ(bytes.size(), 1u + 68 + 4 + 1 + 4 + 4 + 5);
    EXPECT_EQ(bytes[0], 0);
    const std::string fixed = bytes.substr(1, 68);
    // Fixed block: float angle at 0, int32 dilatation at 4 and a two-byte alignment at 8, where
    // taJustify stores 3.
    EXPECT_EQ(ValueAt<float>(fixed, 0), 45.5f);
    EXPECT_EQ(Int32At(fixed, 4), -4);
    EXPECT_EQ(fixed.substr(8, 2), std::string("\x03\x00", 2));
    // The record holds the location's second value, 20.5, before its first, 10, then the third and
    // fourth values.
    EXPECT_EQ(ValueAt<double>(fixed, 10), 20.5);
    EXPECT_EQ(ValueAt<double>(fixed, 18), 10);
    EXPECT_EQ(ValueAt<double>(fixed, 26), 110);
    EXPECT_EQ(ValueAt<double>(fixed, 34), 40);
    // Brush colour, then brush style (bsClear stores 1), pen colour, pen style (psDot stores 2),
    // pen mode (pmNotXor stores 15) and an int16 pen width. The font fields from 58 on are
    // compared with the layer's own font, since the test never sets them.
    EXPECT_EQ(Int32At(fixed, 42), 0x010203);
    EXPECT_EQ(fixed.substr(46, 2), std::string("\x01\x00", 2));
    EXPECT_EQ(Int32At(fixed, 48), 0x0a0b0c);
    EXPECT_EQ(fixed.substr(52, 2), std::string("\x02\x00", 2));
    EXPECT_EQ(fixed.substr(54, 2), std::string("\x0f\x00", 2));
    EXPECT_EQ(ValueAt<std::int16_t>(fixed, 56), 2);
    EXPECT_EQ(static_cast<unsigned char>(fixed[58]), font.Charset());
    EXPECT_EQ(static_cast<std::uint32_t>(Int32At(fixed, 59)), font.Color());
    EXPECT_EQ(ValueAt<std::int16_t>(fixed, 63), font.Height());
    EXPECT_EQ(fixed[65], 0);
    EXPECT_EQ(ValueAt<std::int16_t>(fixed, 66), font.Size());
    EXPECT_EQ(bytes.substr(69), std::string("\x01\x00\x00\x00"
                                            "A"
                                            "\x00\x00\x00\x00"
                                            "\x05\x00\x00\x00"
                                            "Arial",
                                            18));
}

// Trimming turns "  1 2  " into "1 2" and zero-filling turns that into "102". The record stores
// this result, and TrimText reads back unset.
TEST(BinaryDocument, TextRecordStoresTheTextAsTheReaderGivesItAndReadsItUnchanged) {
    TZorvPaintBox document;
    auto& layer = NewLayer<TZorvGraphicText>(document, 0);
    layer.SetText("  1 2  ");
    layer.TrimText = true;
    layer.FillWithZero = true;
    TDocumentWriter out;
    layer.SaveToStream(out);
    TDocumentReader in(out.Bytes());
    // LoadFromStream starts after the kind tag, so the test consumes the tag first. AtEnd then
    // shows the record was read exactly to its end.
    ASSERT_EQ(in.Byte(), 0);
    TZorvGraphicText copy(document, 0);
    copy.LoadFromStream(3, in);
    EXPECT_EQ(copy.StoredText(), "102");
    EXPECT_FALSE(copy.TrimText);
    EXPECT_TRUE(in.AtEnd());
}

// An AsStream file of an older version: the text record has no alignment.
TEST(BinaryDocument, OlderTextRecordsHaveNoAlignment) {
    TZorvPaintBox document;
    auto& layer = NewLayer<TZorvGraphicText>(document, 0);
    layer.Name = "Old";
    layer.SetLocation({1, 2, 300, 4});
    layer.Alignment = TZorvGraphicText::taRight;
    TDocumentWriter record;
    layer.SaveToStream(record);
    std::string old = record.Bytes();
    // Offset 9 is the kind tag plus the float angle and the int32 dilatation.
    old.erase(1 + 8, 2); // the alignment field

    ScratchFolder folder;
    for (int version : {1, 2}) {
        // Plain header written by hand: version, one page, dilatation 0, no pictures, then page
        // 0's width 500, height 600 and layer count 1. The shortened record follows.
        TDocumentWriter file;
        file.Int32(version);
        file.Int32(1);
        file.Int32(0);
        file.Int32(0);
        file.Int32(500);
        file.Int32(600);
        file.Int32(1);
        file.Raw(old);
        WriteBytes(folder.File("old.orx"), file.Bytes());
        TZorvPaintBox copy;
        ReportLog log(copy);
        copy.LoadFromFileAsStream(folder.File("old.orx"));
        EXPECT_TRUE(log.Messages.empty()) << log.Messages.front();
        ASSERT_EQ(copy.Page(0).Count(), 1);
        auto& read = dynamic_cast<TZorvGraphicText&>(copy.Layer(0, 0));
        EXPECT_EQ(read.Name, "Old");
        // Versions 1 and 2 read no alignment, so the layer keeps taLeft although taRight was
        // saved.
        EXPECT_EQ(read.Alignment, TZorvGraphicText::taLeft);
        EXPECT_EQ(read.Location.Left, 1);
        EXPECT_EQ(copy.Page(0).PageWidth(), 500);
    }
}

TEST(BinaryDocument, SelectionFramesStayOutAndHiddenLayersComeBackVisible) {
    ScratchFolder folder;
    TZorvPaintBox document;
    auto& selected = NewLayer<TZorvGraphicText>(document, 0);
    selected.Name = "sel";
    auto& hidden = NewLayer<TZorvGraphicText>(document, 0);
    hidden.Name = "hid";
    hidden.Visible = false;
    // NewDragLayer adds a selection frame as a third layer on the page. Saving clears the
    // selection and does not write the frame.
    document.NewDragLayer(selected);
    ASSERT_EQ(document.Page(0).Count(), 3);
    document.SaveToFileAsStream(folder.File("s.orx"));
    EXPECT_EQ(document.SelectedLayersCount(), 0);
    TZorvPaintBox copy;
    copy.LoadFromFileAsStream(folder.File("s.orx"));
    ASSERT_EQ(copy.Page(0).Count(), 2);
    EXPECT_EQ(copy.Layer(0, 0).Name, "sel");
    EXPECT_TRUE(copy.Layer(0, 1).Visible);
}

TEST(BinaryDocument, AbortInTheFirstPageKeepsPicturesAndPageZero) {
    ScratchFolder folder;
    TZorvPaintBox original;
    FillSample(original);
    original.SaveToFileAsStream(folder.File("a.orx"));
    TZorvPaintBox copy;
    ProgressCount progress(copy);
    // Setting Abort on the first progress step stops the read after the pictures and the first
    // page. The loader still ends the progress run once and returns State to 0.
    copy.OnProgressEvent = [&](core::TObject&) { copy.Abort = true; };
    copy.LoadFromFileAsStream(folder.File("a.orx"));
    EXPECT_EQ(copy.ResourceCount(), 2);
    EXPECT_EQ(copy.PagesCount(), 1);
    EXPECT_EQ(copy.Page(0).Count(), original.Page(0).Count());
    EXPECT_EQ(copy.Page(0).PageWidth(), 800);
    EXPECT_EQ(progress.ends, 1);
    EXPECT_EQ(copy.State, 0);

    // The paged reader leaves Abort as it finds it and reads nothing.
    copy.LoadFromFileAsStream2(folder.File("a.orx"));
    EXPECT_EQ(copy.PagesCount(), 1);
}

TEST(BinaryDocument, PagedReaderAppendsPicturesAndPages) {
    ScratchFolder folder;
    TZorvPaintBox original;
    FillSample(original);
    original.SaveToFileAsStream2(folder.File("p.orx"));
    TZorvPaintBox target;
    FillSample(target);
    target.LoadFromFileAsStream2(folder.File("p.orx"));
    // The target already had two pictures and three pages. Two pictures are appended, and the two
    // stored pages after the first are appended too, giving 4 and 5.
    EXPECT_EQ(target.ResourceCount(), 4);
    EXPECT_EQ(target.PagesCount(), 5);
    // The first stored page sizes page 0 and puts its layers on the current page.
    EXPECT_EQ(target.Page(0).Count(), original.Page(0).Count());
    // The current page after FillSample is page 2, the last one added, so it receives page 0's
    // layers on top of its own.
    EXPECT_EQ(target.Page(2).Count(), original.Page(2).Count() + original.Page(0).Count());
    EXPECT_EQ(target.Page(0).PageWidth(), 800);
}

TEST(BinaryDocument, PagedFileNeedsTheDocumentPassword) {
    ScratchFolder folder;
    TZorvPaintBox original;
    FillSample(original);
    original.DocumentPassword = "altra";
    // The paged layout keys its page containers with DocumentPassword. A reader without that
    // password gets core::Exception, and one with the same password gets the whole document back.
    original.SaveToFileAsStream2(folder.File("p.orx"));
    TZorvPaintBox copy;
    EXPECT_THROW(copy.LoadFromFileAsStream2(folder.File("p.orx")), core::Exception);
    TZorvPaintBox same;
    same.DocumentPassword = "altra";
    same.LoadFromFileAsStream2(folder.File("p.orx"));
    EXPECT_EQ(Describe(same), Describe(original));
}

// Every cut of a file and every changed count: no crash, no huge allocation,
// the damage reported.
TEST(BinaryDocument, DamagedFilesAreReportedNotTrusted) {
    ScratchFolder folder;
    TZorvPaintBox original;
    FillSample(original);
    original.SaveToFileAsStream(folder.File("a.orx"));
    original.SaveToFileAsStream2(folder.File("b.orx"));
    const std::string plain = ReadBytes(folder.File("a.orx"));
    const std::string paged = ReadBytes(folder.File("b.orx"));

    // Plain cuts go in 7-byte steps, from empty to short of whole. Each cut gives exactly one
    // report with prefix 0017 and leaves State at 0.
    for (std::size_t size = 0; size < plain.size(); size += 7) {
        WriteBytes(folder.File("cut.orx"), plain.substr(0, size));
        TZorvPaintBox copy;
        ReportLog log(copy);
        copy.LoadFromFileAsStream(folder.File("cut.orx"));
        ASSERT_EQ(log.Messages.size(), 1u) << size;
        EXPECT_EQ(log.Messages[0].substr(0, 5), "0017 ");
        EXPECT_EQ(copy.State, 0);
    }
    // Paged cuts go in 61-byte steps and must raise instead of reporting.
    for (std::size_t size = 0; size < paged.size(); size += 61) {
        WriteBytes(folder.File("cut.orx"), paged.substr(0, size));
        TZorvPaintBox copy;
        EXPECT_THROW(copy.LoadFromFileAsStream2(folder.File("cut.orx")), core::Exception) << size;
    }
    // Counts and sizes far beyond the file.
    for (std::size_t at : {4u, 12u, 16u}) {
        // Offsets 4 and 12 hold the page and picture counts, and 16 is the first int32 after the
        // header. Each in turn is overwritten with a huge positive value, and the last report must
        // carry prefix 0017.
        std::string damaged = plain;
        damaged.replace(at, 4, "\xff\xff\xff\x7f");
        WriteBytes(folder.File("big.orx"), damaged);
        TZorvPaintBox copy;
        ReportLog log(copy);
        copy.LoadFromFileAsStream(folder.File("big.orx"));
        ASSERT_FALSE(log.Messages.empty()) << at;
        EXPECT_EQ(log.Messages.back().substr(0, 5), "0017 ");
    }
}

// The layer count of a page record counts only the layers that write a
// record, so a page after a layer without one is read whole.
TEST(BinaryDocument, LayersWithoutARecordAreNotCounted) {
    // Page 0 ends up with four layers: a shape, a test layer that writes no record, a rich text,
    // and the frame NewDragLayer adds. Only the shape and the rich text are counted and read back.
    ScratchFolder folder;
    TZorvPaintBox document;
    NewLayer<TZorvShape>(document, 0).Name = "first";
    testing::AddLayer(document, "no record", {1, 2, 3, 4}, 0);
    auto& rich = NewLayer<TZorvRichText>(document, 0);
    rich.Name = "rich";
    rich.SetText("testo ricco");
    document.NewDragLayer(rich);
    document.AddPage();
    NewLayer<TZorvShape>(document, 1).Name = "second page";
    for (const Format& format : formats) {
        SCOPED_TRACE(format.name);
        const std::string file = folder.File(std::string(format.name) + ".orx");
        (document.*format.save)(file);
        if (format.save == &TZorvPaintBox::SaveToFileAsStream) {
            // With no pictures, page 0's record starts at 16 with width and height, so its layer
            // count sits 8 bytes further on.
            EXPECT_EQ(Int32At(ReadBytes(file), 16 + 8), 2); // the layer count of page 0
        }
        TZorvPaintBox copy;
        ReportLog log(copy);
        (copy.*format.load)(file);
        EXPECT_TRUE(log.Messages.empty());
        ASSERT_EQ(copy.PagesCount(), 2);
        ASSERT_EQ(copy.Page(0).Count(), 2);
        EXPECT_EQ(copy.Layer(0, 0).Name, "first");
        EXPECT_EQ(dynamic_cast<TZorvRichText&>(copy.Layer(0, 1)).Text(), "testo ricco");
        ASSERT_EQ(copy.Page(1).Count(), 1);
        EXPECT_EQ(copy.Layer(1, 0).Name, "second page");
    }
}

// A paged file of empty pages whose page containers each ask for the most
// key-derivation rounds a container may: refused as a damaged file before
// any key is derived (a derivation would fail the tag check after seconds,
// with the container's own text).
TEST(BinaryDocument, PagedFileAskingTooMuchKeyDerivationIsRefusedAsDamaged) {
    // From offset 16, each page block of the paged file is an int32 length followed by a
    // container. The test writes kMaxIterations 8 bytes into each container, where the round count
    // is read.
    ScratchFolder folder;
    TZorvPaintBox document;
    for (int p = 1; p < 5; ++p)
        document.AddPage();
    document.SaveToFileAsStream2(folder.File("p.orx"));
    std::string bytes = ReadBytes(folder.File("p.orx"));
    TDocumentWriter rounds;
    rounds.Int32(static_cast<std::int32_t>(platform::container::ProtectedContainer::kMaxIterations));
    int blocks = 0;
    // Steps over each block by its own length prefix. Five blocks means one per page of the
    // five-page document.
    for (std::size_t at = 16; at < bytes.size(); at += 4 + static_cast<std::size_t>(Int32At(bytes, at))) {
        bytes.replace(at + 4 + 8, 4, rounds.Bytes());
        ++blocks;
    }
    ASSERT_EQ(blocks, 5);
    WriteBytes(folder.File("rounds.orx"), bytes);

    TZorvPaintBox copy;
    try {
        copy.LoadFromFileAsStream2(folder.File("rounds.orx"));
        ADD_FAILURE() << "read";
    } catch (const core::ReadError& e) {
        // The refusal carries the damaged-document text, not a tag failure, and State returns to
        // 0.
        EXPECT_EQ(e.Message(), DamagedDocumentText);
    }
    EXPECT_EQ(copy.State, 0);

    // The container a document file is read with counts the rounds it
    // derives: the first page block is refused with none.
    platform::container::ProtectedContainer pages = DocumentFileContainer(copy.DocumentPassword);
    // Loading only the first block into a container built for the same password is refused before
    // any key material is derived.
    const std::size_t first = 16;
    EXPECT_THROW(pages.LoadFromBytes(std::string_view(bytes).substr(
                     first + 4, static_cast<std::size_t>(Int32At(bytes, first)))),
                 core::ReadError);
    EXPECT_EQ(pages.KeyDerivationWork(), 0u);
}

TEST(BinaryDocument, BadPageSizeIsReportedAndTheLayersStillRead) {
    TDocumentWriter file;
    file.Int32(3);
    file.Int32(1);
    file.Int32(0);
    file.Int32(0);
    // A page width of 5000000 gives one report with prefix 0016, and the page's one layer is still
    // read.
    file.Int32(5000000);
    file.Int32(600);
    file.Int32(1);
    TZorvPaintBox document;
    NewLayer<TZorvGraphicText>(document, 0).SaveToStream(file);
    ScratchFolder folder;
    WriteBytes(folder.File("size.orx"), file.Bytes());
    TZorvPaintBox copy;
    ReportLog log(copy);
    copy.LoadFromFileAsStream(folder.File("size.orx"));
    ASSERT_EQ(log.Messages.size(), 1u);
    EXPECT_EQ(log.Messages[0].substr(0, 5), "0016 ");
    EXPECT_EQ(copy.Page(0).Count(), 1);
}

TEST(BinaryDocument, UnknownKindsReadNothingAndMissingFilesRaise) {
    TDocumentWriter file;
    for (int v : {3, 1, 0, 0, 500, 600, 2})
        file.Int32(v);
    // The header announces two layers. The first is a bare kind byte 9, which reads nothing and
    // raises no report, so the text record after it becomes the page's only layer.
    file.Byte(9);
    TZorvPaintBox document;
    NewLayer<TZorvGraphicText>(document, 0).SaveToStream(file);
    ScratchFolder folder;
    WriteBytes(folder.File("kind.orx"), file.Bytes());
    TZorvPaintBox copy;
    ReportLog log(copy);
    copy.LoadFromFileAsStream(folder.File("kind.orx"));
    EXPECT_TRUE(log.Messages.empty());
    EXPECT_EQ(copy.Page(0).Count(), 1);

    // A missing file raises in both readers and leaves State at 0. A save into a folder that does
    // not exist raises too.
    EXPECT_THROW(copy.LoadFromFileAsStream(folder.File("none.orx")), core::Exception);
    EXPECT_EQ(copy.State, 0);
    EXPECT_THROW(copy.LoadFromFileAsStream2(folder.File("none.orx")), core::Exception);
    EXPECT_THROW(copy.SaveToFileAsStream(folder.File("no/folder.orx")), core::Exception);
}

} // namespace
} // namespace pageengine
