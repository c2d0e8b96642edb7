// Every layer kind of kLayerKinds comes back from each document file as the
// kind it was, and the records after it are read as they were written.
#include "DocumentFileSupport.h"

#include "pageengine/layers/LayerKinds.h"
#include "pageengine/layers/text/ZorvGraphicText.h"

#include <gtest/gtest.h>

#include <string>

namespace pageengine {
namespace {

using testing::ScratchFolder;

using SaveFunction = void (TZorvPaintBox::*)(const std::string&);

struct DocumentFile {
    const char* name;
    SaveFunction save;
    SaveFunction load;
    bool xml;           // holds only the kinds with an XML element
    const char* source; // where the kinds are written and read
};

const DocumentFile kFiles[] = {
    {"plain binary", &TZorvPaintBox::SaveToFileAsStream, &TZorvPaintBox::LoadFromFileAsStream, false,
     "the kind's SaveToStream and LoadFromStream (pageengine/files/Zorv<Kind>Record.cpp), "
     "NewLayerOfKind (pageengine/layers/LayerKinds.cpp)"},
    {"paged binary", &TZorvPaintBox::SaveToFileAsStream2, &TZorvPaintBox::LoadFromFileAsStream2, false,
     "the kind's SaveToStream and LoadFromStream (pageengine/files/Zorv<Kind>Record.cpp), "
     "NewLayerOfKind (pageengine/layers/LayerKinds.cpp)"},
    {"XML", &TZorvPaintBox::SaveToFile, &TZorvPaintBox::LoadFromFile, true,
     "WriteLayer (pageengine/files/XmlDocumentWriter.cpp), ReadLayer "
     "(pageengine/files/XmlDocumentReader.cpp)"},
};

TEST(LayerKinds, EveryKindIsMadeAsItselfAndAnswersItsKind) {
    for (const TLayerKindInfo& row : kLayerKinds) {
        TZorvPaintBox document;
        TCustomZorvGraphic& layer = NewLayerOfKind(document, row.Kind, 0);
        EXPECT_EQ(layer.Kind(), row.Kind)
            << "layer kind " << row.Name << ": its class does not answer its kind from Kind() "
            << "(pageengine/layers/<kind>/, or its case in NewLayerOfKind, pageengine/layers/LayerKinds.cpp)";
        EXPECT_EQ(document.Page(0).Count(), 1) << "layer kind " << row.Name;
    }
}

// Page 0 holds the layer of the kind, then a text layer; page 1 a text
// layer: a record read with the wrong length shows on both.
TEST(LayerKinds, EveryKindComesBackFromEveryDocumentFile) {
    ScratchFolder folder;
    for (const TLayerKindInfo& row : kLayerKinds) {
        TZorvPaintBox original;
        original.AddPage();
        TCustomZorvGraphic& layer = NewLayerOfKind(original, row.Kind, 0);
        layer.Name = "Kind";
        layer.SetLocation({10, 20, 110, 60});
        NewLayer<TZorvGraphicText>(original, 0).Name = "After";
        NewLayer<TZorvGraphicText>(original, 1).Name = "Second page";
        for (const DocumentFile& format : kFiles) {
            const std::string file = folder.File(std::string(row.Name) + " " + format.name + ".orx");
            const std::string what = std::string("layer kind ") + row.Name + ", " + format.name +
                                     " document file " + file + "; see " + format.source;
            (original.*format.save)(file);
            TZorvPaintBox copy;
            (copy.*format.load)(file);
            ASSERT_EQ(copy.PagesCount(), 2) << what;
            const bool kept = !format.xml || !row.XmlElement.empty();
            std::vector<std::string> names;
            for (const auto& read : copy.Page(0))
                names.push_back(read->Name);
            const std::vector<std::string> expected =
                kept ? std::vector<std::string>{"Kind", "After"} : std::vector<std::string>{"After"};
            ASSERT_EQ(names, expected) << what;
            if (kept) {
                EXPECT_EQ(copy.Layer(0, 0).Kind(), row.Kind) << what;
                // The bottom of some kinds follows their content.
                const TLocation& place = copy.Layer(0, 0).Location;
                EXPECT_EQ((std::vector<double>{place.Left, place.Top, place.Right}),
                          (std::vector<double>{10, 20, 110}))
                    << what;
            }
            EXPECT_EQ(copy.Layer(0, static_cast<int>(names.size()) - 1).Kind(), TLayerKind::Text) << what;
            ASSERT_EQ(copy.Page(1).Count(), 1) << what;
            EXPECT_EQ(copy.Layer(1, 0).Name, "Second page") << what;
        }
    }
}

} // namespace
} // namespace pageengine
