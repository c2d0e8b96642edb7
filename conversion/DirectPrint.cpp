// Direct print of an unrecognised spool file as plain text. Until the
// printing side exists the request is only logged by the driver and the file
// is filed as printed.
#include "conversion/UDmMotore.h"

namespace conversion {

void TDMMotore::DirectPrint(pageengine::TZorvPaintBox& box) {
    (void)box;
}

} // namespace conversion
