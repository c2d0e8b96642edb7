/*
 * Tests FromMemoryLargeValues, which reads attribute values that FromMemory refuses. It refuses
 * any document type declaration with a ReadError, wherever it stands and however the text is
 * encoded, before any entity in it is expanded.
 */
#include "core/Exception.h"
#include "platform/xml/XmlDocument.h"

#include <gtest/gtest.h>

#include <string>

using platform::xml::XmlDocument;

TEST(XmlLargeValues, ValuesBeyondTheUsualLimitAreRead) {
    const std::string value(12'000'000, 'A');
    const std::string text = "<r v=\"" + value + "\"/>";
    // The 12,000,000-character value makes FromMemory throw, while the large-values reader returns
    // it whole.
    EXPECT_THROW(XmlDocument::FromMemory(text), core::ReadError);
    EXPECT_EQ(XmlDocument::FromMemoryLargeValues(text).Root().Attribute("v").size(), value.size());
}

// Nine levels of entities, each ten of the one below: about 1 KB that would
// expand to 10^9 characters.
std::string NestedEntities() {
    std::string text = "<?xml version=\"1.0\"?>\n<!DOCTYPE r [\n<!ENTITY e0 \"laughlaugh\">\n";
    // Level n is ten references to level n-1, so e9 stands for 10^9 copies of e0, and the document
    // uses it twice.
    for (int level = 1; level <= 9; ++level) {
        text += "<!ENTITY e" + std::to_string(level) + " \"";
        for (int i = 0; i < 10; ++i)
            text += "&e" + std::to_string(level - 1) + ";";
        text += "\">\n";
    }
    return text + "]>\n<r v=\"&e9;\">&e9;</r>";
}

// Prefixes the little-endian byte order mark and follows each byte with a zero byte, which is
// correct only for ASCII input.
std::string Utf16(const std::string& ascii) {
    std::string text = "\xff\xfe";
    for (char c : ascii) {
        text.push_back(c);
        text.push_back('\0');
    }
    return text;
}

// Returns the ReadError message, or "read" when the text parses; other exceptions pass through.
std::string RefusalOf(const std::string& text) {
    try {
        XmlDocument::FromMemoryLargeValues(text);
    } catch (const core::ReadError& e) {
        return e.Message();
    }
    return "read";
}

TEST(XmlLargeValues, DocumentTypeDeclarationsAreRefusedBeforeAnyEntity) {
    // Twenty million spaces inside the internal subset, so the refusal has to come at its start
    // rather than after reading it through.
    const std::string declarations(20'000'000, ' ');
    struct Case {
        const char* what;
        std::string text;
    };
    const Case cases[] = {
        {"nested entities", NestedEntities()},
        {"internal subset", "<!DOCTYPE r [<!ENTITY a \"aaaa\">]><r v=\"&a;\"/>"},
        {"external identifier", "<!DOCTYPE r SYSTEM \"r.dtd\"><r/>"},
        {"after a comment and a processing instruction", "<?xml version=\"1.0\"?><!-- c --><?p x?>"
                                                         "<!DOCTYPE r><r/>"},
        {"in the document files' encoding", "<?xml version=\"1.0\" encoding=\"windows-1252\"?>"
                                            "<!DOCTYPE Document []><Document/>"},
        {"in UTF-16", Utf16("<!DOCTYPE r [<!ENTITY a \"aaaa\">]><r v=\"&a;\"/>")},
        {"a long internal subset", "<!DOCTYPE r [" + declarations + "]><r/>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Refused where the declaration starts: the entities are never
        // expanded (a hang here is what ctest's timeout catches).
        EXPECT_EQ(RefusalOf(c.text), "XML document with a document type declaration");
    }
    // Broken XML is still broken XML, and a document without a declaration
    // reads as before.
    EXPECT_NE(RefusalOf("<r><x></r>"), "read");
    // DOCTYPE inside a comment does not count, and the predefined and character references are
    // still resolved, which the next line shows as "&A".
    EXPECT_EQ(RefusalOf("<?xml version=\"1.0\"?><!-- DOCTYPE --><r v=\"&amp;&#65;\"/>"), "read");
    EXPECT_EQ(XmlDocument::FromMemoryLargeValues("<r v=\"&amp;&#65;\"/>").Root().Attribute("v"), "&A");
}
