// The page loop: pages are taken from the body one by one; each either starts
// a new document (a break delivers the one before) or is added to the
// current one, and receives the template's page and detail elements.
#include "conversion/UDmMotore.h"

#include <algorithm>
#include <exception>

namespace conversion {

void TDMMotore::ComposePages(pageengine::TZorvPaintBox& box, int rp, TComposedElements& pageElements,
                             TComposedElements& detailElements) {
    const TScriptHost host = ScriptHostOf(*this, &ScriptCache);
    core::TStringList page;
    bool lastPage = false;
    bool firstPage = true;
    FirstPageLines.clear();
    DocumentLines.clear();

    while (NextPage(page, rp, lastPage)) {
        DebugLog("Inizio Estrazione Pagina " + std::to_string(box.PageIndex()));
        if (firstPage) {
            firstPage = false;
            FirstPageLines = page;
            CheckBreak(page);
        } else if (CheckBreak(page)) {
            DeliverDocument(box);
            FirstPageLines = page;
            DocumentLines.clear();
        } else {
            box.AddPage();
        }

        if (IsMain) {
            DocumentLines.insert(DocumentLines.end(), page.begin(), page.end());
            if (!DocumentLines.empty())
                DocumentLines.back() += '\f';
        }

        for (TComposedElement& element : pageElements)
            PlaceMasterElement(box, page, element);

        // Rows beyond the page's lines have no layers and no script, so the
        // loop ends at the page's last line whatever the template says.
        const long long lastRow = std::min<long long>(SB, static_cast<long long>(page.size()) - 1);
        for (long long row = std::max(ST, 0); row <= lastRow; ++row) {
            const int u = static_cast<int>(row - ST);
            const std::string& line = page[static_cast<std::size_t>(row)];
            const int rowType = DetectRowType(line);
            const double y = T + u * static_cast<double>(RowPitch);
            for (TComposedElement& element : detailElements)
                PlaceDetailElement(box, line, rowType, y, u, element);
            RunDetailScript(host, &box, box.PageIndex(), line, rowType, u, Scripts[ScriptEventDetail]);
        }

        RunPageScript(host, &box, box.PageIndex(), Scripts[ScriptEventPage]);
        DebugLog("Fine Estrazione Pagina " + std::to_string(box.PageIndex()));
    }

    if (IsMain && !firstPage)
        DeliverDocument(box);
}

void TDMMotore::DeliverDocument(pageengine::TZorvPaintBox& box) {
    RunDocumentScript(ScriptHostOf(*this, &ScriptCache), &box, Scripts[ScriptEventDocument]);
    try {
        OutputDocument(box, FirstPageLines, DocumentLines, Scripts[ScriptEventOperation], DetailCount());
    } catch (const std::exception& error) {
        Log(0, error.what());
        // The next page must not be drawn onto an undelivered document.
        box.Clear(false);
    }
}

} // namespace conversion
