// The registry the program fills at start: a page script reaches the real
// document and the SQL classes through it.
#include "conversion/scripts/ScriptAdapters.h"
#include "conversion/scripts/UDmScript.h"
#include "pageengine/ZorvPaintBox.h"
#include "pageengine/layers/text/ZorvGraphicText.h"

#include <gtest/gtest.h>

namespace conversion {
namespace {

TEST(ScriptAdapters, PageScriptAddsALayerToTheDocument) {
    RegisterScriptAdapters();
    RegisterScriptAdapters(); // a second call changes nothing
    std::vector<std::string> log;
    TScriptHost host;
    host.Log = [&log](int level, const std::string& text) { log.push_back(text); };
    pageengine::TZorvPaintBox box;
    RunPageScript(host, &box, 0, R"(
var T: Variant;
begin
  T := TZorvGraphicText.Create(Document, -1);
  T.Name := 'Stamp';
  T.Text := TSQLConnection.Create(nil).DriverName;
end.)");
    EXPECT_TRUE(log.empty()) << log.front();
    ASSERT_EQ(box.LayerIndexOfName("Stamp"), 0);
    EXPECT_EQ(dynamic_cast<pageengine::TZorvGraphicText&>(box.Layer(0, 0)).Text(), "CA400");
}

} // namespace
} // namespace conversion
