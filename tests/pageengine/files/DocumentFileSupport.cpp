/*
 * Support for the document-file tests. ScratchFolder gives a temporary directory that is removed
 * with its contents. FillSample builds a document with two pictures and three pages, each page
 * holding a layer of each of five kinds, with awkward values. Describe turns a document into text,
 * so two documents compare by one string equality. ReadBytes and WriteBytes move raw file bytes
 * for tests that cut or patch files, ReportLog collects OnErrorEvent messages, and
 * DropRichTextLayers strips rich text layers from every page.
 */
#include "DocumentFileSupport.h"

#include "fbarcode/BarcodeTypes.h"
#include "pageengine/layers/barcode/ZorvBarcode.h"
#include "pageengine/layers/richtext/ZorvRichText.h"
#include "pageengine/layers/shape/ZorvShape.h"
#include "pageengine/layers/text/ZorvGraphicText.h"
#include "platform/picture/JpegImage.h"
#include "platform/picture/PictureData.h"

#include <fstream>
#include <iterator>
#include <sstream>
#include <stdlib.h>

namespace pageengine::testing {

namespace pc = platform::canvas;
namespace pp = platform::picture;

// mkdtemp replaces the XXXXXX in place with a unique name and creates the directory, so the
// pattern must be a writable array, not a literal.
ScratchFolder::ScratchFolder() {
    char pattern[] = "/tmp/docfilesXXXXXX";
    path_ = ::mkdtemp(pattern);
}

// The error_code overload keeps a failed removal from throwing out of the destructor.
ScratchFolder::~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

namespace {

// Each pixel gets its own colour, so any change to a stored picture alters Describe's hash. For
// example, pixel (2, 1) is RGB(80, 60, 60).
pc::TBitmap SampleBitmap(int width, int height) {
    pc::TBitmap bitmap(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            bitmap.SetPixel(x, y, pc::RGB(x * 40 % 256, y * 60 % 256, (x + y) * 20 % 256));
    return bitmap;
}

// Sets angle, dilatation, alignment, brush and pen so the round trip compares each of them. With
// ownFont set, the layer also gets its own font name, charset, colour, style and size.
void AddText(TZorvPaintBox& document, int page, const std::string& name, const std::string& text,
             TLocation location, bool ownFont) {
    auto& layer = NewLayer<TZorvGraphicText>(document, page);
    layer.Name = name;
    layer.SetText(text);
    if (ownFont) {
        // A font change refits the layer's height, so the font comes first.
        pc::TFont font;
        font.SetName("Courier New");
        font.SetCharset(0);
        font.SetColor(0x0000ff);
        font.SetStyle(pc::fsBold | pc::fsUnderline);
        font.SetSize(14);
        layer.SetFont(font);
    }
    layer.SetLocation(location);
    layer.Angle = 12.5f;
    layer.SetDilatation(-3);
    layer.Alignment = TZorvGraphicText::taCenter;
    layer.Brush().SetColor(0x123456);
    layer.Brush().SetStyle(pc::TBrushStyle::bsDiagCross);
    layer.Pen().SetColor(0xabcdef);
    layer.Pen().SetStyle(pc::TPenStyle::psDashDot);
    layer.Pen().SetMode(pc::TPenMode::pmXor);
    layer.Pen().SetWidth(3);
}

// The name follows the figure number, so figure 16 gives "Forma16". The curve sizes, brush and pen
// are set so Describe compares them.
void AddShape(TZorvPaintBox& document, int page, std::uint8_t figure, TLocation location) {
    auto& layer = NewLayer<TZorvShape>(document, page);
    layer.Name = "Forma" + std::to_string(figure);
    layer.SetLocation(location);
    layer.SetShapeType(figure);
    layer.CurveWidth = 7;
    layer.CurveHeight = 21;
    layer.Brush().SetColor(0xc0c0c0);
    layer.Brush().SetStyle(pc::TBrushStyle::bsCross);
    layer.Pen().SetWidth(4);
    layer.Pen().SetStyle(pc::TPenStyle::psDash);
}

// resource is an index into the document's picture list, which FillSample fills before adding any
// layer.
void AddSharedImage(TZorvPaintBox& document, int page, const std::string& name, int resource,
                    TLocation location) {
    auto& layer = NewLayer<TZorvImage>(document, page);
    layer.Name = name;
    layer.ResourceIndex = resource;
    layer.SetLocation(location);
}

// One image points at picture 1, the JPEG FillSample adds. The other owns a 7 by 4 bitmap with its
// file extension set, and its location spans exactly 7 by 4.
void AddImages(TZorvPaintBox& document, int page) {
    auto& shared = NewLayer<TZorvImage>(document, page);
    shared.Name = "Logo";
    shared.ResourceIndex = 1;
    shared.SetLocation({30, 40, 130, 90});
    auto& own = NewLayer<TZorvImage>(document, page);
    own.Name = "Firma";
    auto picture = std::make_unique<pp::TPicture>();
    picture->SetGraphic(std::make_unique<pc::TBitmap>(SampleBitmap(7, 4)));
    own.SetOwnPicture(std::move(picture));
    own.FileExt = ".BMP";
    own.SetLocation({200, 300, 207, 304});
}

// DrawBarcode is called last, after the text, type and other fields are set.
void AddBarcode(TZorvPaintBox& document, int page, const std::string& text = "4006381333931",
                std::uint8_t barType = fbarcode::bcCodeEAN13) {
    auto& layer = NewLayer<TZorvBarcode>(document, page);
    layer.Name = "@003@Barcode";
    layer.Text = text;
    layer.BarType = barType;
    layer.ShowText = true;
    layer.Reserved = 5;
    layer.Angle = 90;
    layer.SetLocation({50, 500, 250, 560});
    layer.DrawBarcode();
}

// The location comes first: the content then sets the height.
void AddRichText(TZorvPaintBox& document, int page, const std::string& name, const std::string& rtf,
                 TLocation location) {
    auto& layer = NewLayer<TZorvRichText>(document, page);
    layer.Name = name;
    layer.SetLocation(location);
    layer.LoadRTF(rtf);
}

// Two paragraphs using a font table, a colour table, bold, italic, centring, size changes and an
// escaped byte.
const char* const formattedRtf =
    "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}{\\f1 Courier New;}}"
    "{\\colortbl;\\red200\\green0\\blue0;}"
    "\\f0\\fs24 Totale \\b\\cf1 123,45\\b0\\cf0\\par"
    "\\qc\\f1\\fs18\\i seconda riga \\'e8 lunga abbastanza da andare a capo\\i0\\par}";

} // namespace

// The bitmap becomes resource 0 and the JPEG resource 1; the image layers below refer to these
// indices.
void FillSample(TZorvPaintBox& document) {
    pp::TPicture bitmap;
    bitmap.SetGraphic(std::make_unique<pc::TBitmap>(SampleBitmap(5, 3)));
    document.AddResourceFromPicture(bitmap);
    pp::TPicture jpeg;
    jpeg.SetGraphic(pp::TJPEGImage::FromBitmap(SampleBitmap(16, 8), 80));
    document.AddResourceFromPicture(jpeg);

    // Page 0 is 800 by 1100 and page 1 is 1100 by 800. Page 2 keeps whatever size AddPage gives
    // it.
    document.SetPageDimension(0, 800, 1100);
    // The title text holds bytes above 0x7F, which the round trip must keep unchanged.
    AddText(document, 0, "Titolo", "Fattura n. 12 \xe0 \x80", {10, 20.5, 110, 41.5}, true);
    AddRichText(document, 0, "Note", formattedRtf, {20, 600, 220.5, 0});
    // Edge values: an empty text, a top of 1e-6 and a fractional left. Further down come a shape
    // with fractional coordinates, a negative left, a 300-character text, and a rich text with an
    // empty name and content.
    AddText(document, 0, "@001@Campo", "", {0.25, 1e-6, 300, 310}, false);
    AddShape(document, 0, 16, {5, 6, 305, 406});
    AddBarcode(document, 0);
    AddSharedImage(document, 0, "Marchio", 0, {700, 10, 760, 40});
    document.AddPage();
    document.SetPageDimension(1, 1100, 800);
    AddImages(document, 1);
    AddRichText(document, 1, "Semplice", "riga senza formato", {400, 50, 600, 0});
    AddShape(document, 1, 23, {1.5, 2.5, 3.5, 4.5});
    AddText(document, 1, "Piede", "Pagina 2", {10, 700, 200, 720}, false);
    AddBarcode(document, 1, "12345", fbarcode::bcCode39);
    document.AddPage();
    AddText(document, 2, "Ultima", std::string(300, 'x'), {-5, 7, 20, 30}, false);
    AddRichText(document, 2, "", "", {0, 0, 50, 0});
    AddShape(document, 2, 0, {100, 100, 200, 150});
    AddSharedImage(document, 2, "Logo2", 1, {300, 300, 340, 320});
    AddBarcode(document, 2, "CODICE-2", fbarcode::bcCode128B);
}

// Prints one line of document-level values, then one line per picture with its serialized size and
// hash. Each page then gets a size line and one line per layer. Precision 17 prints every double
// with all its digits, so any change in a coordinate alters the string.
std::string Describe(const TZorvPaintBox& document) {
    std::ostringstream out;
    out.precision(17);
    out << "pages " << document.PagesCount() << " dilatation " << document.PageDilatation() << "\n";
    for (int i = 0; i < document.ResourceCount(); ++i) {
        const std::string data = pp::WritePictureData(*document.Resource(i));
        out << "picture " << i << " " << data.size() << " " << std::hash<std::string>()(data) << "\n";
    }
    for (int p = 0; p < document.PagesCount(); ++p) {
        const TLayerList& page = document.Page(p);
        out << "page " << p << " " << page.PageWidth() << "x" << page.PageHeight() << "\n";
        // Each dynamic_cast that matches appends that kind's own fields after the common ones.
        for (const auto& item : page) {
            TCustomZorvGraphic& layer = *item;
            const TLocation& l = layer.Location;
            out << "  '" << layer.Name << "' at " << l.Left << "," << l.Top << "," << l.Right << ","
                << l.Bottom << " angle " << layer.Angle << " visible " << layer.Visible << " print "
                << layer.Print;
            const pc::TBrush& brush = layer.Brush();
            const pc::TPen& pen = layer.Pen();
            const pc::TFont& font = layer.Font();
            out << " brush " << brush.Color() << "/" << int(brush.Style()) << " pen " << pen.Color() << "/"
                << int(pen.Style()) << "/" << int(pen.Mode()) << "/" << pen.Width() << " font " << font.Name()
                << "/" << int(font.Charset()) << "/" << font.Color() << "/" << font.Height() << "/"
                << font.Style();
            if (auto* text = dynamic_cast<TZorvGraphicText*>(&layer))
                out << " text '" << text->StoredText() << "' dilatation " << text->Dilatation()
                    << " alignment " << int(text->Alignment);
            if (auto* shape = dynamic_cast<TZorvShape*>(&layer))
                out << " shape " << int(shape->ShapeType()) << " curve " << shape->CurveWidth << "x"
                    << shape->CurveHeight;
            if (auto* image = dynamic_cast<TZorvImage*>(&layer)) {
                out << " resource " << image->ResourceIndex << " ext '" << image->FileExt << "'";
                const pp::TPicture* own = image->OwnPicture();
                // The own picture's encoded file data is hashed, so a changed pixel shows up.
                if (own && own->Graphic())
                    out << " own " << own->Width() << "x" << own->Height() << " "
                        << std::hash<std::string>()(pp::GraphicFileData(*own->Graphic()));
            }
            if (auto* barcode = dynamic_cast<TZorvBarcode*>(&layer))
                out << " barcode " << int(barcode->BarType) << " '" << barcode->Text << "' shown "
                    << barcode->ShowText << " reserved " << barcode->Reserved;
            if (auto* rich = dynamic_cast<TZorvRichText*>(&layer))
                out << " rich '" << rich->Text() << "' rtf '" << rich->GetRTF() << "' dilatation "
                    << rich->Dilatation() << " data set " << rich->DataSetIndex;
            out << "\n";
        }
    }
    return out.str();
}

// Reads the whole file as raw bytes. A file that cannot be opened gives an empty string.
std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Truncates any existing file, then writes the bytes in binary mode through a temporary stream.
void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Replaces the document's OnErrorEvent handler. The handler captures this, so the log must outlive
// every load it watches.
ReportLog::ReportLog(TZorvPaintBox& document) {
    document.OnErrorEvent = [this](core::TObject&, const std::string& message) {
        Messages.push_back(message);
    };
}

// Walks each page from its last layer down, so each removal leaves the indices still to be visited
// unchanged.
void DropRichTextLayers(TZorvPaintBox& document) {
    for (int p = 0; p < document.PagesCount(); ++p)
        for (int i = document.Page(p).Count() - 1; i >= 0; --i)
            if (auto* rich = dynamic_cast<TZorvRichText*>(&document.Layer(p, i)))
                document.Page(p).Remove(rich);
}

} // namespace pageengine::testing
