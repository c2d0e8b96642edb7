// Direct print of a spool file that no template recognises: every line of
// every page becomes a line of small fixed-pitch text on a page sized for the
// spool's line width, printed through the printer session of the spool's
// user.
#include "conversion/ServiceHost.h"
#include "conversion/UDmMotore.h"
#include "core/NameValueList.h"
#include "pageengine/layers/text/ZorvGraphicText.h"
#include "platform/printer/Printer.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <limits>

namespace conversion {

namespace {

// Space kept above and below the text rows, and on both sides of each row layer.
constexpr int margin = 40;

struct TPlainPage {
    int Dilatation;
    int Width;
    int Height;
    platform::printer::TPrinterOrientation Orientation;
};

// Up to 132 characters a line: portrait, 991 by 1404, dilatation 25. Wider lines: landscape, 1460
// by 1031, dilatation 30.
TPlainPage PlainPageFor(int charactersPerLine) {
    if (charactersPerLine <= 132)
        return {25, 991, 1404, platform::printer::TPrinterOrientation::poPortrait};
    return {30, 1460, 1031, platform::printer::TPrinterOrientation::poLandscape};
}

// Up to 60 lines a page take 60 rows; longer pages the next ten above their
// tens.
int PlainRows(int linesPerPage) {
    // For example, 61 lines give 70 rows and 70 lines give 80. The cap one below the int maximum
    // keeps SB - ST + 1 and rows + 1 from overflowing.
    if (linesPerPage <= 60)
        return 60;
    const long long rows = static_cast<long long>(linesPerPage) / 10 * 10 + 10;
    return static_cast<int>(std::min<long long>(rows, std::numeric_limits<int>::max() - 1));
}

// Row 7 gives "@007@Fld"; rows from 1000 up get four or more digits.
std::string RowLayerName(int row) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "%03d", row);
    return "@" + std::string(digits) + "@Fld";
}

} // namespace

// The user's own session is tried first, then the session of the user's group, then the one listed
// under "AZIENDA". Without a service host the result is empty.
std::string TDMMotore::SessionOfUser(const std::string& user) const {
    const TServiceHost* service = TServiceHost::Instance();
    if (service == nullptr)
        return {};
    std::string session = core::Values(service->Sessions, user);
    if (session.empty())
        session = core::Values(service->Sessions, GroupOfUser(user));
    if (session.empty())
        session = core::Values(service->Sessions, "AZIENDA");
    return session;
}

void TDMMotore::DirectPrint(pageengine::TZorvPaintBox& box) {
    try {
        ResetTemplateState();
        const std::string session = SessionOfUser(Utente);
        // Without a valid session nothing is extracted or printed; the failure is logged with the
        // session name.
        if (!LoadPrinterSession(SessionPath(session))) {
            Log(0, "SD2. Sessione Stampante non Valida (" + session + ")");
            return;
        }

        const int rows = PlainRows(RighePerPagina);
        const TPlainPage format = PlainPageFor(CaratteriPerRiga);
        box.SetPageDilatation(format.Dilatation);
        box.SetDefaultPageDimension(format.Width, format.Height);
        box.SetPageDimension(0, format.Width, format.Height);
        platform::printer::Printer().SetOrientation(format.Orientation);

        // The template area becomes the page less the top and bottom margins. The spool area
        // covers the whole line width and every row, so all lines map onto the page.
        T = margin;
        L = 0;
        R = format.Width;
        B = format.Height - margin;
        ST = 0;
        SL = 0;
        SR = CaratteriPerRiga;
        SB = rows;
        // Rows SB - ST + 1 share the height: in portrait with 60 rows, (1364 - 40) / 61 is about
        // 21.7 per row.
        const float pitch = static_cast<float>(B - T) / static_cast<float>(SB - ST + 1);

        platform::canvas::TFont font;
        font.SetName("Courier New");
        font.SetSize(8);
        font.SetColor(platform::canvas::clBlack);
        font.SetStyle({});
        // Computed in long long, so a negative width gives 0 and the largest int does not
        // overflow.
        const auto lineLength = static_cast<std::size_t>(std::max(0LL, CaratteriPerRiga + 1LL));

        ChangeMemory.clear();
        bool first = true;
        bool anyPage = false;
        core::TStringList pageLines;
        bool lastPage = false;
        while (NextPage(pageLines, rows, lastPage)) {
            anyPage = true;
            DebugLog("Inizio Estrazione Pagina " + std::to_string(box.PageIndex()));
            if (!first)
                box.AddPage();
            first = false;
            // At most rows + 1 lines are drawn, the same count the pitch was divided by, so the
            // last row still fits above the bottom margin.
            const int lastRow =
                static_cast<int>(std::min<std::size_t>(pageLines.size(), static_cast<std::size_t>(rows) + 1));
            for (int u = 0; u < lastRow; ++u) {
                const double top = margin + u * static_cast<double>(pitch);
                // Each row's layer spans from the left margin to the page width less the margin;
                // top and bottom are both the row's y.
                CreateTextLayer(
                    box, RowLayerName(u), pageLines[static_cast<std::size_t>(u)].substr(0, lineLength),
                    {static_cast<double>(margin), top, static_cast<double>(format.Width - margin), top},
                    {0, 0, CaratteriPerRiga, 0}, font, 0, 0, true, false, false, 0, 0);
            }
            DebugLog("Fine Estrazione Pagina " + std::to_string(box.PageIndex()));
        }

        // Printing happens only for the main engine and only when at least one page was extracted;
        // a print error is logged and does not reach the outer handler.
        if (IsMain && anyPage) {
            try {
                box.PrintTille(DatiUtente);
            } catch (const std::exception& error) {
                Log(0, error.what());
            }
        }
        DebugLog("Fine Stampa.");
    } catch (const std::exception& error) {
        Log(0, std::string("SD2. ") + error.what());
    }
}

} // namespace conversion
