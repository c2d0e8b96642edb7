/*
 * Enforces the bounds DocumentFiles.h sets on what a document file may ask for, and moves a
 * document's bytes between disk and memory. The checks throw core::ReadError or return false for
 * values out of bounds; the file functions pass the name through NameToDisk, reading with a size
 * cap and writing atomically; the container helper sets the key-derivation limit, failing with
 * DamagedDocumentText, before the container is returned for use.
 */
#include "pageengine/files/DocumentFiles.h"

#include "core/AtomicFile.h"
#include "core/Exception.h"
#include "core/FileBytes.h"
#include "core/NumberText.h"
#include "pageengine/files/DocumentStream.h"
#include "platform/system/FileNames.h"

#include <cmath>

namespace pageengine {

void CheckPageSize(int width, int height) {
    if (width > MaxPageSide || height > MaxPageSide)
        throw core::ReadError("Invalid page size " + core::IntToStr(width) + " x " + core::IntToStr(height));
}

void CheckPageDilatation(int dilatation) {
    if (dilatation < MinPageDilatation || dilatation > MaxPageDilatation)
        throw core::ReadError("Invalid page dilatation " + core::IntToStr(dilatation));
}

bool LocationInBounds(const TLocation& location) {
    for (double side : {location.Left, location.Top, location.Right, location.Bottom})
        if (!(std::fabs(side) <= MaxLayerCoordinate))
            return false;
    return true;
}

std::string ReadDocumentFile(const std::string& fileName) {
    return core::ReadFileBytes(platform::system::NameToDisk(fileName), MaxDocumentFileSize);
}

void WriteDocumentFile(const std::string& fileName, const std::string& bytes) {
    core::WriteFileAtomically(platform::system::NameToDisk(fileName), bytes);
}

platform::container::ProtectedContainer DocumentFileContainer(const std::string& password) {
    platform::container::ProtectedContainer container(password);
    container.LimitKeyDerivation(MaxKeyDerivationRounds, DamagedDocumentText);
    return container;
}

} // namespace pageengine
