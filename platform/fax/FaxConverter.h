#pragma once
// The fax converter: turns one bitmap into a single-page APF file. The bitmap
// is taken at the screen's 96 pixels per inch and laid onto the fax page at
// its true size from the left edge, shrunk to the row width when it is wider;
// every pixel darker than middle grey becomes black.
#include "platform/canvas/Bitmap.h"
#include "platform/fax/ApfFile.h"

#include <string>

namespace platform::fax {

class TFaxConverter {
public:
    TFaxResolution Resolution = TFaxResolution::frNormal;
    TFaxWidth Width = TFaxWidth::fwNormal;
    // The file ConvertBitmap writes, replacing one of that name; Windows-1252
    // text like every name inside, converted for the file system.
    std::string OutFileName;

    // Writes the bitmap as a one-page APF file to OutFileName, under a
    // temporary name first; raises core::Exception for an empty bitmap or a
    // file that cannot be written (nothing is left under OutFileName then).
    void ConvertBitmap(const platform::canvas::TBitmap& bitmap) const;
};

} // namespace platform::fax
