// The document for scripts: TZorvPaintBox and its members.
#include "pageengine/ZorvPaintBox.h"
#include "pageengine/files/DocumentFiles.h"
#include "pageengine/script/ScriptBindingSupport.h"
#include "pageengine/script/ScriptGraphics.h"
#include "platform/picture/Limits.h"
#include "platform/system/FileNames.h"
#include "platform/system/StandInFile.h"
#include "platform/system/WindowsPaths.h"

#include <initializer_list>
#include <utility>

namespace pageengine::scriptbinding {

namespace {

// Every document member below reaches its TZorvPaintBox through this cast of the call's receiver.
TZorvPaintBox& Box(const TCall& call) {
    return call.SelfAs<TZorvPaintBox>();
}

// The file a script names, the Windows way, mapped through the drive table;
// a refused name fails the call with the reason. The document writes and
// reads a private file that stands in for it (StandInFile.h).
platform::system::TStandInFile FileArg(const TCall& call, std::size_t index) {
    return platform::system::TStandInFile(
        platform::system::NameToDisk(platform::system::MapWindowsName(call.Text(index))));
}

template <class Write> void WriteDocumentFile(const TCall& call, std::size_t index, Write&& write) {
    const platform::system::TStandInFile file = FileArg(call, index);
    write(file.PathText());
    file.PutInPlace();
}

template <class Read> void ReadDocumentFile(const TCall& call, std::size_t index, Read&& read) {
    platform::system::TStandInFile file = FileArg(call, index);
    file.TakeFromTarget(MaxDocumentFileSize);
    read(file.PathText());
}

// Drawing members take the canvas of a script bitmap, which fails once that bitmap is freed.
platform::canvas::TCanvas& CanvasArg(const TCall& call, std::size_t index) {
    return Required<TScriptCanvas>(call, index).Get();
}

// A member without arguments that answers an integer.
template <class Fn> void IntReader(TClassInfo& cls, const char* name, Fn fn) {
    // The result narrows to a 32-bit integer whatever type the member returns.
    cls.Method(name, 0, [fn](TCall& c) { return TVariant(static_cast<std::int32_t>(fn(Box(c)))); });
}
// A procedure without arguments.
template <class Fn> void Procedure(TClassInfo& cls, const char* name, Fn fn) {
    cls.Method(name, 0, [fn](TCall& c) {
        fn(Box(c));
        return TVariant();
    });
}

// Plain procedures and integer readers use the helpers above; members with arguments are written
// out in full.
void RegisterMethods(TClassInfo& cls) {
    Procedure(cls, "Paint", [](TZorvPaintBox& b) { b.Paint(); });
    Procedure(cls, "Repaint", [](TZorvPaintBox& b) { b.Repaint(); });
    Procedure(cls, "Resize", [](TZorvPaintBox& b) { b.Resize(); });
    Procedure(cls, "UnSelectAllLayers", [](TZorvPaintBox& b) { b.UnSelectAllLayers(); });
    Procedure(cls, "SetPrinterProperty", [](TZorvPaintBox& b) { b.SetPrinterProperty(); });
    cls.Method("PDF", 3, [](TCall& c) {
        const int fromPage = c.Int(0);
        const int toPage = c.Int(1);
        WriteDocumentFile(c, 2, [&](const std::string& name) { Box(c).PDF(fromPage, toPage, name); });
        return TVariant();
    });
    cls.Method("InternalPrint", 1, [](TCall& c) {
        Box(c).InternalPrint(c.Int(0));
        return TVariant();
    });
    cls.Method("Print", 2, [](TCall& c) {
        Box(c).Print(c.Text(0), c.Text(1));
        return TVariant();
    });
    cls.Method("PrintPages", 3, [](TCall& c) {
        Box(c).PrintPages(c.Int(0), c.Int(1), c.Text(2));
        return TVariant();
    });
    cls.Method("PrintTille", 1, [](TCall& c) {
        Box(c).PrintTille(c.Text(0));
        return TVariant();
    });
    // The document files, each by its file name.
    using TFileMember = void (TZorvPaintBox::*)(const std::string&);
    // member is copied into each lambda because the initializer list and its bindings end with the
    // loop, while the registered lambda stays in the class.
    for (const auto& [name, member] : std::initializer_list<std::pair<const char*, TFileMember>>{
             {"SaveToFile", &TZorvPaintBox::SaveToFile},
             {"SaveToFileAsStream", &TZorvPaintBox::SaveToFileAsStream},
             {"SaveToFileAsStream2", &TZorvPaintBox::SaveToFileAsStream2}})
        cls.Method(name, 1, [member = member](TCall& c) {
            WriteDocumentFile(c, 0, [&](const std::string& file) { (Box(c).*member)(file); });
            return TVariant();
        });
    for (const auto& [name, member] : std::initializer_list<std::pair<const char*, TFileMember>>{
             {"LoadFromFile", &TZorvPaintBox::LoadFromFile},
             {"LoadFromFileAsStream", &TZorvPaintBox::LoadFromFileAsStream},
             {"LoadFromFileAsStream2", &TZorvPaintBox::LoadFromFileAsStream2}})
        cls.Method(name, 1, [member = member](TCall& c) {
            // Each load goes through ReadDocumentFile, so the same size limit applies to all three
            // formats.
            ReadDocumentFile(c, 0, [&](const std::string& file) { (Box(c).*member)(file); });
            return TVariant();
        });
    cls.Method("SetDefaultPageDimension", 2, [](TCall& c) {
        Box(c).SetDefaultPageDimension(c.Int(0), c.Int(1));
        return TVariant();
    });
    cls.Method("SetPageDimension", 3, [](TCall& c) {
        Box(c).SetPageDimension(c.Int(0), c.Int(1), c.Int(2));
        return TVariant();
    });
    cls.Method("TextWidth", 1, [](TCall& c) { return TVariant(Box(c).TextWidth(c.Text(0))); });
    cls.Method("TextHeight", 1, [](TCall& c) { return TVariant(Box(c).TextHeight(c.Text(0))); });
    // The call fills width and words, and both are then dropped, so the script gets nothing back
    // from it.
    cls.Method("AngleTextOut", 8, [](TCall& c) {
        int width = 0;
        int words = 0;
        Box(c).AngleTextOut(CanvasArg(c, 0), c.Int(1), c.Int(2), c.Int(3), c.Int(4), c.Int(5),
                            static_cast<unsigned char>(c.Int(6)), c.Text(7), width, words);
        return TVariant();
    });
    // The measured width goes back into the eighth argument; the ninth is
    // passed by reference too but never used.
    cls.Method(
        "GetTextRatio", 9,
        [](TCall& c) {
            // width starts from the script's eighth argument, so whatever the script put there is
            // what GetTextRatio sees first.
            int width = c.Int(7);
            Box(c).GetTextRatio(CanvasArg(c, 0), c.Int(1), c.Int(2), c.Int(3), c.Int(4), c.Int(5), c.Text(6),
                                width);
            // The mask passed below, (1u << 7) | (1u << 8) = 384, sets bits 7 and 8, one for each
            // of the eighth and ninth arguments that are passed by reference.
            c.Args[7] = TVariant(static_cast<std::int32_t>(width));
            return TVariant();
        },
        (1u << 7) | (1u << 8));
    cls.Method("NewDragLayer", 1, [](TCall& c) {
        // The result is the address of the drag layer the document returns, handed to the script
        // as an object rather than adopted by the run.
        return TVariant::Object(&Box(c).NewDragLayer(Required<TCustomZorvGraphic>(c, 0)));
    });
    cls.Method("AddDragLayer", 1, [](TCall& c) {
        return TVariant::Object(&Box(c).AddDragLayer(Required<TCustomZorvGraphic>(c, 0)));
    });
    cls.Method("LayerIsSelected", 1,
               [](TCall& c) { return TVariant(Box(c).LayerIsSelected(Required<TCustomZorvGraphic>(c, 0))); });
    cls.Method("Clear", 1, [](TCall& c) {
        Box(c).Clear(c.Bool(0));
        return TVariant();
    });
    // DeleteLayer, like the document argument of DuplicatePage, reads its object with c.Object
    // rather than Required, unlike the drag members.
    cls.Method("DeleteLayer", 1, [](TCall& c) {
        Box(c).DeleteLayer(c.Object<TCustomZorvGraphic>(0));
        return TVariant();
    });
    cls.Method("BeginLayerDrag", 2, [](TCall& c) {
        Box(c).BeginLayerDrag(c.Bool(0), c.Int(1));
        return TVariant();
    });
    cls.Method("RenameLayer", 2, [](TCall& c) { return TVariant(Box(c).RenameLayer(c.Text(0), c.Text(1))); });
    cls.Method("LayerIndexOfName", 1, [](TCall& c) { return TVariant(Box(c).LayerIndexOfName(c.Text(0))); });
    cls.Method("LayerIndexOfNamePage", 2,
               [](TCall& c) { return TVariant(Box(c).LayerIndexOfNamePage(c.Int(0), c.Text(1))); });
    cls.Method("DuplicatePage", 3, [](TCall& c) {
        Box(c).DuplicatePage(c.Int(0), c.Object<TZorvPaintBox>(1), c.Int(2));
        return TVariant();
    });
    // A file that cannot be read adds nothing (-1); a refused one fails the call.
    cls.Method("AddResourceFromFile", 1, [](TCall& c) {
        platform::system::TStandInFile file = FileArg(c, 0);
        try {
            file.TakeFromTarget(platform::picture::MaxPictureFileBytes);
        } catch (const core::ReadError&) {
            return TVariant(-1);
        }
        return TVariant(Box(c).AddResourceFromFile(file.PathText()));
    });
    // AddPage changes the document, yet it is registered like a reader and answers its result as
    // an integer.
    IntReader(cls, "AddPage", [](TZorvPaintBox& b) { return b.AddPage(); });
    IntReader(cls, "ClientWidth", [](TZorvPaintBox& b) { return b.ClientWidth(); });
    IntReader(cls, "ClientHeight", [](TZorvPaintBox& b) { return b.ClientHeight(); });
    IntReader(cls, "LayersCount", [](TZorvPaintBox& b) { return b.LayersCount(); });
    IntReader(cls, "PageIndex", [](TZorvPaintBox& b) { return b.PageIndex(); });
    IntReader(cls, "SelectedLayersCount", [](TZorvPaintBox& b) { return b.SelectedLayersCount(); });
    IntReader(cls, "ResourceCount", [](TZorvPaintBox& b) { return b.ResourceCount(); });
    IntReader(cls, "DragLayersCount", [](TZorvPaintBox& b) { return b.DragLayersCount(); });
    // The scroll positions are plain fields read directly, and scripts get no setter for them.
    IntReader(cls, "HorizontalScrollPos", [](TZorvPaintBox& b) { return b.HorizontalScrollPos; });
    IntReader(cls, "VerticalScrollPos", [](TZorvPaintBox& b) { return b.VerticalScrollPos; });
    IntReader(cls, "PagesCount", [](TZorvPaintBox& b) { return b.PagesCount(); });
}

void RegisterIndexed(TClassInfo& cls) {
    // Layer and Page return references, so their address is taken; the document keeps ownership of
    // what the script receives.
    cls.IndexedRead("Layer", 2, [](TCall& c) { return TVariant::Object(&Box(c).Layer(c.Int(0), c.Int(1))); });
    cls.IndexedRead("Page", 1, [](TCall& c) { return TVariant::Object(&Box(c).Page(c.Int(0))); });
    // SelectedLayers, Resource and GetDragLayers already return pointers, which go to the variant
    // as they are.
    cls.IndexedRead("SelectedLayers", 1,
                    [](TCall& c) { return TVariant::Object(Box(c).SelectedLayers(c.Int(0))); });
    cls.IndexedRead("Resource", 1, [](TCall& c) { return TVariant::Object(Box(c).Resource(c.Int(0))); });
    cls.IndexedRead("GetDragLayers", 1,
                    [](TCall& c) { return TVariant::Object(Box(c).GetDragLayers(c.Int(0))); });
    // PageLeft answers a value, not an object.
    cls.IndexedRead("PageLeft", 1, [](TCall& c) { return TVariant(Box(c).PageLeft(c.Int(0))); });
}

void RegisterProperties(TClassInfo& cls) {
    ReadWrite(
        cls, "PageDilatation", [](TCall& c) { return TVariant(Box(c).PageDilatation()); },
        [](TCall& c) {
            Box(c).SetPageDilatation(c.Int(0));
            return TVariant();
        });
    // Abort and State are bound straight to the document's fields, with no setter logic.
    FieldProperty(cls, "Abort", &TZorvPaintBox::Abort);
    FieldProperty(cls, "State", &TZorvPaintBox::State);
    ReadWrite(
        cls, "ReadOnly", [](TCall& c) { return TVariant(Box(c).ReadOnly()); },
        [](TCall& c) {
            Box(c).SetReadOnly(c.Bool(0));
            return TVariant();
        });
    ReadWrite(
        cls, "Scale", [](TCall& c) { return TVariant(static_cast<double>(Box(c).Scale())); },
        [](TCall& c) {
            // The script's double narrows to float: setting 0.1 reads back as about 0.10000000149.
            Box(c).SetScale(static_cast<float>(c.Float(0)));
            return TVariant();
        });
    // WheelPage has a setter only, so scripts cannot read it back.
    cls.Writable("WheelPage", [](TCall& c) {
        Box(c).WheelPage(c.Int(0));
        return TVariant();
    });
}

} // namespace

void RegisterPaintBoxClass(platform::script::TAdapterRegistry& adapter) {
    // The document class names no parent, unlike the layer kinds.
    TClassInfo& cls = adapter.AddClass<TZorvPaintBox>("ZorvGraphic", "TZorvPaintBox");
    // The owner argument is not used: the script that makes a document frees it.
    cls.Constructor(1, [](TCall& c) { return c.Run.Adopt(std::make_unique<TZorvPaintBox>()); });
    RegisterMethods(cls);
    RegisterIndexed(cls);
    RegisterProperties(cls);
}

} // namespace pageengine::scriptbinding
