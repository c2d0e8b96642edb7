#pragma once
// The named fields the text and spreadsheet exports pick from a document:
// on each page the text layer named like the field, else the one of the
// detail row ("@", the row in three digits, "@" and the name).
#include "pageengine/ZorvPaintBox.h"
#include "pageengine/layers/text/ZorvGraphicText.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace conversion {

// The text layers of one page by name (the last of a name wins, as a look-up
// by name finds it).
class TPageFields {
public:
    TPageFields(const pageengine::TZorvPaintBox& box, int pageIndex);
    // The field's layer for detail row u; null when the page has neither.
    const pageengine::TZorvGraphicText* Find(const std::string& field, int u) const;

private:
    std::unordered_map<std::string, const pageengine::TZorvGraphicText*> byName_;
};

// The export's field list: StreamName read as comma text.
std::vector<std::string> ExportFieldList(const std::string& fields);

// The detail rows an export visits on every page: 0 to detailCount, so row
// 0 alone when the template has a single detail row, and none at all when
// its detail area is not a proper one (a negative count). A page holds far
// fewer rows than kMaxDetailRow, so a wild detail area cannot make an export
// run for ever.
constexpr int kMaxDetailRow = 65535;
int ExportedRows(int detailCount);

} // namespace conversion
