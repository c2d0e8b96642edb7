/*
 * Reads small XML texts from memory through XmlDocument and checks the element view it gives:
 * names, attributes, child order, missing attributes as empty, and core::ReadError on broken or
 * empty input.
 */
#include "core/Exception.h"
#include "platform/xml/XmlDocument.h"

#include <gtest/gtest.h>

using platform::xml::XmlDocument;

TEST(XmlDocument, ReadsAttributesAndChildrenInOrderAsWin1252) {
    auto doc = XmlDocument::FromMemory(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><r a=\"\xc3\xa8\"><x n=\"1\"/>text<y/><x n=\"2\"/></r>");
    auto root = doc.Root();
    EXPECT_EQ(root.Name(), "r");
    EXPECT_EQ(root.Attribute("a"), "\xe8");
    EXPECT_EQ(root.Attribute("missing"), "");
    auto children = root.Children();
    // The text between the first x and y is not a child, so x, y and x make three.
    ASSERT_EQ(children.size(), 3u);
    EXPECT_EQ(children[0].Attribute("n"), "1");
    EXPECT_EQ(children[1].Name(), "y");
    EXPECT_EQ(root.Child("x").Attribute("n"), "1");
}

TEST(XmlDocument, RefusesBrokenXmlAndDoesNotExpandExternalEntities) {
    EXPECT_THROW(XmlDocument::FromMemory("<r><x></r>"), core::ReadError);
    EXPECT_THROW(XmlDocument::FromMemory(""), core::ReadError);
    // The external entity must not be replaced by the named file's content; the check looks for
    // text that content would hold.
    auto doc = XmlDocument::FromMemory(
        "<!DOCTYPE r [<!ENTITY e SYSTEM \"file:///etc/passwd\">]><r>&e;</r>");
    EXPECT_EQ(doc.Root().Text().find("root:"), std::string::npos);
}
