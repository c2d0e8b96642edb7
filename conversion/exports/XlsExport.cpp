// The two spreadsheet exports: chosen fields per detail row, or every text
// layer of every page.
#include "conversion/exports/DocumentExports.h"
#include "conversion/exports/ExportFields.h"
#include "conversion/exports/XlsStream.h"
#include "core/AtomicFile.h"
#include "core/Exception.h"
#include "core/Text.h"
#include "pageengine/layers/text/ZorvGraphicText.h"

namespace conversion {
namespace {

// Ends the stream and writes it; a sheet that ran out of rows or columns is
// written as far as it goes and then reported.
void Finish(std::string& stream, const std::string& fileName, bool full) {
    XlsEndOfFile(stream);
    core::WriteFileAtomically(fileName, stream);
    // The file is already written by now, so the caller gets the exception with the partial sheet
    // in place.
    if (full)
        throw core::Exception("Foglio pieno: righe oltre la " + std::to_string(kXlsMaxRow) +
                              " o colonne oltre la " + std::to_string(kXlsMaxColumn) + " non esportate");
}

// Characters 2 to 4 of a detail layer's name ("@004@Price" gives "004"),
// "000" for any other name.
std::string DetailRowKey(const std::string& name) {
    // "@12@X" has its second '@' at index 3, not 4, so it gives "000".
    if (name.size() >= 5 && name[0] == '@' && name[4] == '@')
        return name.substr(1, 3);
    return "000";
}

} // namespace

void ExportXlsFields(const pageengine::TZorvPaintBox& box, const std::string& fileName, int detailCount,
                     const std::string& fields) {
    const std::vector<std::string> list = ExportFieldList(fields);
    std::string stream;
    XlsBeginOfFile(stream);
    // A list longer than 65536 fields keeps 65536 columns and marks the sheet full at once. The
    // page loop then never runs, and only the header row is written.
    const int columns = static_cast<int>(std::min<std::size_t>(list.size(), kXlsMaxColumn + 1));
    bool full = columns < static_cast<int>(list.size());
    for (int i = 0; i < columns; ++i)
        XlsWriteLabel(stream, i, 0, list[static_cast<std::size_t>(i)]);

    int row = 0;
    std::vector<std::string> values(list.size());
    const int rows = ExportedRows(detailCount);
    for (int p = 0; p < box.PagesCount() && !full; ++p) {
        const TPageFields page(box, p);
        for (int u = 0; u < rows; ++u) {
            bool complete = true;
            // This stops at the first missing field, and such a row is skipped whole. Every row
            // that is written has refreshed all of its values here, so nothing carries over from
            // earlier rows.
            for (std::size_t i = 0; i < list.size() && complete; ++i) {
                const auto* layer = page.Find(list[i], u);
                complete = layer != nullptr;
                if (complete)
                    values[i] = core::Trim(layer->Text());
            }
            if (!complete)
                continue;
            // Row 0 holds the names, so the data take rows 1 to kXlsMaxRow. One more complete row
            // marks the sheet full, which ends this page and the outer loop.
            if (row == kXlsMaxRow) {
                full = true;
                break;
            }
            ++row;
            for (int i = 0; i < columns; ++i)
                XlsWriteLabel(stream, i, row, values[static_cast<std::size_t>(i)]);
        }
    }
    Finish(stream, fileName, full);
}

void ExportXlsRaw(const pageengine::TZorvPaintBox& box, const std::string& fileName, int,
                  const std::string&) {
    std::string stream;
    XlsBeginOfFile(stream);
    int row = 0;
    bool full = false;
    for (int p = 0; p < box.PagesCount() && !full; ++p) {
        std::string key = "000";
        // Each page opens with a row holding its number and 0. Its texts start at column 2,
        // because column is raised before each label.
        XlsWriteNumber(stream, 0, row, p + 1);
        XlsWriteNumber(stream, 1, row, 0);
        int column = 1;
        for (const auto& layer : box.Page(p)) {
            const auto* text = dynamic_cast<const pageengine::TZorvGraphicText*>(layer.get());
            if (text == nullptr)
                continue;
            const std::string k = DetailRowKey(text->Name);
            // Layers are taken in page order, so a key that comes back after another, such as 000,
            // 004 and then 000, starts a new row each time.
            if (k != key) {
                if (row == kXlsMaxRow) {
                    full = true;
                    break;
                }
                key = k;
                ++row;
                XlsWriteNumber(stream, 0, row, p + 1);
                XlsWriteNumber(stream, 1, row, text->ExportNumber);
                column = 1;
            }
            // At the last column the sheet is marked full, but the layer loop goes on, so a layer
            // of another key can still start a row.
            if (column == kXlsMaxColumn) {
                full = true;
                continue;
            }
            ++column;
            XlsWriteLabel(stream, column, row, core::Trim(text->Text()));
        }
        // A page that ended on the last row leaves no room for the next page's first row.
        if (!full && row == kXlsMaxRow && p + 1 < box.PagesCount())
            full = true;
        // The next page always starts on a fresh row.
        ++row;
    }
    Finish(stream, fileName, full);
}

} // namespace conversion
