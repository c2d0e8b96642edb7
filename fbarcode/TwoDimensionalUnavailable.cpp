// Stand-ins for the two-dimensional encoders until they are built: every call
// fails, so the painter reports the type as not available.
#include "core/Exception.h"
#include "fbarcode/BarcodeTypes.h"
#include "fbarcode/TwoDimensional.h"

namespace fbarcode {

namespace {

[[noreturn]] void NotAvailable(const char* symbology) {
    throw core::Exception(std::string(kPainterClassName) + ": " + symbology + " is not available");
}

} // namespace

TModuleMatrix EncodeIecDataMatrix(const std::string&, int) {
    NotAvailable("DataMatrix (IEC 16022)");
}

TModuleMatrix EncodeEcc200DataMatrix(const std::string&) {
    NotAvailable("DataMatrix ECC200");
}

TModuleMatrix EncodePdf417(const std::string&) {
    NotAvailable("PDF417");
}

} // namespace fbarcode
