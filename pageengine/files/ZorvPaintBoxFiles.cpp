// The binary document files: the plain stream of header, shared pictures,
// pages and layers, and the ".ORX" form whose pages each travel in a
// protected container.
#include "pageengine/FailureText.h"
#include "pageengine/ZorvPaintBox.h"
#include "pageengine/files/DocumentFiles.h"
#include "pageengine/files/DocumentStream.h"
#include "pageengine/files/LayerRecord.h"
#include "pageengine/files/ProgressEndGuard.h"
#include "platform/container/ProtectedContainer.h"
#include "platform/picture/ComponentStream.h"
#include "platform/picture/PictureData.h"

#include <functional>

namespace pageengine {

namespace pp = platform::picture;

namespace {

// Version written by the plain form. The reader accepts 1 through this value and passes it to each
// layer record's LoadFromStream.
constexpr std::int32_t plainStreamVersion = 3;
// The paged form has a single version, and its layer records are always read in the
// NewestRecordVersion layout.
constexpr std::int32_t pagedStreamVersion = 1;
// Each shared picture travels as a streamed component of this class, with the picture bytes under
// pictureProperty.
const char* const imageClass = "TImage";
const char* const pictureProperty = "Picture.Data";

// The smallest page record: width, height and layer count.
constexpr std::size_t minPageRecordSize = 12;
// The smallest shared-picture record or page block: its byte count.
constexpr std::size_t minBlockSize = 4;

// The layer count counts the records written, not the layers: a layer that
// writes no record (a selection frame) is left out of both.
void WritePageRecord(TLayerList& page, TDocumentWriter& out) {
    out.Int32(page.PageWidth());
    out.Int32(page.PageHeight());
    // A zero count is written first and patched once the loop has decided how many layers wrote a
    // record.
    const std::size_t countAt = out.Bytes().size();
    out.Int32(0);
    int count = 0;
    for (const auto& layer : page) {
        const std::size_t before = out.Bytes().size();
        layer->SaveToStream(out);
        // A layer counts only if it added bytes, so the count matches the records that ReadLayers
        // will find.
        if (out.Bytes().size() != before)
            ++count;
    }
    out.PatchInt32(countAt, count);
}

void ReadLayers(TZorvPaintBox& document, int version, TDocumentReader& in) {
    // Each layer record is at least its kind byte, hence a smallest record size of 1.
    const int count = in.Count(1);
    for (int i = 0; i < count; ++i) {
        const std::uint8_t kind = in.Byte();
        ReadLayerRecord(document, kind, version, in);
    }
}

int ReadVersion(TDocumentReader& in, int first, int last) {
    const int version = in.Int32();
    // For example, the plain reader rejects 0 and 4, while the paged reader accepts only 1.
    if (version < first || version > last)
        throw core::ReadError("Unknown document file version " + std::to_string(version));
    return version;
}

} // namespace

void TZorvPaintBox::WriteResourceToStream(int index, TDocumentWriter& stream) const {
    // A resource without a graphic still writes a component with no properties. Every index
    // therefore keeps its record, and the reader's Resources.Add indices stay in step.
    pp::TStreamedComponent image{imageClass, "", {}};
    const TZorvResource* picture = Resource(index);
    if (picture && picture->Graphic())
        image.Properties.emplace_back(pictureProperty, pp::WritePictureData(*picture));
    stream.String(pp::WriteComponentBinary(image));
}

int TZorvPaintBox::ReadResourceFromStream(TDocumentReader& stream) {
    // Properties other than pictureProperty are ignored. A record without one still adds an empty
    // resource.
    const pp::TStreamedComponent image = pp::ReadComponentBinary(stream.Block());
    auto resource = std::make_unique<TZorvResource>();
    for (const auto& [name, data] : image.Properties)
        if (name == pictureProperty)
            pp::ReadPictureData(*resource, data);
    return Resources.Add(std::move(resource));
}

namespace {

// The header and the shared pictures both binary forms begin with.
void WriteHeader(TZorvPaintBox& document, std::int32_t version, TDocumentWriter& out) {
    out.Int32(version);
    out.Int32(document.PagesCount());
    out.Int32(document.PageDilatation());
    // Progress counts one step per page and one per shared picture. Each is ticked as it is
    // written.
    document.DoProgressStart(document.PagesCount() + document.ResourceCount());
    out.Int32(document.ResourceCount());
    for (int i = 0; i < document.ResourceCount(); ++i) {
        document.WriteResourceToStream(i, out);
        document.DoProgressEvent();
    }
}

// Starts the progress and reads the picture count and the shared pictures;
// false when the reading was aborted.
bool ReadPictures(TZorvPaintBox& document, int pageCount, TDocumentReader& in) {
    document.DoCryptProgressEnd();
    document.DoProgressStart(pageCount);
    const int pictureCount = in.Count(minBlockSize);
    for (int i = 0; i < pictureCount; ++i) {
        // Abort is checked before each picture. False tells the caller to stop before reading any
        // page.
        if (document.Abort)
            return false;
        document.ReadResourceFromStream(in);
    }
    return true;
}

} // namespace

namespace {

// Writes the header, the shared pictures and, through writePage, the pages.
void SaveBinary(TZorvPaintBox& document, std::int32_t version, const std::string& fileName,
                const std::function<void(TLayerList&, TDocumentWriter&)>& writePage) {
    document.UnSelectAllLayers();
    // Ends the progress however SaveBinary leaves, including by an exception.
    ProgressEndGuard guard{document, false};
    TDocumentWriter out;
    WriteHeader(document, version, out);
    for (int p = 0; p < document.PagesCount(); ++p) {
        document.DoProgressEvent();
        writePage(document.Page(p), out);
    }
    // Nothing is passed to WriteDocumentFile until every page is in the buffer.
    WriteDocumentFile(fileName, out.Bytes());
}

} // namespace

void TZorvPaintBox::SaveToFileAsStream(const std::string& fileName) {
    SaveBinary(*this, plainStreamVersion, fileName, WritePageRecord);
}

void TZorvPaintBox::SaveToFileAsStream2(const std::string& fileName) {
    platform::container::ProtectedContainer container(DocumentPassword);
    // One container is reused: each page replaces its content and is written as its own string.
    SaveBinary(*this, pagedStreamVersion, fileName, [&container](TLayerList& page, TDocumentWriter& out) {
        TDocumentWriter record;
        WritePageRecord(page, record);
        container.SetContent(record.TakeBytes());
        out.String(container.SaveToBytes());
    });
}

void TZorvPaintBox::LoadFromFileAsStream(const std::string& fileName) {
    Abort = false;
    // State stays 1 through the load. Only a failure to read the file bytes resets it to 0 before
    // the exception is rethrown.
    State = 1;
    Clear(true);
    std::string bytes;
    try {
        bytes = ReadDocumentFile(fileName);
    } catch (...) {
        State = 0;
        throw;
    }
    {
        ProgressEndGuard guard{*this, true};
        try {
            TDocumentReader in(bytes);
            ReadFromStream(in);
        } catch (const std::exception& e) {
            // Parse errors are reported through DoError under code 0017 instead of being thrown.
            // Pages and layers read so far stay, and Resize still runs.
            DoError("0017 " + FailureText(e));
        }
    }
    Resize();
}

void TZorvPaintBox::ReadFromStream(TDocumentReader& stream) {
    if (Abort)
        return;
    const int version = ReadVersion(stream, 1, plainStreamVersion);
    // The page count is bounded by the smallest page record size.
    const int pageCount = stream.Count(minPageRecordSize);
    const int dilatation = stream.Int32();
    // A bad dilatation throws here and ends the read, unlike a bad page size.
    CheckPageDilatation(dilatation);
    SetPageDilatation(dilatation);
    if (!ReadPictures(*this, pageCount, stream))
        return;
    for (int p = 0; p < pageCount; ++p) {
        if (Abort)
            return;
        DoProgressEvent();
        // After Clear the document already has a first page, so only later pages are added.
        if (p > 0)
            AddPage();
        const int width = stream.Int32();
        const int height = stream.Int32();
        try {
            CheckPageSize(width, height);
            SetDefaultPageDimension(width, height);
            SetPageDimension(PageIndex(), width, height);
        } catch (const std::exception& e) {
            // A bad page size is reported under 0016. The page keeps its previous size, and its
            // layers are still read.
            DoError("0016 " + FailureText(e));
        }
        ReadLayers(*this, version, stream);
    }
}

void TZorvPaintBox::LoadFromFileAsStream2(const std::string& fileName) {
    // Read before the guard exists, so a failure to read the file throws to the caller with no
    // progress started.
    const std::string bytes = ReadDocumentFile(fileName);
    ProgressEndGuard guard{*this, true};
    if (Abort)
        return;
    TDocumentReader in(bytes);
    ReadVersion(in, pagedStreamVersion, pagedStreamVersion);
    // Each page is one block, so the page count is bounded by the smallest block size.
    const int pageCount = in.Count(minBlockSize);
    in.Int32(); // the dilatation is not applied
    if (!ReadPictures(*this, pageCount, in))
        return;
    platform::container::ProtectedContainer container = DocumentFileContainer(DocumentPassword);
    for (int p = 0; p < pageCount; ++p) {
        if (Abort)
            return;
        DoProgressEvent();
        // Page 0 is sized directly, and each later page gets the index that AddPage returns.
        const int sizedPage = p == 0 ? 0 : AddPage();
        container.LoadFromBytes(in.Block());
        TDocumentReader page(container.Content());
        const int width = page.Int32();
        const int height = page.Int32();
        try {
            CheckPageSize(width, height);
            SetPageDimension(sizedPage, width, height);
        } catch (const std::exception& e) {
            // A bad page size is reported under 0018, and the page's layers are still read.
            DoError("0018 " + FailureText(e));
        }
        ReadLayers(*this, NewestRecordVersion, page);
    }
}

} // namespace pageengine
