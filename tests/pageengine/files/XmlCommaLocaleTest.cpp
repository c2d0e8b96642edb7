// The XML document form writes and reads its numbers with "." whatever the
// process's locale.
#include "DocumentFileSupport.h"
#include "support/CommaLocale.h"

#include "pageengine/layers/shape/ZorvShape.h"
#include "platform/container/ProtectedContainer.h"

#include <gtest/gtest.h>

namespace pageengine {
namespace {

TEST(XmlDocumentFile, NumbersKeepThePointUnderACommaLocale) {
    // Switches the process to a locale whose decimal separator is a comma, and skips when the
    // system has none, since nothing would be tested then.
    testsupport::CommaLocale comma;
    if (!comma.Active())
        GTEST_SKIP() << comma.WhyNot();
    testing::ScratchFolder folder;
    TZorvPaintBox original;
    testing::FillSample(original);
    // Left, top, right, bottom.
    NewLayer<TZorvShape>(original, 0).SetLocation({10, 20.5, 110.25, 40});
    // 0.000001 checks the exponent form: the writer must give it as "1E-6", with no comma
    // anywhere.
    NewLayer<TZorvShape>(original, 0).SetLocation({0.000001, 0.125, 1234.5, 3.75});
    original.SaveToFile(folder.File("doc.zvd"));

    // The saved file is a protected container; unpacking it with the default document password
    // gives the XML text.
    const std::string xml = platform::container::Unpack(
        testing::ReadBytes(folder.File("doc.zvd")), std::string(platform::container::kDefaultDocumentPassword));
    EXPECT_NE(xml.find(R"(T="20.5" L="10" R="110.25" B="40")"), std::string::npos);
    EXPECT_NE(xml.find(R"(T="0.125" L="1E-6" R="1234.5" B="3.75")"), std::string::npos);

    TZorvPaintBox copy;
    testing::ReportLog log(copy);
    copy.LoadFromFile(folder.File("doc.zvd"));
    for (const std::string& message : log.Messages)
        EXPECT_EQ(message.substr(0, 5), "0015 ") << message; // image layers without a shared picture
    ASSERT_EQ(copy.PagesCount(), original.PagesCount());
    // The two shapes were added last, so they take the last two places on page 0 and must read
    // back exactly, decimals included.
    const int last = copy.Page(0).Count() - 1;
    EXPECT_EQ(copy.Layer(0, last - 1).Location, (TLocation{10, 20.5, 110.25, 40}));
    EXPECT_EQ(copy.Layer(0, last).Location, (TLocation{0.000001, 0.125, 1234.5, 3.75}));
}

} // namespace
} // namespace pageengine
