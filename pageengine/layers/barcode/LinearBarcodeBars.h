#pragma once
// The bars the PDF export draws for its five vector barcode kinds, encoded by
// the barcode painter's own linear encoders: the PDF document takes this as
// its linear barcode encoder.
#include "platform/pdf/PdfDocument.h"

#include <string_view>
#include <vector>

namespace pageengine {

// Empty when the text does not suit the kind: no character of the Code 39
// table (the others are skipped, as painting skips them), an EAN-13 text other than 13 digits with a correct
// check digit, Code 128 characters outside code sets A and B, digits-only kinds with anything but digits, or
// no text at all.
std::vector<platform::pdf::LinearBar> LinearBarcodeBars(std::string_view text,
                                                        platform::pdf::LinearBarcodeKind kind);

} // namespace pageengine
