// Fonts, pens, brushes, bitmaps and canvases for scripts (unit "Graphics").
#include "pageengine/script/ScriptBindingSupport.h"
#include "pageengine/script/ScriptGraphics.h"

#include <algorithm>

namespace pageengine::scriptbinding {
namespace pc = platform::canvas;

namespace {

// A script bitmap serves as a canvas to measure and draw on; its sides are
// bounded so that a script cannot ask for gigabytes.
constexpr int MaxBitmapSide = 8192;

// The platform object held by the script graphics wrapper the call works on.
template <class T> T& Target(const TCall& call) {
    return call.SelfAs<TScriptGraphicsObject<T>>().Get();
}

// Color is common to the three; Style is an integer (a set of bits for fonts).
template <class T> void RegisterColor(TClassInfo& cls) {
    // Color reaches scripts as a 32-bit integer and comes back cast to TColor with no range check.
    ReadWrite(
        cls, "Color", [](TCall& c) { return TVariant(static_cast<std::int32_t>(Target<T>(c).Color())); },
        [](TCall& c) {
            Target<T>(c).SetColor(static_cast<pc::TColor>(c.Int(0)));
            return TVariant();
        });
}

// Registers a wrapper class in unit "Graphics" with a zero-argument constructor whose new object
// goes to c.Run.Adopt, an Assign and Color; callers add the rest to the class it returns.
template <class T>
TClassInfo& AddGraphicsObject(platform::script::TAdapterRegistry& adapter, const char* name) {
    TClassInfo& cls = adapter.AddClass<TScriptGraphicsObject<T>>("Graphics", name);
    cls.Constructor(0, [](TCall& c) { return c.Run.Adopt(std::make_unique<TScriptGraphicsObject<T>>()); });
    cls.Method("Assign", 1, [](TCall& c) {
        // Required throws an access-violation script failure when the argument holds no object, so
        // Assign with nothing fails rather than clearing the target.
        Target<T>(c).Assign(Required<TScriptGraphicsObject<T>>(c, 0).Get());
        return TVariant();
    });
    RegisterColor<T>(cls);
    return cls;
}

void RegisterFont(platform::script::TAdapterRegistry& adapter) {
    using pc::TFont;
    TClassInfo& cls = AddGraphicsObject<TFont>(adapter, "TFont");
    ReadWrite(
        cls, "Name", [](TCall& c) { return TVariant(Target<TFont>(c).Name()); },
        [](TCall& c) {
            Target<TFont>(c).SetName(c.Text(0));
            return TVariant();
        });
    ReadWrite(
        cls, "Size", [](TCall& c) { return TVariant(Target<TFont>(c).Size()); },
        [](TCall& c) {
            Target<TFont>(c).SetSize(c.Int(0));
            return TVariant();
        });
    ReadWrite(
        cls, "Height", [](TCall& c) { return TVariant(Target<TFont>(c).Height()); },
        [](TCall& c) {
            Target<TFont>(c).SetHeight(c.Int(0));
            return TVariant();
        });
    ReadWrite(
        cls, "Style", [](TCall& c) { return TVariant(static_cast<std::int32_t>(Target<TFont>(c).Style())); },
        [](TCall& c) {
            // Only the low four bits are kept: 19 (binary 10011) becomes 3.
            Target<TFont>(c).SetStyle(static_cast<pc::TFontStyles>(c.Int(0)) & 15u);
            return TVariant();
        });
}

void RegisterPen(platform::script::TAdapterRegistry& adapter) {
    using pc::TPen;
    TClassInfo& cls = AddGraphicsObject<TPen>(adapter, "TPen");
    ReadWrite(
        cls, "Width", [](TCall& c) { return TVariant(Target<TPen>(c).Width()); },
        [](TCall& c) {
            Target<TPen>(c).SetWidth(c.Int(0));
            return TVariant();
        });
    ReadWrite(
        cls, "Style", [](TCall& c) { return TVariant(static_cast<std::int32_t>(Target<TPen>(c).Style())); },
        [](TCall& c) {
            const int style = c.Int(0);
            // Values outside 0 to psInsideFrame are refused with the number in the message, so no
            // out-of-range value is cast to TPenStyle.
            if (style < 0 || style > static_cast<int>(pc::TPenStyle::psInsideFrame))
                throw platform::script::TScriptFailure("Invalid pen style " + std::to_string(style));
            Target<TPen>(c).SetStyle(static_cast<pc::TPenStyle>(style));
            return TVariant();
        });
}

void RegisterBrush(platform::script::TAdapterRegistry& adapter) {
    using pc::TBrush;
    TClassInfo& cls = AddGraphicsObject<TBrush>(adapter, "TBrush");
    ReadWrite(
        cls, "Style", [](TCall& c) { return TVariant(static_cast<std::int32_t>(Target<TBrush>(c).Style())); },
        [](TCall& c) {
            const int style = c.Int(0);
            // The same bound as for pens, here from 0 to bsDiagCross.
            if (style < 0 || style > static_cast<int>(pc::TBrushStyle::bsDiagCross))
                throw platform::script::TScriptFailure("Invalid brush style " + std::to_string(style));
            Target<TBrush>(c).SetStyle(static_cast<pc::TBrushStyle>(style));
            return TVariant();
        });
}

void RegisterBitmap(platform::script::TAdapterRegistry& adapter) {
    // TCanvas is registered with no constructor or methods before TBitmap, whose Canvas method
    // hands one out.
    adapter.AddClass<TScriptCanvas>("Graphics", "TCanvas");
    TClassInfo& cls = adapter.AddClass<TScriptBitmap>("Graphics", "TBitmap");
    cls.Constructor(0, [](TCall& c) { return c.Run.Adopt(std::make_unique<TScriptBitmap>()); });
    // Each call makes a new canvas wrapper over this bitmap and gives it to the run.
    cls.Method("Canvas", 0, [](TCall& c) {
        return c.Run.Adopt(std::make_unique<TScriptCanvas>(c.SelfAs<TScriptBitmap>()));
    });
    ReadWrite(
        cls, "Width", [](TCall& c) { return TVariant(c.SelfAs<TScriptBitmap>().Bitmap.Width()); },
        [](TCall& c) {
            auto& bitmap = c.SelfAs<TScriptBitmap>().Bitmap;
            // Clamped to 1..MaxBitmapSide with the height kept: 0 or a negative value gives 1,
            // 10000 gives 8192.
            bitmap.SetSize(std::clamp(c.Int(0), 1, MaxBitmapSide), bitmap.Height());
            return TVariant();
        });
    ReadWrite(
        cls, "Height", [](TCall& c) { return TVariant(c.SelfAs<TScriptBitmap>().Bitmap.Height()); },
        [](TCall& c) {
            auto& bitmap = c.SelfAs<TScriptBitmap>().Bitmap;
            // The same bound for the height, with the width kept.
            bitmap.SetSize(bitmap.Width(), std::clamp(c.Int(0), 1, MaxBitmapSide));
            return TVariant();
        });
}

void RegisterPicture(platform::script::TAdapterRegistry& adapter) {
    // No constructor is registered: scripts get pictures from layers, such as the image layer's
    // Picture method, and can only read their sides.
    TClassInfo& cls = adapter.AddClass<TScriptPicture>("Graphics", "TPicture");
    cls.Method("Width", 0, [](TCall& c) { return TVariant(c.SelfAs<TScriptPicture>().Get().Width()); });
    cls.Method("Height", 0, [](TCall& c) { return TVariant(c.SelfAs<TScriptPicture>().Get().Height()); });
}

} // namespace

// Font, pen and brush come before bitmap and picture; RegisterJvInterpreterAdapter registers this
// group before all others.
void RegisterGraphicsClasses(platform::script::TAdapterRegistry& adapter) {
    RegisterFont(adapter);
    RegisterPen(adapter);
    RegisterBrush(adapter);
    RegisterBitmap(adapter);
    RegisterPicture(adapter);
}

} // namespace pageengine::scriptbinding
