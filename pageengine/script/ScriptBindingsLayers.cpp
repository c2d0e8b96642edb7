// The layers for scripts: the members every layer kind answers, and each kind's
// own members and constructor.
#include "pageengine/ZorvPaintBox.h"
#include "pageengine/layers/text/ZorvGraphicText.h"
#include "pageengine/script/ScriptBindingSupport.h"
#include "pageengine/script/ScriptGraphics.h"

#include <cstdint>

namespace pageengine::scriptbinding {

namespace {

// Every member this file registers on the base class reaches its layer through this cast of the
// call's receiver.
TCustomZorvGraphic& Layer(const TCall& call) {
    return call.SelfAs<TCustomZorvGraphic>();
}

// Font, Pen, Brush: reading hands out the layer's own object, writing copies
// the settings of the assigned one.
// The value Data keeps: the 32-bit payload of the assigned value as it is,
// the reference of an object (0 for nil) or of a text's characters (0 for an
// empty text), an integer's value; the rest converts as integers do. The
// reference is only kept, never followed.
std::int32_t RawValue(const TVariant& value) {
    // Only the low 32 bits of an address survive. On a 64-bit build, the address 0x180000010 keeps
    // 0x80000010, which reads back as -2147483632.
    const auto payload = [](const void* reference) {
        return static_cast<std::int32_t>(
            static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(reference)));
    };
    switch (value.Type()) {
    case platform::script::TVarType::Object:
        // A dead object counts as nil, so its stale address is never stored.
        return value.IsDeadObject() ? 0 : payload(value.AsObject());
    case platform::script::TVarType::String:
        // An empty text gives 0 whatever its buffer address, so every empty text stores the same
        // Data.
        return value.Text().empty() ? 0 : payload(value.Text().data());
    default:
        return value.AsInteger();
    }
}

template <class T, T& (TCustomZorvGraphic::*Get)(), void (TCustomZorvGraphic::*Set)(const T&)>
void StyleObject(TClassInfo& cls, const char* name) {
    // Each read makes a new script object tied to the layer, so using it after the layer is freed
    // fails with "Object has been freed". On write, the assigned value must be a script object of
    // the matching font, pen or brush type.
    ReadWrite(
        cls, name,
        [](TCall& c) {
            TCustomZorvGraphic& layer = Layer(c);
            return c.Run.Adopt(std::make_unique<TScriptGraphicsObject<T>>((layer.*Get)(), layer));
        },
        [](TCall& c) {
            (Layer(c).*Set)(Required<TScriptGraphicsObject<T>>(c, 0).Get());
            return TVariant();
        });
}

// The four edges, each read and written on its own.
void LocationEdge(TClassInfo& cls, const char* edge, double TLocation::*field) {
    // Registers a pair of members named GetLocation and SetLocation plus the edge name, for
    // example GetLocationLeft and SetLocationLeft.
    cls.Method(std::string("GetLocation") + edge, 0, [field](TCall& c) {
        TLocation location;
        Layer(c).GetLocation(location);
        return TVariant(location.*field);
    });
    // Setting one edge reads the whole location, changes that field and writes all four back. With
    // Left 10, Top 20, Right 110 and Bottom 70, SetLocationRight(200) stores 10, 20, 200, 70.
    cls.Writable(std::string("SetLocation") + edge, [field](TCall& c) {
        TCustomZorvGraphic& layer = Layer(c);
        TLocation location;
        layer.GetLocation(location);
        location.*field = c.Float(0);
        layer.SetLocation(location);
        return TVariant();
    });
}

// These members go on the base class that RegisterLayerClasses adds.
void RegisterLayerMethods(TClassInfo& cls) {
    cls.Method("Paint", 4, [](TCall& c) {
        Layer(c).Paint(Required<TScriptCanvas>(c, 0).Get(), c.Int(1), c.Int(2), c.Int(3));
        return TVariant();
    });
    // A layer writes into the PDF of an export in progress; scripts never run
    // during one, so outside it there is nothing to write into.
    cls.Method("PDF", 0, [](TCall& c) {
        TCustomZorvGraphic& layer = Layer(c);
        // A layer not placed in a document, or a document without an open PDF, makes the call do
        // nothing instead of following a null pointer.
        if (layer.ZorvPaintBox && layer.ZorvPaintBox->PdfDocument)
            layer.PDF();
        return TVariant();
    });
    cls.Method("Repaint", 0, [](TCall& c) {
        Layer(c).Repaint();
        return TVariant();
    });
    cls.Method("SendToBack", 0, [](TCall& c) {
        Layer(c).SendToBack();
        return TVariant();
    });
    cls.Method("BringToFront", 0, [](TCall& c) {
        Layer(c).BringToFront();
        return TVariant();
    });
    cls.Method("AngleTextOut", 8, [](TCall& c) {
        // The angle narrows to float, and argument 6 narrows to unsigned char, which wraps modulo
        // 256: a script passing 257 sends 1.
        Layer(c).AngleTextOut(Required<TScriptCanvas>(c, 0).Get(), c.Int(1), c.Int(2),
                              static_cast<float>(c.Float(3)), c.Int(4), c.Int(5),
                              static_cast<unsigned char>(c.Int(6)), c.Text(7));
        return TVariant();
    });
    // The sender is not looked at.
    cls.Method("StyleChanged", 1, [](TCall& c) {
        TCustomZorvGraphic& layer = Layer(c);
        layer.StyleChanged(layer.Pen());
        return TVariant();
    });
    cls.Method("FontChanged", 1, [](TCall& c) {
        TCustomZorvGraphic& layer = Layer(c);
        // As with StyleChanged, the argument is ignored and the layer's own font is handed in.
        layer.FontChanged(layer.Font());
        return TVariant();
    });
    cls.Method("TextWidth", 1, [](TCall& c) { return TVariant(Layer(c).TextWidth(c.Text(0))); });
    cls.Method("TextHeight", 1, [](TCall& c) { return TVariant(Layer(c).TextHeight(c.Text(0))); });
    cls.Method("ZorvPaintBox", 0, [](TCall& c) { return TVariant::Object(Layer(c).ZorvPaintBox); });
    // The layer's Scale widens to double for the script, and no setter is offered here.
    cls.Method("Scale", 0, [](TCall& c) { return TVariant(static_cast<double>(Layer(c).Scale())); });
    cls.Method("LayerWidth", 0, [](TCall& c) { return TVariant(Layer(c).LayerWidth()); });
    cls.Method("LayerHeight", 0, [](TCall& c) { return TVariant(Layer(c).LayerHeight()); });
}

void RegisterLayerProperties(TClassInfo& cls) {
    FieldProperty(cls, "Visible", &TCustomZorvGraphic::Visible);
    FieldProperty(cls, "Print", &TCustomZorvGraphic::Print);
    FieldProperty(cls, "ReadOnly", &TCustomZorvGraphic::ReadOnly);
    FieldProperty(cls, "Cursor", &TCustomZorvGraphic::Cursor);
    FieldProperty(cls, "DragCursor", &TCustomZorvGraphic::DragCursor);
    FieldProperty(cls, "NoDragCursor", &TCustomZorvGraphic::NoDragCursor);
    // Font, Pen and Brush each pair the layer's getter, which returns a reference the script
    // object keeps, with that style's setter.
    StyleObject<platform::canvas::TFont, &TCustomZorvGraphic::Font, &TCustomZorvGraphic::SetFont>(cls,
                                                                                                  "Font");
    StyleObject<platform::canvas::TPen, &TCustomZorvGraphic::Pen, &TCustomZorvGraphic::SetPen>(cls, "Pen");
    StyleObject<platform::canvas::TBrush, &TCustomZorvGraphic::Brush, &TCustomZorvGraphic::SetBrush>(cls,
                                                                                                     "Brush");
    ReadWrite(
        cls, "Selected", [](TCall& c) { return TVariant(Layer(c).Selected()); },
        [](TCall& c) {
            Layer(c).SetSelected(c.Bool(0));
            return TVariant();
        });
    // Data reads back only the stored integer: after assigning an object or a text, reading Data
    // gives a number, never the object or text again.
    ReadWrite(
        cls, "Data", [](TCall& c) { return TVariant(static_cast<std::int32_t>(Layer(c).Data)); },
        [](TCall& c) {
            Layer(c).Data = RawValue(c.Args[0]);
            return TVariant();
        });
    FieldProperty(cls, "Name", &TCustomZorvGraphic::Name);
    LocationEdge(cls, "Left", &TLocation::Left);
    LocationEdge(cls, "Top", &TLocation::Top);
    LocationEdge(cls, "Right", &TLocation::Right);
    LocationEdge(cls, "Bottom", &TLocation::Bottom);
}

// Members registered for the text kind reach their layer through this cast.
TZorvGraphicText& Text(const TCall& call) {
    return call.SelfAs<TZorvGraphicText>();
}

} // namespace

