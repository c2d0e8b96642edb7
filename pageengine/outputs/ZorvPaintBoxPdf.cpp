// The document's PDF export: one PDF page per document page, sized in points
// from page units, every visible printable layer writing itself, fonts shared
// through the export's font cache, passwords applied on saving.
#include "core/Text.h"
#include "pageengine/FailureText.h"
#include "pageengine/ZorvPaintBox.h"
#include "pageengine/layers/LayerOutput.h"
#include "pageengine/outputs/PageOutput.h"
#include "platform/pdf/FontLocator.h"

#include "core/ListError.h"

#include <algorithm>
#include <cstdlib>
#include <exception>
#include <limits>
#include <optional>

namespace pageengine {
namespace {

using platform::pdf::StandardFont;

// Written as the Creator entry of every document RenderPDF prepares, beside the author, title and
// subject taken from the box.
constexpr const char* kCreator = "Orvex Reports (https://www.orvex.it)";

// The standard font a name stands for, by the family it contains.
std::optional<StandardFont> StandardFontFor(const std::string& fontName, bool bold, bool italic) {
    // The name is upper-cased before the searches, so "times new roman" matches as "Times New
    // Roman" does; Times is tried before Helvetica and Courier, so a name holding two families
    // takes the first found.
    const auto upper = core::UpperCase(fontName);
    // Chooses among a family's four faces, e.g. Helvetica with bold and italic both set gives
    // HelveticaBoldOblique.
    const auto pick = [&](StandardFont regular, StandardFont b, StandardFont i, StandardFont bi) {
        return bold && italic ? bi : bold ? b : italic ? i : regular;
    };
    if (upper.find("TIMES") != std::string::npos)
        return pick(StandardFont::TimesRoman, StandardFont::TimesBold, StandardFont::TimesItalic,
                    StandardFont::TimesBoldItalic);
    if (upper.find("HELVETICA") != std::string::npos)
        return pick(StandardFont::Helvetica, StandardFont::HelveticaBold, StandardFont::HelveticaOblique,
                    StandardFont::HelveticaBoldOblique);
    if (upper.find("COURIER") != std::string::npos)
        return pick(StandardFont::Courier, StandardFont::CourierBold, StandardFont::CourierOblique,
                    StandardFont::CourierBoldOblique);
    // Any other name is no standard font, and GetPDFFont then adds it as a TrueType font.
    return std::nullopt;
}

// Compares by core::SameText; it decides which fonts are embedded and keeps AddEmbeddedFont from
// listing a name twice.
bool Contains(const std::vector<std::string>& list, const std::string& value) {
    return std::any_of(list.begin(), list.end(),
                       [&](const std::string& item) { return core::SameText(item, value); });
}

} // namespace

// The Release guard drops PdfDocument on every way out, a failure thrown by RenderPDF included, so
// GetPDFFont refuses to work once the export is over; only a failure while saving is caught here.
void TZorvPaintBox::PDF(int fromPage, int toPage, const std::string& fileName) {
    PdfDocument = platform::pdf::CreatePdfDocument();
    struct Release {
        TZorvPaintBox& box;
        ~Release() { box.PdfDocument.reset(); }
    } release{*this};
    DoProgressStart(ProgressSpan(fromPage, toPage));
    RenderPDF(fromPage, toPage);
    try {
        PdfDocument->SaveToFile(fileName);
    } catch (const std::exception& failure) {
        DoError("0010 " + FailureText(failure));
    }
    DoProgressEnd();
}

void TZorvPaintBox::RenderPDF(int fromPage, int toPage) {
    auto& pdf = *PdfDocument;
    pdf.SetInformation(platform::pdf::InfoEntry::Author, PdfAuthor);
    pdf.SetInformation(platform::pdf::InfoEntry::Title, PdfTitle);
    pdf.SetInformation(platform::pdf::InfoEntry::Subject, PdfSubject);
    pdf.SetInformation(platform::pdf::InfoEntry::Creator, kCreator);
    pdf.SetOrigin(platform::pdf::Origin::TopLeft);
    pdf.SetMeasurementUnits(platform::pdf::Units::Points);
    // Font ids and image ids belong to one PDF document, so the cache, the memo of the last answer
    // and every resource's image id are cleared before this document gets any.
    PdfFontCache.clear();
    lastPdfFont_ = {};
    for (const auto& resource : Resources)
        resource->PdfImageId = 0;

    // Indices outside the document are reported once for each side, so a
    // wild range can neither flood the report nor run for ever.
    if (fromPage <= toPage && fromPage < 0)
        DoError("0010 " + core::ListError(fromPage).Message());
    // With 10 pages, fromPage -3 and toPage 50 report -3 first, write pages 0 to 9, then report
    // index 10.
    const int first = std::max(fromPage, 0);
    const int last = std::min(toPage, Pages.Count() - 1);
    // The first page is drawn without calling NewPage; each later one calls it first.
    bool pdfPageUsed = false;
    for (int p = first; p <= last; ++p) {
        // Every document page gets a PDF page of its own, also after a page
        // that failed.
        if (pdfPageUsed)
            pdf.NewPage();
        pdfPageUsed = true;
        try {
            DoProgressEvent();
            auto& page = Pages.Items(p);
            // The measurement units were set to points above, so one page unit becomes one point.
            pdf.SetPageSize(page.PageWidth(), page.PageHeight());
            for (const auto& layer : page)
                if (ReachesOutput(*layer))
                    layer->PDF();
        } catch (const std::exception& failure) {
            DoError("0010 " + FailureText(failure));
        }
    }
    if (fromPage <= toPage && toPage >= Pages.Count())
        DoError("0010 " + core::ListError(std::max(fromPage, Pages.Count())).Message());

    // Either password alone turns encryption on; a blank one is handed over as an empty string.
    const bool owner = !core::IsBlank(PdfOwnerPassword);
    const bool user = !core::IsBlank(PdfUserPassword);
    if (owner || user) {
        platform::pdf::Permissions allowed;
        // Printing, copying, copying for accessibility and high-quality printing are allowed;
        // nothing else is set here.
        allowed.Print = allowed.Copy = allowed.CopyForAccessibility = allowed.HighQualityPrint = true;
        pdf.Encrypt(owner ? PdfOwnerPassword : std::string(), user ? PdfUserPassword : std::string(),
                    platform::pdf::EncodePermissions(allowed));
    }
}

// Gives the PDF font id for a name and style, adding the font at its first use within the export;
// throws when no export is running.
int TZorvPaintBox::GetPDFFont(const std::string& fontName, bool bold, bool italic) {
    if (!PdfDocument)
        throw core::Exception("No PDF export in progress");
    auto& last = lastPdfFont_;
    // The memo holds only while the cache keeps the size it had when the memo was written;
    // RenderPDF clears it to size zero, so a cleared memo is never used.
    if (last.CacheSize != 0 && last.CacheSize == PdfFontCache.size() && last.Bold == bold &&
        last.Italic == italic && last.Name == fontName)
        return last.Id;
    const auto answer = [&](int id) {
        // The size is taken after any push, so a stored memo has a size of at least 1.
        last = {fontName, bold, italic, PdfFontCache.size(), id};
        return id;
    };
    const auto key = platform::pdf::MakeFontKey(fontName, bold, italic);
    for (const auto& entry : PdfFontCache) {
        // Entries read key=id and the last '=' splits them, so a key holding '=' still compares
        // whole: key K with id 7 makes "K=7" and atoi reads 7.
        const auto equals = entry.rfind('=');
        if (equals != std::string::npos && core::SameText(std::string_view(entry).substr(0, equals), key))
            return answer(std::atoi(entry.c_str() + equals + 1));
    }
    int id = 0;
    // A standard family wins over the embedding list; only other fonts whose key is listed in
    // FontsToEmbed are embedded.
    if (const auto standard = StandardFontFor(fontName, bold, italic)) {
        id = PdfDocument->AddStandardFont(*standard);
    } else if (Contains(FontsToEmbed, key)) {
        PdfDocument->CompressEmbeddedFonts(true);
        id = PdfDocument->AddTrueTypeFont(key, true);
        // A zero id from the embedding call is reported and the font is added again without
        // embedding; that id is kept even if it is also zero.
        if (id == 0) {
            DoError("La Font " + key + " non \xE8 provvista di licenza per essere incorporata nel PDF.");
            id = PdfDocument->AddTrueTypeFont(key, false);
        }
    } else {
        id = PdfDocument->AddTrueTypeFont(key, false);
    }
    // Cached under its key, so a later request with the same name and style finds the id without
    // adding the font again.
    PdfFontCache.push_back(key + "=" + std::to_string(id));
    return answer(id);
}

// GetPDFFont embeds a font only when its key matches a listed name; a name already listed is not
// added again.
void TZorvPaintBox::AddEmbeddedFont(const std::string& fontName) {
    if (!Contains(FontsToEmbed, fontName))
        FontsToEmbed.push_back(fontName);
}

} // namespace pageengine
