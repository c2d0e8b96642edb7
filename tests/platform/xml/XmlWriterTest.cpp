/*
 * Builds a small document with XmlWriter, saves it with SaveToString under a declared encoding,
 * and reads it back with XmlDocument to check that names, attributes and nesting survive. Values
 * are byte strings that read back byte for byte under both UTF-8 and windows-1252. Bytes that XML
 * cannot carry become '?', and an unknown encoding throws.
 */
#include "platform/xml/XmlWriter.h"
#include "core/Exception.h"
#include "platform/xml/XmlDocument.h"

#include <gtest/gtest.h>

using platform::xml::XmlDocument;
using platform::xml::XmlWriter;

namespace {

XmlWriter Sample(std::string_view value) {
    XmlWriter writer("Document");
    writer.Root().SetAttribute("P", "2");
    auto child = writer.Root().AddChild("__f");
    child.SetAttribute("TX", value);
    writer.Root().AddChild("__p").AddChild("__s");
    return writer;
}

} // namespace

TEST(XmlWriter, WritesTheDeclaredEncodingAndReadsBackEveryWin1252Character) {
    std::string all;
    // Every byte from space to 0xFF, then the whitespace and markup characters that need escaping
    // in an attribute.
    for (int c = 0x20; c < 0x100; ++c)
        all.push_back(static_cast<char>(c));
    all += "\t\n\r<&>\"'";
    for (const std::string encoding : {"UTF-8", "windows-1252"}) {
        SCOPED_TRACE(encoding);
        const std::string text = Sample(all).SaveToString(encoding);
        // rfind at position 0 tests that the text starts with the declaration.
        EXPECT_EQ(text.rfind("<?xml version=\"1.0\" encoding=\"" + encoding + "\"?>", 0), 0u) << text;
        const XmlDocument doc = XmlDocument::FromMemory(text);
        EXPECT_EQ(doc.Root().Name(), "Document");
        EXPECT_EQ(doc.Root().Attribute("P"), "2");
        const auto children = doc.Root().Children();
        ASSERT_EQ(children.size(), 2u);
        EXPECT_EQ(children[0].Attribute("TX"), all);
        EXPECT_EQ(children[1].Child("__s").Name(), "__s");
    }
}

TEST(XmlWriter, WindowsEncodingKeepsLettersAsSingleBytes) {
    const std::string text = Sample("citt\xe0 \x80").SaveToString("windows-1252");
    // With windows-1252 the bytes 0xE0 and 0x80 stay single bytes in the output, not multibyte
    // sequences or character references.
    EXPECT_NE(text.find("TX=\"citt\xe0 \x80\""), std::string::npos) << text;
}

TEST(XmlWriter, ControlCodesThatXmlCannotCarryBecomeQuestionMarks) {
    // The split literals keep a hex escape from swallowing the following letter, and the length of
    // 9 keeps the embedded zero byte.
    const std::string value("a\x01"
                            "b\x1b"
                            "c\x0c"
                            "d\0e",
                            9);
    const std::string text = Sample(value).SaveToString();
    const XmlDocument doc = XmlDocument::FromMemory(text);
    EXPECT_EQ(doc.Root().Child("__f").Attribute("TX"), "a?b?c?d?e");
}

TEST(XmlWriter, UnknownEncodingFails) {
    EXPECT_THROW(Sample("x").SaveToString("no-such-encoding"), core::Exception);
}
