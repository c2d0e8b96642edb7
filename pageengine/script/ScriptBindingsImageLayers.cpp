// The picture-bearing layers and the shape layer for scripts: TZorvImage,
// TZorvBarcode (an image layer that draws its symbol into its picture) and
// TZorvShape.
#include "pageengine/ZorvPaintBox.h"
#include "pageengine/layers/barcode/ZorvBarcode.h"
#include "pageengine/layers/image/ZorvImage.h"
#include "pageengine/layers/richtext/ZorvRichText.h"
#include "pageengine/layers/shape/ZorvShape.h"
#include "pageengine/script/ScriptBindingSupport.h"
#include "pageengine/script/ScriptGraphics.h"
#include "platform/picture/Limits.h"
#include "platform/system/FileNames.h"
#include "platform/system/StandInFile.h"
#include "platform/system/WindowsPaths.h"

namespace pageengine::scriptbinding {

namespace {

// The image layer a script works on; a barcode's symbol put off is drawn
// first, so the script finds (or replaces) the picture it would have found.
TZorvImage& Image(const TCall& call) {
    TZorvImage& image = call.SelfAs<TZorvImage>();
    // Every image method that goes through Image, even ImageWidth and ResourceIndex, draws a
    // barcode's put-off symbol first.
    if (auto* barcode = dynamic_cast<TZorvBarcode*>(&image))
        barcode->DrawWantedBarcode();
    return image;
}

// Returns an empty variant whatever the call holds.
TVariant Nothing(TCall&) {
    return TVariant();
}

} // namespace

void RegisterImageLayer(platform::script::TAdapterRegistry& adapter, const TLayerKindInfo& kind) {
    // Registered in unit "ZorvGraphic" under the kind table's class name, below
    // TCustomZorvGraphic.
    TClassInfo& cls = adapter.AddClass<TZorvImage>("ZorvGraphic", kind.ClassName, "TCustomZorvGraphic");
    LayerConstructor<TZorvImage>(cls);
    // Accepted and ignored.
    cls.Method("DrawImage", 3, Nothing);
    cls.Method("ImageToText", 0, [](TCall& c) { return TVariant(Image(c).ImageToText()); });
    cls.Method("TextToImage", 1, [](TCall& c) {
        Image(c).TextToImage(c.Text(0));
        // The script gets true whenever TextToImage returns without throwing.
        return TVariant(true);
    });
    cls.Method("LoadFromFile", 1, [](TCall& c) {
        // A copy of the file reached is what the picture reads (StandInFile.h).
        platform::system::TStandInFile file(
            platform::system::NameToDisk(platform::system::MapWindowsName(c.Text(0))));
        file.TakeFromTarget(platform::picture::MaxPictureFileBytes);
        Image(c).LoadFromFile(file.PathText());
        return TVariant();
    });
    cls.Method("LoadFromResource", 1, [](TCall& c) {
        Image(c).LoadFromResource(c.Int(0));
        return TVariant();
    });
    cls.Method("ImageWidth", 0, [](TCall& c) { return TVariant(Image(c).ImageWidth()); });
    cls.Method("ImageHeight", 0, [](TCall& c) { return TVariant(Image(c).ImageHeight()); });
    cls.Method("Picture", 0, [](TCall& c) {
        TZorvImage& layer = Image(c);
        const platform::picture::TPicture* picture = layer.Picture();
        // A layer without a picture gives the script nil rather than an empty wrapper.
        if (!picture)
            return TVariant::Nil();
        // The wrapper keeps the layer beside the picture it shows.
        return c.Run.Adopt(std::make_unique<TScriptPicture>(*picture, layer));
    });
    // Read-only for scripts, since no writer is registered.
    cls.Method("ResourceIndex", 0, [](TCall& c) { return TVariant(Image(c).ResourceIndex); });
}

void RegisterBarcodeLayer(platform::script::TAdapterRegistry& adapter, const TLayerKindInfo& kind) {
    // The parent is the image kind's class name, so a barcode offers every image method, each
    // drawing the put-off symbol first through Image.
    TClassInfo& cls = adapter.AddClass<TZorvBarcode>("ZorvGraphic", kind.ClassName,
                                                     LayerKindInfo(TLayerKind::Image).ClassName);
    LayerConstructor<TZorvBarcode>(cls);
    cls.Method("DrawBarcode", 0, [](TCall& c) {
        c.SelfAs<TZorvBarcode>().DrawBarcode();
        return TVariant();
    });
    FieldProperty(cls, "Text", &TZorvBarcode::Text);
    // Angle is a field of TCustomZorvGraphic, reached through the barcode's base part.
    FieldProperty(cls, "Angle", &TCustomZorvGraphic::Angle);
    FieldProperty(cls, "BarType", &TZorvBarcode::BarType);
    FieldProperty(cls, "ShowText", &TZorvBarcode::ShowText);
    cls.Method("IsMatrix", 0, [](TCall& c) { return TVariant(c.SelfAs<TZorvBarcode>().IsMatrix()); });
}

void RegisterShapeLayer(platform::script::TAdapterRegistry& adapter, const TLayerKindInfo& kind) {
    TClassInfo& cls = adapter.AddClass<TZorvShape>("ZorvGraphic", kind.ClassName, "TCustomZorvGraphic");
    LayerConstructor<TZorvShape>(cls);
    ReadWrite(
        cls, "ShapeType",
        [](TCall& c) { return TVariant(static_cast<std::int32_t>(c.SelfAs<TZorvShape>().ShapeType())); },
        [](TCall& c) {
            // Cast to 8 bits with no check: 300 becomes 44 and -1 becomes 255.
            c.SelfAs<TZorvShape>().SetShapeType(static_cast<std::uint8_t>(c.Int(0)));
            return TVariant();
        });
    FieldProperty(cls, "CurveWidth", &TZorvShape::CurveWidth);
    FieldProperty(cls, "CurveHeight", &TZorvShape::CurveHeight);
}

void RegisterRichTextLayer(platform::script::TAdapterRegistry& adapter, const TLayerKindInfo& kind) {
    TClassInfo& cls = adapter.AddClass<TZorvRichText>("ZorvGraphic", kind.ClassName, "TCustomZorvGraphic");
    LayerConstructor<TZorvRichText>(cls);
    // Plain text, without formatting, through the layer's reader and writer.
    ReadWrite(
        cls, "Text", [](TCall& c) { return TVariant(c.SelfAs<TZorvRichText>().Text()); },
        [](TCall& c) {
            c.SelfAs<TZorvRichText>().SetText(c.Text(0));
            return TVariant();
        });
    // Stored as the script gives it, with no check against any dataset count.
    FieldProperty(cls, "DataSetIndex", &TZorvRichText::DataSetIndex);
    ReadWrite(
        cls, "Dilatation", [](TCall& c) { return TVariant(c.SelfAs<TZorvRichText>().Dilatation()); },
        [](TCall& c) {
            // The script's integer goes to SetDilatation unchanged.
            c.SelfAs<TZorvRichText>().SetDilatation(c.Int(0));
            return TVariant();
        });
}

} // namespace pageengine::scriptbinding
