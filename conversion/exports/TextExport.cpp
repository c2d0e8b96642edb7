// The text export: one line per detail row whose last listed field is
// present; fields a row lacks keep the value they last had.
#include "conversion/exports/DocumentExports.h"
#include "conversion/exports/ExportFields.h"
#include "core/AtomicFile.h"

namespace conversion {

void ExportTxt(const pageengine::TZorvPaintBox& box, const std::string& fileName, int detailCount,
               const std::string& fields) {
    const std::vector<std::string> list = ExportFieldList(fields);
    std::vector<std::string> values(list.size(), " ");
    std::string output;
    const int rows = ExportedRows(detailCount);
    for (int p = 0; p < box.PagesCount(); ++p) {
        const TPageFields page(box, p);
        for (int u = 0; u < rows; ++u) {
            bool found = false;
            for (std::size_t i = 0; i < list.size(); ++i) {
                if (const auto* layer = page.Find(list[i], u)) {
                    values[i] = layer->Text();
                    found = i + 1 == list.size();
                }
            }
            if (!found)
                continue;
            for (const std::string& value : values)
                output += value;
            output += "\r\n";
        }
    }
    core::WriteFileAtomically(fileName, output);
}

} // namespace conversion
