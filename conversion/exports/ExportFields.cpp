/*
 * Builds an index of one page's text layers by name once, then serves every field look-up for
 * every detail row from it. The plain name is tried first and the row-prefixed name second.
 * ExportedRows bounds the rows each export visits per page.
 */
#include "conversion/exports/ExportFields.h"

#include "core/CommaText.h"
#include "pageengine/layers/text/ZorvGraphicText.h"

#include <algorithm>
#include <cstdio>

namespace conversion {

TPageFields::TPageFields(const pageengine::TZorvPaintBox& box, int pageIndex) {
    for (const auto& layer : box.Page(pageIndex))
        if (const auto* text = dynamic_cast<const pageengine::TZorvGraphicText*>(layer.get()))
            byName_[text->Name] = text;
}

const pageengine::TZorvGraphicText* TPageFields::Find(const std::string& field, int u) const {
    if (const auto own = byName_.find(field); own != byName_.end())
        return own->second;
    char row[16];
    // Row 4 gives "@004@"; rows from 1000 upward take more digits, such as "@1000@".
    std::snprintf(row, sizeof row, "@%03d@", u);
    const auto detail = byName_.find(row + field);
    return detail != byName_.end() ? detail->second : nullptr;
}

std::vector<std::string> ExportFieldList(const std::string& fields) {
    return core::SplitCommaText(fields);
}

int ExportedRows(int detailCount) {
    if (detailCount < 0)
        return 0;
    // The count is inclusive: detailCount 3 gives 4 rows (0 to 3), and any count above
    // kMaxDetailRow gives 65536.
    return std::min(detailCount, kMaxDetailRow) + 1;
}

} // namespace conversion
