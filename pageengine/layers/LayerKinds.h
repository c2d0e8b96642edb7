#pragma once
// The table of the layer kinds: the one place that says what a kind is.
// A new kind is its value here, its row in kLayerKinds, its class (which
// answers Kind()) and its case in each switch over TLayerKind; the switches
// have no default, so the build names every one a new kind still lacks.
#include "core/ValueTable.h"

#include <cstdint>
#include <iterator>
#include <optional>
#include <string_view>

namespace pageengine {

class TCustomZorvGraphic;
class TZorvPaintBox;

// The kind byte that opens a layer's record in the binary document files.
// Document files keep these values: a new kind is only ever appended.
enum class TLayerKind : std::uint8_t { Text = 0, Shape = 1, Image = 2, Barcode = 3, RichText = 4 };

struct TLayerKindInfo {
    TLayerKind Kind;
    const char* Name;            // what messages and tests call the kind
    const char* ClassName;       // the class, as scripts name it
    std::string_view XmlElement; // its element in XML document files; empty: none
};

// One row per kind, in the order of their values.
inline constexpr TLayerKindInfo kLayerKinds[] = {
    {TLayerKind::Text, "text", "TZorvGraphicText", "__f"},
    {TLayerKind::Shape, "shape", "TZorvShape", "__s"},
    {TLayerKind::Image, "image", "TZorvImage", "__i"},
    {TLayerKind::Barcode, "barcode", "TZorvBarcode", "__b"},
    {TLayerKind::RichText, "rich text", "TZorvRichText", ""},
};

inline constexpr int kLayerKindCount = static_cast<int>(std::size(kLayerKinds));

// Whether kind is one of the enumerators; a value added to TLayerKind and
// not here stops the build.
constexpr bool IsLayerKind(TLayerKind kind) {
    switch (kind) {
    case TLayerKind::Text:
    case TLayerKind::Shape:
    case TLayerKind::Image:
    case TLayerKind::Barcode:
    case TLayerKind::RichText:
        return true;
    }
    return false;
}

namespace detail {

// Instantiated with the kind that lacks its row, so the build names it.
template <TLayerKind Kind> constexpr bool HasItsRow() {
    static_assert(!IsLayerKind(Kind), "this TLayerKind value has no row in kLayerKinds "
                                      "(pageengine/layers/LayerKinds.h) at the index of its value");
    return true;
}

} // namespace detail

static_assert(
    detail::HasItsRow<core::FirstValueWithoutItsRow(kLayerKinds, &TLayerKindInfo::Kind, IsLayerKind)>());
static_assert(core::RowsFollowTheValues(kLayerKinds, &TLayerKindInfo::Kind),
              "each row of kLayerKinds is at the index of its kind's value");

// The row of a kind.
constexpr const TLayerKindInfo& LayerKindInfo(TLayerKind kind) {
    return kLayerKinds[static_cast<int>(kind)];
}

// The kind a stored byte names; none for a byte no kind has.
constexpr std::optional<TLayerKind> LayerKindOfByte(std::uint8_t value) {
    if (value >= kLayerKindCount)
        return std::nullopt;
    return static_cast<TLayerKind>(value);
}

// The kind whose XML element is named name; none for another name.
constexpr std::optional<TLayerKind> LayerKindOfXmlElement(std::string_view name) {
    for (const TLayerKindInfo& row : kLayerKinds)
        if (!row.XmlElement.empty() && row.XmlElement == name)
            return row.Kind;
    return std::nullopt;
}

// Creates a layer of the kind on page pageIndex of the document (-1: its
// current page), as NewLayer does.
TCustomZorvGraphic& NewLayerOfKind(TZorvPaintBox& document, TLayerKind kind, int pageIndex);

} // namespace pageengine
