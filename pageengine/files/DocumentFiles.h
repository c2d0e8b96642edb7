#pragma once
// Reading and writing the bytes of document files, and the bounds the
// readers put on what a file may ask for.
#include "pageengine/ZorvTypes.h"
#include "platform/container/ProtectedContainer.h"

#include <cstdint>
#include <string>

namespace pageengine {

// The largest page side in page units a document file may set (about 26 m).
constexpr int MaxPageSide = 100000;
// The page dilatation a document file may set, in percent.
constexpr int MinPageDilatation = -100;
constexpr int MaxPageDilatation = 10000;
// The farthest a side of a layer's location may lie from the page's origin
// in a document file, ten times the largest page side: beyond it the value is
// damage, and whole-pixel arithmetic on it would overflow.
constexpr double MaxLayerCoordinate = 10.0 * MaxPageSide;
// The largest document file the readers take in.
constexpr std::uint64_t MaxDocumentFileSize = 1024ull * 1024 * 1024;
// The key-derivation rounds reading one protected document file may cost in
// all. This program seals a whole file with one key of 20000 rounds; a file
// that asks for more than this is refused as damaged before the work is done.
constexpr std::uint64_t MaxKeyDerivationRounds = 400000;

// Throws core::ReadError for a side beyond MaxPageSide; a side below 1
// passes (the page keeps its size).
void CheckPageSize(int width, int height);
// Throws core::ReadError for a dilatation outside its bounds.
void CheckPageDilatation(int dilatation);
// Whether every side of a layer's location lies within MaxLayerCoordinate.
bool LocationInBounds(const TLocation& location);

// The bytes of a document file; its name is Windows-1252 text.
std::string ReadDocumentFile(const std::string& fileName);
// Writes a document file under a temporary name and renames it into place.
void WriteDocumentFile(const std::string& fileName, const std::string& bytes);

// The protected container a document file is read with: the document
// password, and the key-derivation work bounded for the whole file.
platform::container::ProtectedContainer DocumentFileContainer(const std::string& password);

} // namespace pageengine
