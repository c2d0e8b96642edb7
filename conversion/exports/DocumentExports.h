#pragma once
// The text and spreadsheet exports of a composed document, built from the
// texts of its text layers. fileName is a native path; an existing file is
// replaced, and a file is written whole or not at all. A failure raises
// core::Exception.
#include "pageengine/ZorvPaintBox.h"

#include <string>

namespace conversion {

// One line per detail row that completes the field list, the values joined
// without separator, each line ended by CR LF.
void ExportTxt(const pageengine::TZorvPaintBox& box, const std::string& fileName, int detailCount,
               const std::string& fields);

// Row 0 the field names, then one row per complete detail row. Rows past
// the sheet's last are not written, and the export then fails after writing
// the file.
void ExportXlsFields(const pageengine::TZorvPaintBox& box, const std::string& fileName, int detailCount,
                     const std::string& fields);

// Every text layer: per page a row with the page number, 0 and the page's
// texts, and a row with the page number and the row type at every change of
// detail row.
void ExportXlsRaw(const pageengine::TZorvPaintBox& box, const std::string& fileName, int detailCount,
                  const std::string& fields);

} // namespace conversion
