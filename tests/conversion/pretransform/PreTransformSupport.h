#pragma once
// Spool bodies written as pages, output bodies read back as pages, and rows
// of the operation tables, for the pre-transformation's tests.
#include "conversion/UDmMotore.h"
#include "conversion/templates/TemplateRows.h"

#include <string>
#include <vector>

namespace pretransform_test {

using Lines = std::vector<std::string>;
using Pages = std::vector<Lines>;

// A spool body: each page's last line ends with a form feed.
inline conversion::TBodyLines BodyOf(const Pages& pages) {
    Lines body;
    for (const Lines& page : pages) {
        body.insert(body.end(), page.begin(), page.end());
        body.back() += '\f';
    }
    return conversion::TBodyLines(body.begin(), body.end());
}

// The pages of an output body, cut after every line that ends with a form
// feed. Lines after the last form feed come back as a page whose last line
// is "<no form feed>", so that a missing one shows.
inline Pages PagesOf(const conversion::TBodyLines& body) {
    Pages pages;
    Lines page;
    for (std::string line : body) {
        const bool ends = !line.empty() && line.back() == '\f';
        if (ends)
            line.pop_back();
        if (line.find('\f') != std::string::npos)
            line += "<form feed inside>";
        page.push_back(line);
        if (ends)
            pages.push_back(std::move(page)), page.clear();
    }
    if (!page.empty()) {
        page.push_back("<no form feed>");
        pages.push_back(page);
    }
    return pages;
}

// An input page of rows "p.0" to "p.(rows-1)".
inline Lines NumberedPage(int p, int rows = 10) {
    Lines page;
    for (int i = 0; i < rows; ++i)
        page.push_back(std::to_string(p) + "." + std::to_string(i));
    return page;
}

// Rows first to last of NumberedPage(p).
inline Lines Rows(int p, int first, int last) {
    Lines rows;
    for (int i = first; i <= last; ++i)
        rows.push_back(std::to_string(p) + "." + std::to_string(i));
    return rows;
}

inline Lines Blanks(int n) {
    return Lines(static_cast<std::size_t>(n), " ");
}

// Concatenation of pieces of a page.
inline Lines Cat(std::initializer_list<Lines> pieces) {
    Lines out;
    for (const Lines& piece : pieces)
        out.insert(out.end(), piece.begin(), piece.end());
    return out;
}

inline conversion::TOperationRow Operation(int rowType, std::string control, std::string operation) {
    conversion::TOperationRow row;
    row.RowType = rowType;
    row.ControlType = std::move(control);
    row.Operation = std::move(operation);
    return row;
}

inline conversion::TOpeConditionRow Condition(int rowType, int nrRiga, std::string ifText,
                                              std::string function, int top, int da, int a, std::string op,
                                              std::string value) {
    conversion::TOpeConditionRow row;
    row.RowType = rowType;
    row.NrRiga = nrRiga;
    row.IF = std::move(ifText);
    row.Function = std::move(function);
    row.Top = top;
    row.Da = da;
    row.A = a;
    row.Operator = std::move(op);
    row.Value = std::move(value);
    return row;
}

} // namespace pretransform_test
