/*
 * Builds image XObjects whose stream data is read at save time straight from a shared, already
 * compressed buffer. NewImageObject makes a stream dictionary, swaps its memory stream for a
 * callback reader over a SharedStream, and writes the dictionary entries along with a hand-made
 * /Filter. The callbacks track a read position in that record. AddEncodedImage makes the image
 * and, where there is one, a second object for the soft mask, linked as SMask.
 */
#include "platform/pdf/HaruImageObject.h"

#include <hpdf_doc.h>
#include <hpdf_objects.h>
#include <hpdf_streams.h>

#include <algorithm>
#include <cstring>
#include <limits>

namespace platform::pdf {
namespace {

// What a stream object reads its data from: the shared compressed rows and
// how far the document has read them.
struct SharedStream {
    // Holding this pointer keeps the rows alive until libharu frees the reader.
    std::shared_ptr<const TEncodedImage> Image;
    std::size_t Position = 0;
};

SharedStream& Source(HPDF_Stream stream) {
    return *static_cast<SharedStream*>(stream->attr);
}

HPDF_STATUS ReadShared(HPDF_Stream stream, HPDF_BYTE* out, HPDF_UINT* size) {
    SharedStream& source = Source(stream);
    const std::string& data = source.Image->Stream;
    // With *size 4096, 10000 bytes of data and Position 8192, 1808 bytes are copied, Position
    // reaches 10000 and EOF is returned.
    const std::size_t count = std::min<std::size_t>(*size, data.size() - source.Position);
    std::memcpy(out, data.data() + source.Position, count);
    source.Position += count;
    *size = static_cast<HPDF_UINT>(count);
    return source.Position == data.size() ? HPDF_STREAM_EOF : HPDF_OK;
}

HPDF_STATUS SeekShared(HPDF_Stream stream, HPDF_INT position, HPDF_WhenceMode mode) {
    SharedStream& source = Source(stream);
    const auto size = static_cast<long long>(source.Image->Stream.size());
    long long at = mode == HPDF_SEEK_CUR   ? static_cast<long long>(source.Position) + position
                   : mode == HPDF_SEEK_END ? size - position
                                           : position;
    // Results outside the data are pinned to its ends: seeking 5 back from position 3 lands at 0.
    source.Position = static_cast<std::size_t>(std::clamp(at, 0LL, size));
    return HPDF_OK;
}

HPDF_INT32 TellShared(HPDF_Stream stream) {
    return static_cast<HPDF_INT32>(Source(stream).Position);
}

HPDF_UINT32 SizeShared(HPDF_Stream stream) {
    return static_cast<HPDF_UINT32>(Source(stream).Image->Stream.size());
}

void FreeShared(HPDF_Stream stream) {
    // Deleting the record drops this reader's share of the image.
    std::unique_ptr<SharedStream> owned(static_cast<SharedStream*>(stream->attr));
    stream->attr = nullptr;
}

// libharu writes a stream's /Filter from the filter it applies itself; the
// data here is compressed already, so the entry is written by hand.
HPDF_STATUS WriteFlateFilter(HPDF_Dict, HPDF_Stream stream) {
    return HPDF_Stream_WriteStr(stream, "/Filter /FlateDecode\012");
}

HPDF_STATUS WriteDctFilter(HPDF_Dict, HPDF_Stream stream) {
    return HPDF_Stream_WriteStr(stream, "/Filter /DCTDecode\012");
}

const char* ColourSpace(int components) {
    // Any component count other than 1 or 4, three included, gives DeviceRGB.
    return components == 1 ? "DeviceGray" : components == 4 ? "DeviceCMYK" : "DeviceRGB";
}

HPDF_Image NewImageObject(HPDF_Doc doc, const std::shared_ptr<const TEncodedImage>& image) {
    // Positions are told back as HPDF_INT32, so larger data could not be read.
    if (image->Stream.size() > std::numeric_limits<HPDF_INT32>::max())
        return nullptr;
    HPDF_Dict dict = HPDF_DictStream_New(doc->mmgr, doc->xref);
    if (dict == nullptr)
        return nullptr;
    // The object belongs to the document from here: libharu frees it, and
    // with it the reader and its share of the streams.
    dict->header.obj_class |= HPDF_OSUBCLASS_XOBJECT;
    // The dictionary's own memory stream is freed and replaced by the reader.
    HPDF_Stream_Free(dict->stream);
    dict->stream = nullptr;
    auto source = std::make_unique<SharedStream>();
    source->Image = image;
    HPDF_Stream reader =
        HPDF_CallbackReader_New(doc->mmgr, ReadShared, SeekShared, TellShared, SizeShared, source.get());
    if (reader == nullptr)
        return nullptr;
    // Released only once the reader exists; from here FreeShared deletes it.
    source.release();
    reader->free_fn = FreeShared;
    dict->stream = reader;
    // No filter is set, so libharu writes the bytes as they are.
    dict->filter = HPDF_STREAM_FILTER_NONE;
    dict->write_fn = image->Jpeg ? WriteDctFilter : WriteFlateFilter;
    // HPDF_OK is zero, so any failing call leaves a nonzero sum.
    HPDF_STATUS status = HPDF_Dict_AddName(dict, "Type", "XObject");
    status += HPDF_Dict_AddName(dict, "Subtype", "Image");
    status += HPDF_Dict_AddName(dict, "ColorSpace", ColourSpace(image->Components));
    status += HPDF_Dict_AddNumber(dict, "Width", image->Width);
    status += HPDF_Dict_AddNumber(dict, "Height", image->Height);
    status += HPDF_Dict_AddNumber(dict, "BitsPerComponent", image->Bits);
    if (image->Jpeg && image->Components == 4) {
        // Four-component JPEGs are written inverted, as Adobe's are.
        HPDF_Array decode = HPDF_Array_New(doc->mmgr);
        status += decode ? HPDF_Dict_Add(dict, "Decode", decode) : HPDF_FAILD_TO_ALLOC_MEM;
        for (int i = 0; decode && i < 8; ++i)
            status += HPDF_Array_AddNumber(decode, i % 2 == 0 ? 1 : 0);
    }
    return status == HPDF_OK ? dict : nullptr;
}

} // namespace

HPDF_Image AddEncodedImage(HPDF_Doc doc, std::shared_ptr<const TEncodedImage> image) {
    if (doc == nullptr || image == nullptr)
        return nullptr;
    HPDF_Image object = NewImageObject(doc, image);
    if (object == nullptr)
        return nullptr;
    if (image->SoftMask) {
        // The mask takes the same shared-stream path and becomes the image's SMask entry.
        HPDF_Image mask = NewImageObject(doc, image->SoftMask);
        if (mask == nullptr || HPDF_Dict_Add(object, "SMask", mask) != HPDF_OK)
            return nullptr;
    }
    return object;
}

} // namespace platform::pdf
