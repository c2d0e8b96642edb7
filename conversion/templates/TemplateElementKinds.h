#pragma once
// The table of the kinds of template element: the names of each in its page
// and its detail form, and the kind of layer it places. The composition
// tells elements apart by their layer kind, in switches without default.
#include "pageengine/layers/LayerKinds.h"

#include <string_view>

namespace conversion {

// One kind of template element, in its page and its detail form.
struct TTemplateElementKind {
    std::string_view Page;
    std::string_view Detail;
    pageengine::TLayerKind Layer; // the layer it places
    bool FromSpool;               // its text is cut from the spool (a field, a barcode)
};

// Every element kind a template places a layer with.
inline constexpr TTemplateElementKind kTemplateElements[] = {
    {"__f", "__fd", pageengine::TLayerKind::Text, true},
    {"__t", "__td", pageengine::TLayerKind::Text, false},
    {"__s", "__sd", pageengine::TLayerKind::Shape, false},
    {"__i", "__id", pageengine::TLayerKind::Image, false},
    {"__b", "__bd", pageengine::TLayerKind::Barcode, true},
};

// The kind of a page or detail element named name; nullptr for any other name.
constexpr const TTemplateElementKind* TemplateElementKind(std::string_view name) {
    for (const TTemplateElementKind& kind : kTemplateElements)
        if (kind.Page == name || kind.Detail == name)
            return &kind;
    return nullptr;
}

} // namespace conversion
