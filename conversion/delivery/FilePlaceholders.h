#pragma once
// File names with placeholders: "<" + name + ">" stands for the spool user
// ("USER_SPOOL") or for the text of the text layer of that name on the
// document's first page. Values are made file-safe, so a name built from
// them cannot leave the folder the template names.
#include "pageengine/ZorvPaintBox.h"

#include <string>
#include <string_view>

namespace conversion {

// "USER_SPOOL": user; else the text of the first page's text layer named
// name; else empty text.
std::string FieldValueOf(const pageengine::TZorvPaintBox& box, const std::string& user,
                         const std::string& name);

// \ / : * ? < > | and the double quote become "-", and so does every
// control character; "." and ".." become "-" and "--". An empty value stays
// empty.
std::string SanitizeFileName(std::string_view text);

// Replaces every placeholder by its file-safe value. Text after a "<" that
// no ">" follows is left as it is.
std::string ExpandPlaceholders(const pageengine::TZorvPaintBox& box, const std::string& user,
                               const std::string& pattern);

} // namespace conversion
