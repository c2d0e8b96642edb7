/*
 * Builds file names from patterns whose "<name>" placeholders take the spool user or the text of a
 * first-page text layer. FieldValueOf finds each value, SanitizeFileName makes it file-safe, and
 * ExpandPlaceholders replaces placeholders until none is left.
 */
#include "conversion/delivery/FilePlaceholders.h"

#include "pageengine/layers/text/ZorvGraphicText.h"

namespace conversion {

std::string FieldValueOf(const pageengine::TZorvPaintBox& box, const std::string& user,
                         const std::string& name) {
    if (name == "USER_SPOOL")
        return user;
    const int index = box.LayerIndexOfNamePage(0, name);
    if (index < 0)
        return {};
    // A layer of that name that is not a text layer gives empty text.
    const auto* text = dynamic_cast<const pageengine::TZorvGraphicText*>(&box.Layer(0, index));
    return text != nullptr ? text->Text() : std::string();
}

std::string SanitizeFileName(std::string_view text) {
    // These two would name the current or parent folder, so each character becomes "-".
    if (text == "." || text == "..")
        return std::string(text.size(), '-');
    std::string safe(text);
    for (char& c : safe) {
        const auto code = static_cast<unsigned char>(c);
        if (code < 32 || code == 127 || std::string_view("\\/:*?<>|\"").find(c) != std::string_view::npos)
            c = '-';
    }
    return safe;
}

std::string ExpandPlaceholders(const pageengine::TZorvPaintBox& box, const std::string& user,
                               const std::string& pattern) {
    std::string result = pattern;
    for (;;) {
        // For "<A>_<B>.pdf", where layer A reads "x/y", the first round turns every "<A>" into
        // "x-y" and the next handles "<B>".
        const std::size_t open = result.find('<');
        if (open == std::string::npos)
            break;
        const std::size_t close = result.find('>', open + 1);
        if (close == std::string::npos)
            break;
        const std::string placeholder = result.substr(open, close - open + 1);
        const std::string value =
            SanitizeFileName(FieldValueOf(box, user, placeholder.substr(1, placeholder.size() - 2)));
        // Values hold no brackets, so every round removes at least one "<".
        for (std::size_t at = result.find(placeholder); at != std::string::npos;
             at = result.find(placeholder, at + value.size()))
            result.replace(at, placeholder.size(), value);
    }
    return result;
}

} // namespace conversion
