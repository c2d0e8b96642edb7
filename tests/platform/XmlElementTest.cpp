/*
 * XmlElement::CopyOf turns a parsed element into a self-contained tree of names, ordered attribute
 * pairs and children; the tests check that it outlives its document and that the parser rejects
 * entities that expand exponentially.
 */
#include "platform/xml/XmlElement.h"
#include "core/Exception.h"
#include "platform/xml/XmlDocument.h"

#include <gtest/gtest.h>

using platform::xml::XmlDocument;
using platform::xml::XmlElement;

TEST(XmlElement, CopiesAWholeElementThatOutlivesItsDocument) {
    XmlElement copy;
    {
        auto doc = XmlDocument::FromMemory(
            "<r><__f N=\"Prezzo\" T=\"1.5\" V=\"a&amp;b &#233;\"><x k=\"1\"><y/></x><!-- c --></__f></r>");
        // The document dies at the closing brace, so every later check reads only what the copy
        // owns.
        copy = XmlElement::CopyOf(doc.Root().Children()[0]);
    }
    EXPECT_EQ(copy.Name, "__f");
    ASSERT_EQ(copy.Attributes.size(), 3u);
    EXPECT_EQ(copy.Attributes[0].first, "N");
    EXPECT_EQ(copy.Attribute("V"), "a&b \xe9");
    EXPECT_EQ(copy.Attribute("missing"), "");
    EXPECT_TRUE(copy.HasAttribute("T"));
    EXPECT_FALSE(copy.HasAttribute("t")) << "names count letter case";
    // The comment inside __f is not kept as a child, which leaves only x.
    ASSERT_EQ(copy.Children.size(), 1u);
    EXPECT_EQ(copy.Children[0].Attribute("k"), "1");
    EXPECT_EQ(copy.Children[0].Children[0].Name, "y");
}

TEST(XmlDocument, RefusesEntityBombs) {
    std::string bomb = "<!DOCTYPE r [<!ENTITY a \"aaaaaaaaaa\">";
    std::string previous = "a";
    // Each level holds ten references to the one before: a is 10 characters, a1 is 100, and a9 is
    // ten billion, and a9 is used twice in the root.
    for (int level = 1; level < 10; ++level) {
        const std::string name = "a" + std::to_string(level);
        bomb += "<!ENTITY " + name + " \"";
        for (int i = 0; i < 10; ++i)
            bomb += "&" + previous + ";";
        bomb += "\">";
        previous = name;
    }
    bomb += "]><r v=\"&" + previous + ";\">&" + previous + ";</r>";
    EXPECT_THROW(XmlDocument::FromMemory(bomb), core::ReadError);
}
