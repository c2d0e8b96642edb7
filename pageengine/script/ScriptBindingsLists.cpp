// The page engine's lists for scripts: pages (with the members every owned
// list shares), and the picture and page lists, which no member hands out.
#include "pageengine/ZorvPaintBox.h"
#include "pageengine/script/ScriptBindingSupport.h"
#include "pageengine/script/ScriptLayerOwnership.h"

namespace pageengine::scriptbinding {

namespace {

void RegisterLayerList(platform::script::TAdapterRegistry& adapter) {
    TClassInfo& cls = adapter.AddClass<TLayerList>("ZorvGraphic", "TLayerList");
    // A free page: no document, page number 0, no size, hidden.
    cls.Constructor(0, [](TCall& c) {
        auto list = std::make_unique<TLayerList>(nullptr, 0);
        list->Visible = false;
        return c.Run.Adopt(std::move(list));
    });
    cls.Method("Add", 1, [](TCall& c) {
        auto& list = c.SelfAs<TLayerList>();
        auto& layer = Required<TCustomZorvGraphic>(c, 0);
        const int index = list.Add(TakeLayerFor(layer, list));
        SettleLayer(layer, list);
        return TVariant(index);
    });
    cls.Method("Remove", 1, [](TCall& c) {
        return TVariant(c.SelfAs<TLayerList>().Remove(c.Object<TCustomZorvGraphic>(0)));
    });
    cls.Method("IndexOf", 1, [](TCall& c) {
        return TVariant(c.SelfAs<TLayerList>().IndexOf(c.Object<TCustomZorvGraphic>(0)));
    });
    cls.Method("Insert", 2, [](TCall& c) {
        auto& list = c.SelfAs<TLayerList>();
        const int index = c.Int(0);
        auto& layer = Required<TCustomZorvGraphic>(c, 1);
        if (index < 0 || index > list.Count())
            throw core::ListError(index);
        auto taken = TakeLayerFor(layer, list);
        list.Insert(std::min(index, list.Count()), std::move(taken));
        SettleLayer(layer, list);
        return TVariant();
    });
    auto read = [](TCall& c) { return TVariant::Object(&c.SelfAs<TLayerList>().Items(c.Int(0))); };
    auto write = [](TCall& c) {
        auto& list = c.SelfAs<TLayerList>();
        const int index = c.Int(0);
        auto& layer = Required<TCustomZorvGraphic>(c, 1);
        TCustomZorvGraphic* replaced = &list.Items(index);
        if (replaced == &layer)
            return TVariant();
        auto taken = TakeLayerFor(layer, list);
        // Taking the layer off this very page may have moved the replaced one.
        list.SetItems(list.IndexOf(replaced), std::move(taken));
        SettleLayer(layer, list);
        return TVariant();
    };
    cls.IndexedRead("Items", 1, read);
    cls.DefaultRead(1, read);
    cls.IndexedWrite("Items", 1, write);
    cls.DefaultWrite(1, write);
    cls.Method("PageWidth", 0, [](TCall& c) { return TVariant(c.SelfAs<TLayerList>().PageWidth()); });
    cls.Method("PageHeight", 0, [](TCall& c) { return TVariant(c.SelfAs<TLayerList>().PageHeight()); });
}

} // namespace

void RegisterListClasses(platform::script::TAdapterRegistry& adapter) {
    RegisterLayerList(adapter);
    TClassInfo& resource = adapter.AddClass<TZorvResource>("ZorvGraphic", "TZorvResource");
    resource.Constructor(0, [](TCall& c) { return c.Run.Adopt(std::make_unique<TZorvResource>()); });
    // The picture and page lists are known by name only: no member hands
    // them to a script.
    auto none = [](const platform::script::TScriptObject&) { return false; };
    adapter.AddClass("ZorvGraphic", "TResourceList", {}, none, typeid(void));
    adapter.AddClass("ZorvGraphic", "TPages", {}, none, typeid(void));
}

} // namespace pageengine::scriptbinding
