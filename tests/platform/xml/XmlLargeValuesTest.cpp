#include "core/Exception.h"
#include "platform/xml/XmlDocument.h"

#include <gtest/gtest.h>

using platform::xml::XmlDocument;

TEST(XmlLargeValues, ValuesBeyondTheUsualLimitAreRead) {
    const std::string value(12'000'000, 'A');
    const std::string text = "<r v=\"" + value + "\"/>";
    EXPECT_THROW(XmlDocument::FromMemory(text), core::ReadError);
    EXPECT_EQ(XmlDocument::FromMemoryLargeValues(text).Root().Attribute("v").size(), value.size());
}

TEST(XmlLargeValues, DocumentTypeDeclarationsAreRefused) {
    const char* laughs = "<!DOCTYPE r [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;\">]>"
                         "<r v=\"&b;\"/>";
    EXPECT_THROW(XmlDocument::FromMemoryLargeValues(laughs), core::ReadError);
    EXPECT_THROW(XmlDocument::FromMemoryLargeValues("<!DOCTYPE r SYSTEM \"r.dtd\"><r/>"), core::ReadError);
    EXPECT_THROW(XmlDocument::FromMemoryLargeValues("<r><x></r>"), core::ReadError);
}
