// Every element kind of kTemplateElements places, in its page and its detail
// form, a layer of the kind its row names; every layer kind but those only
// scripts make has an element that places it.
#include "conversion/templates/TemplateElementKinds.h"
#include "ComposeSupport.h"
#include "pageengine/PictureText.h"
#include "platform/canvas/Bitmap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

using conversion::kTemplateElements;
using conversion::TTemplateElementKind;
using pageengine::TLayerKind;
using testing_compose::Composed;
using testing_compose::Engine;

// Layer kinds no template element places: scripts make them.
constexpr TLayerKind kMadeByScriptsOnly[] = {TLayerKind::RichText};

// An element of the kind named "Made", with the attributes its kind requires.
std::string ElementOf(const TTemplateElementKind& kind, const std::string& name, const std::string& extra) {
    // Every element gets the same name and rectangle; the switch adds only the attribute groups
    // its layer kind reads.
    const std::string begin = "<" + name + " N=\"Made\" A=\"0\" T=\"0\" L=\"20\" R=\"120\" B=\"30\" ";
    const std::string font = "FC=\"0\" FO=\"0\" FH=\"-13\" FN=\"Arial\" FY=\"0\" FS=\"10\" ";
    const std::string penAndBrush = "BC=\"0\" BS=\"1\" PC=\"0\" PS=\"0\" PM=\"4\" PW=\"1\" ";
    const std::string spool = "ST=\"0\" SL=\"0\" SR=\"5\" SB=\"0\" ";
    // Text from the spool takes spool coordinates, fixed text takes TX instead; an image refers to
    // picture 0; a barcode takes font and spool. RichText yields an empty string.
    switch (kind.Layer) {
    case TLayerKind::Text:
        return begin + penAndBrush + font + (kind.FromSpool ? spool : "TX=\"fixed\" ") + extra + "/>";
    case TLayerKind::Shape:
        return begin + penAndBrush + "SH=\"0\" " + extra + "/>";
    case TLayerKind::Image:
        return begin + "RI=\"0\" " + extra + "/>";
    case TLayerKind::Barcode:
        return begin + font + spool + extra + "/>";
    case TLayerKind::RichText:
        break;
    }
    return {};
}

// A shared picture for the image elements.
std::string SharedPicture() {
    // A 4 x 4 bitmap is enough: the image elements only need a picture at index 0 for RI="0".
    platform::picture::TPicture picture;
    picture.SetGraphic(std::make_unique<platform::canvas::TBitmap>(4, 4));
    return "<__rs T=\"" + pageengine::PictureToText(&picture) + "\"/>";
}

const std::string kArea =
    "<__dt T=\"100\" L=\"0\" R=\"700\" B=\"200\" ST=\"1\" SL=\"0\" SR=\"80\" SB=\"10\"/>";

TEST(TemplateElementKinds, EveryElementPlacesALayerOfItsKind) {
    // Each kind is composed twice, once under its page name and once under its detail name.
    for (const TTemplateElementKind& kind : kTemplateElements) {
        for (const bool detail : {false, true}) {
            const std::string name(detail ? kind.Detail : kind.Page);
            // The failure message names the table and the places that turn an element into a
            // layer, so a new kind can be traced.
            const std::string what = "template element " + name +
                                     " (kTemplateElements, "
                                     "conversion/templates/TemplateElementKinds.h) places a " +
                                     pageengine::LayerKindInfo(kind.Layer).Name +
                                     " layer: see PlaceGraphic (conversion/compose/GraphicElements.cpp), "
                                     "ReadGraphicElement (conversion/compose/ComposedElement.cpp) and "
                                     "PlaceMasterElement (conversion/compose/TextElements.cpp)";
            Engine e;
            e.engine->IsMain = false; // the document keeps its page
            // The picture and the area come before the element. Only the detail form gets RT="1",
            // which ties it to the area's rows.
            e.Convert(Composed(SharedPicture() + kArea + ElementOf(kind, name, detail ? "RT=\"1\"" : ""), 5),
                      {"12345 first", "RIGA 1"});
            ASSERT_EQ(e.box.PagesCount(), 1) << what << ::testing::PrintToString(e.service.Lines);
            // Detail layers are prefixed with their row index, starting at 000.
            const std::string layerName = detail ? "@000@Made" : "Made";
            const int index = e.box.LayerIndexOfNamePage(0, layerName);
            ASSERT_GE(index, 0) << what << ": no layer " << layerName
                                << ::testing::PrintToString(e.service.Lines);
            EXPECT_EQ(e.box.Layer(0, index).Kind(), kind.Layer) << what;
        }
    }
}

TEST(TemplateElementKinds, EveryLayerKindButThoseOfScriptsHasItsElement) {
    // Each kind in kLayerKinds is checked against both tables.
    for (const pageengine::TLayerKindInfo& row : pageengine::kLayerKinds) {
        const bool placed =
            std::any_of(std::begin(kTemplateElements), std::end(kTemplateElements),
                        [&](const TTemplateElementKind& kind) { return kind.Layer == row.Kind; });
        const bool scriptsOnly = std::find(std::begin(kMadeByScriptsOnly), std::end(kMadeByScriptsOnly),
                                           row.Kind) != std::end(kMadeByScriptsOnly);
        // Exactly one must hold. Both true means a kind is placed yet listed as made by scripts
        // only; both false means a kind has no element.
        EXPECT_NE(placed, scriptsOnly)
            << "layer kind " << row.Name
            << (placed ? " is placed by a template element, yet listed as made by "
                         "scripts only (kMadeByScriptsOnly, this file)"
                       : " has no template element: its row belongs in "
                         "kTemplateElements (conversion/templates/TemplateElementKinds.h)");
    }
}

} // namespace
