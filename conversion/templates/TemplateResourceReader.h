#pragma once
// Reading one child of a template's root into the engine's tables, its
// detail area and the document: document types and their conditions, break
// rules, the detail area with its row-type rules, scripts, pre-transformation
// operations and conditions, fonts to embed and shared pictures.
#include "conversion/EngineTables.h"
#include "conversion/templates/TemplateSettings.h"
#include "platform/xml/XmlDocument.h"

#include <functional>
#include <string>

namespace conversion {

// Where the shared pictures and the fonts to embed of a template go: the
// page engine document's shared pictures (each handed as its element, whose
// "T" is the picture text) and AddEmbeddedFont.
struct TTemplateDocumentTarget {
    std::function<void(const platform::xml::XmlNode& picture)> AddResource;
    std::function<void(const std::string& fontName)> AddEmbeddedFont;
};

// Takes one child; names it does not know are left alone. A required value
// that is missing or does not convert raises core::ConvertError; what
// earlier children stored stays stored. Returns true when the child was one
// it reads.
bool LoadTemplateResource(const platform::xml::XmlNode& child, TEngineTables& tables, TDetailArea& area,
                          const TTemplateDocumentTarget& document);

} // namespace conversion
