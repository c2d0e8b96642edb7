#pragma once
// TrueType font programs read and parsed once per process and shared by
// every libharu document. A document writes a font through its own copy of
// the shared description: its own PDF name, its own font descriptor and its
// own record of the glyphs it used (the subset it embeds), over the shared
// tables of the program. Documents are written on one thread at a time: an
// embedded program's file is read while the document measures and saves.
#include "platform/pdf/FontLocator.h"

#include <hpdf.h>
#include <hpdf_fontdef.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform::pdf {

class HaruFontCopy {
public:
    // The document's font object, once made.
    HPDF_Font Handle = nullptr;
    // The description libharu's font objects of one document refer to.
    HPDF_FontDef Definition() { return &definition_; }
    const FontFile& File() const { return file_; }
    bool Embedded() const { return attributes_.embedding != HPDF_FALSE; }
    // The font's own PostScript name, without a subset tag.
    std::string_view ProgramName() const { return programName_; }
    // The name the PDF gives the font (BaseFont and FontName).
    std::string_view PdfName() const { return attributes_.base_font; }
    // Refers to the font by this name (at most 127 bytes are kept).
    void Rename(std::string_view name);
    // The six capital letters that mark an embedded subset ("HPDFAA+...").
    void Tag(const char* tag);
    // Makes the document's font object, WinAnsiEncoding, and keeps it as
    // Handle; its program is compressed when the document compresses
    // metadata. Null when libharu refuses.
    HPDF_Font Attach(HPDF_Doc doc);

private:
    friend std::unique_ptr<HaruFontCopy> CopyFontProgram(const FontFile& file, bool embed);
    HaruFontCopy() = default;

    FontFile file_;
    std::string programName_;
    HPDF_FontDef_Rec definition_{};
    HPDF_TTFontDefAttr_Rec attributes_{};
    std::vector<HPDF_BYTE> usedGlyphs_;
};

// A document's copy of the program in the file, parsed on the first call of
// the process for the file and embedding; nothing when libharu cannot read
// the file, or when embed is asked and the font's licence does not allow it.
std::unique_ptr<HaruFontCopy> CopyFontProgram(const FontFile& file, bool embed);

} // namespace platform::pdf