void RegisterTextLayer(platform::script::TAdapterRegistry& adapter, const TLayerKindInfo& kind) {
    // The parent named here is the base class that RegisterLayerClasses adds, and the class name
    // comes from the kind table's row.
    TClassInfo& cls = adapter.AddClass<TZorvGraphicText>("ZorvGraphic", kind.ClassName, "TCustomZorvGraphic");
    LayerConstructor<TZorvGraphicText>(cls);
    // Text and Dilatation go through setters rather than FieldProperty, so whatever the setters do
    // on a change runs.
    ReadWrite(
        cls, "Text", [](TCall& c) { return TVariant(Text(c).Text()); },
        [](TCall& c) {
            Text(c).SetText(c.Text(0));
            return TVariant();
        });
    FieldProperty(cls, "Angle", &TZorvGraphicText::Angle);
    FieldProperty(cls, "TrimText", &TZorvGraphicText::TrimText);
    FieldProperty(cls, "FillWithZero", &TZorvGraphicText::FillWithZero);
    FieldProperty(cls, "DataSetIndex", &TZorvGraphicText::DataSetIndex);
    FieldProperty(cls, "Alignment", &TZorvGraphicText::Alignment);
    ReadWrite(
        cls, "Dilatation", [](TCall& c) { return TVariant(Text(c).Dilatation()); },
        [](TCall& c) {
            Text(c).SetDilatation(c.Int(0));
            return TVariant();
        });
}

void RegisterLayerClasses(platform::script::TAdapterRegistry& adapter) {
    // This is the base class for every layer kind, and it gets a constructor too, through the same
    // LayerConstructor the text kind uses.
    TClassInfo& base = adapter.AddClass<TCustomZorvGraphic>("ZorvGraphic", "TCustomZorvGraphic");
    LayerConstructor<TCustomZorvGraphic>(base);
    RegisterLayerMethods(base);
    RegisterLayerProperties(base);
}

} // namespace pageengine::scriptbinding
