#pragma once
// An image object of a libharu document written from streams compressed
// beforehand (PdfImageStream.h): the object reads its stream from the shared
// streams when the document is saved, without copying or compressing them
// again, and keeps them alive while the document lives.
#include "platform/pdf/PdfImageStream.h"

#include <hpdf.h>

namespace platform::pdf {

// The image, with its soft mask where it has one; null when libharu refuses
// (its error is then set on the document).
HPDF_Image AddEncodedImage(HPDF_Doc doc, std::shared_ptr<const TEncodedImage> image);

} // namespace platform::pdf
