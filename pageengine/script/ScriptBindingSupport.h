#pragma once
// Shared pieces of the page engine's script binding: properties registered
// as a reader and a writer pair, and the registration steps of each group.
#include "pageengine/ZorvPaintBox.h"
#include "pageengine/layers/LayerKinds.h"
#include "platform/script/AdapterRegistry.h"

#include <string>
#include <type_traits>
#include <utility>

namespace pageengine::scriptbinding {

using platform::script::TCall;
using platform::script::TClassInfo;
using platform::script::TVariant;

// A property a script both reads and assigns: the reader takes no argument,
// the writer gets the assigned value as its only argument.
template <class Read, class Write>
void ReadWrite(TClassInfo& cls, const std::string& name, Read read, Write write) {
    cls.Method(name, 0, std::move(read));
    cls.Writable(name, std::move(write));
}

// A field stored as it is: Booleans, text, single-precision floating values
// and integers of any width (a larger integer keeps its low bits).
template <class Field> TVariant FieldValue(const Field& value) {
    if constexpr (std::is_same_v<Field, bool> || std::is_same_v<Field, std::string>)
        return TVariant(value);
    else if constexpr (std::is_floating_point_v<Field>)
        return TVariant(static_cast<double>(value));
    else
        return TVariant(static_cast<std::int32_t>(value));
}
template <class Field> Field FieldOf(const TVariant& value) {
    if constexpr (std::is_same_v<Field, bool>)
        return value.AsBoolean();
    else if constexpr (std::is_same_v<Field, std::string>)
        return value.AsText();
    else if constexpr (std::is_floating_point_v<Field>)
        return static_cast<Field>(value.AsFloat());
    else
        return static_cast<Field>(value.AsInteger());
}
template <class Object, class Field>
void FieldProperty(TClassInfo& cls, const std::string& name, Field Object::*field) {
    ReadWrite(
        cls, name, [field](TCall& c) { return FieldValue(c.SelfAs<Object>().*field); },
        [field](TCall& c) {
            c.SelfAs<Object>().*field = FieldOf<Field>(c.Args[0]);
            return TVariant();
        });
}

// The object of a script argument, which must be there.
template <class T> T& Required(const TCall& call, std::size_t index) {
    T* object = call.Object<T>(index);
    if (!object)
        throw platform::script::TScriptFailure("Access violation: no object given", "EAccessViolation");
    return *object;
}

// Create (Owner, PageIndex) of a layer kind: the layer joins that page of the
// owner (-1: its current page) and belongs to it.
template <class Kind> void LayerConstructor(TClassInfo& cls) {
    cls.Constructor(2, [](TCall& c) {
        return TVariant::Object(&NewLayer<Kind>(Required<TZorvPaintBox>(c, 0), c.Int(1)));
    });
}

void RegisterGraphicsClasses(platform::script::TAdapterRegistry& adapter);
void RegisterListClasses(platform::script::TAdapterRegistry& adapter);
void RegisterPaintBoxClass(platform::script::TAdapterRegistry& adapter);
// The base class of every layer.
void RegisterLayerClasses(platform::script::TAdapterRegistry& adapter);
// Every layer kind of kLayerKinds under its class name, in the table's order
// (ScriptBindingsLayerKinds.cpp); each kind's registration is one of these.
void RegisterLayerKinds(platform::script::TAdapterRegistry& adapter);
void RegisterTextLayer(platform::script::TAdapterRegistry& adapter, const TLayerKindInfo& kind);
void RegisterShapeLayer(platform::script::TAdapterRegistry& adapter, const TLayerKindInfo& kind);
void RegisterImageLayer(platform::script::TAdapterRegistry& adapter, const TLayerKindInfo& kind);
void RegisterBarcodeLayer(platform::script::TAdapterRegistry& adapter, const TLayerKindInfo& kind);
void RegisterRichTextLayer(platform::script::TAdapterRegistry& adapter, const TLayerKindInfo& kind);

} // namespace pageengine::scriptbinding
