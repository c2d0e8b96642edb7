#pragma once
// Documents with every layer kind for the document-file tests, a text
// description of a document to compare documents by, and scratch files.
#include "pageengine/ZorvPaintBox.h"

#include <filesystem>
#include <string>
#include <vector>

namespace pageengine::testing {

// A scratch folder removed with the object.
class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    std::string File(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

// Two shared pictures (a bitmap and a JPEG) and three pages of different
// sizes, each holding layers of every kind (text, shape, image, barcode,
// rich text) with values other than the defaults.
void FillSample(TZorvPaintBox& document);

// Removes the rich-text layers, which the XML form does not describe.
void DropRichTextLayers(TZorvPaintBox& document);

// Everything the binary records keep of a document: page sizes, layers
// field by field, shared pictures byte by byte.
std::string Describe(const TZorvPaintBox& document);

std::string ReadBytes(const std::string& path);
void WriteBytes(const std::string& path, const std::string& bytes);

// The messages a document reports.
struct ReportLog {
    explicit ReportLog(TZorvPaintBox& document);
    std::vector<std::string> Messages;
};

} // namespace pageengine::testing
