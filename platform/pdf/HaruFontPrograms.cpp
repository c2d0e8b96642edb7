/*
 * Keeps one parsed TrueType description per file, face index and embedding choice for the whole
 * process, and gives each document a copy it can change. ProgramStore parses on first request
 * under a mutex and caches the result, failures included. CopyFontProgram copies the shared
 * description and its attribute record and gives the copy its own glyph-use flags, so renaming,
 * tagging and subset marking touch only that document. Attach then turns the copy into a document
 * font.
 */
#include "platform/pdf/HaruFontPrograms.h"

#include <hpdf_doc.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <mutex>
#include <tuple>

namespace platform::pdf {
namespace {

// The parsed programs of the process. A private libharu document lends its
// memory manager; the programs are freed when the process ends.
class ProgramStore {
public:
    // HPDF_New with no error handler; holder_ only lends its memory manager, and a null holder
    // makes every Load return null.
    ProgramStore() : holder_(HPDF_New(nullptr, nullptr)) {}
    ~ProgramStore() {
        for (auto& [key, program] : programs_)
            if (program != nullptr)
                HPDF_FontDef_Free(program);
        HPDF_Free(holder_);
    }
    ProgramStore(const ProgramStore&) = delete;
    ProgramStore& operator=(const ProgramStore&) = delete;

    // The program, parsed on first use; null when it cannot be used.
    HPDF_FontDef Program(const FontFile& file, bool embed) {
        const std::lock_guard lock(mutex_);
        // Embedding is part of the key, so a file asked for both with and without embedding is
        // parsed twice.
        const auto key = std::make_tuple(file.Path, file.Index, embed);
        if (auto found = programs_.find(key); found != programs_.end())
            return found->second;
        HPDF_FontDef program = Load(file, embed);
        // A null result is cached too, so a file that failed is not read again.
        programs_.emplace(key, program);
        return program;
    }

private:
    HPDF_FontDef Load(const FontFile& file, bool embed) {
        if (holder_ == nullptr || (embed && !EmbeddingAllowed(file)))
            return nullptr;
        // Errors left on holder_ are cleared before and after each load, so one bad file does not
        // block the next.
        HPDF_ResetError(holder_);
        HPDF_Stream stream = HPDF_FileReader_New(holder_->mmgr, file.Path.c_str());
        if (stream == nullptr) {
            HPDF_ResetError(holder_);
            return nullptr;
        }
        const HPDF_BOOL embedding = embed ? HPDF_TRUE : HPDF_FALSE;
        // Only the file name marks a collection, and Index is passed only then.
        const bool collection = file.Path.ends_with(".ttc") || file.Path.ends_with(".TTC");
        // Both take the stream over, also when they fail.
        HPDF_FontDef program =
            collection
                ? HPDF_TTFontDef_Load2(holder_->mmgr, stream, static_cast<HPDF_UINT>(file.Index), embedding)
                : HPDF_TTFontDef_Load(holder_->mmgr, stream, embedding);
        HPDF_ResetError(holder_);
        return program;
    }

    std::mutex mutex_;
    HPDF_Doc holder_;
    std::map<std::tuple<std::string, int, bool>, HPDF_FontDef> programs_;
};

ProgramStore& Programs() {
    static ProgramStore store;
    return store;
}

void CopyName(char (&target)[HPDF_LIMIT_MAX_NAME_LEN + 1], std::string_view name) {
    // A 200-byte name keeps its first 127 bytes, with the NUL at index 127.
    const std::size_t length = std::min<std::size_t>(name.size(), HPDF_LIMIT_MAX_NAME_LEN);
    std::memcpy(target, name.data(), length);
    target[length] = '\0';
}

} // namespace

std::unique_ptr<HaruFontCopy> CopyFontProgram(const FontFile& file, bool embed) {
    HPDF_FontDef program = Programs().Program(file, embed);
    if (program == nullptr)
        return nullptr;
    const auto& attributes = *static_cast<const HPDF_TTFontDefAttr_Rec*>(program->attr);
    std::unique_ptr<HaruFontCopy> copy(new HaruFontCopy);
    copy->file_ = file;
    copy->programName_ = program->base_font;
    // These are shallow copies: the glyph and table data the records point to stay shared with the
    // cached program.
    copy->definition_ = *program;
    copy->attributes_ = attributes;
    copy->definition_.attr = &copy->attributes_;
    // Made afresh for the document when it is first written.
    copy->definition_.descriptor = nullptr;
    // Each copy starts from the flags as parsed and then marks its own used glyphs in this vector.
    copy->usedGlyphs_.assign(attributes.glyph_tbl.flgs, attributes.glyph_tbl.flgs + attributes.num_glyphs);
    copy->attributes_.glyph_tbl.flgs = copy->usedGlyphs_.data();
    return copy;
}

void HaruFontCopy::Rename(std::string_view name) {
    CopyName(definition_.base_font, name);
    CopyName(attributes_.base_font, name);
}

void HaruFontCopy::Tag(const char* tag) {
    HPDF_TTFontDef_SetTagName(&definition_, const_cast<char*>(tag));
}

HPDF_Font HaruFontCopy::Attach(HPDF_Doc doc) {
    HPDF_Encoder encoder = HPDF_GetEncoder(doc, "WinAnsiEncoding");
    if (encoder == nullptr || HPDF_GetError(doc) != HPDF_OK)
        return nullptr;
    HPDF_Font handle = HPDF_TTFont_New(doc->mmgr, Definition(), encoder, doc->xref);
    if (handle == nullptr || HPDF_GetError(doc) != HPDF_OK)
        return nullptr;
    // Added to the document's font list, as libharu adds the fonts it makes itself.
    HPDF_List_Add(doc->font_mgr, handle);
    if (doc->compression_mode & HPDF_COMP_METADATA)
        handle->filter = HPDF_STREAM_FILTER_FLATE_DECODE;
    Handle = handle;
    return handle;
}

} // namespace platform::pdf
