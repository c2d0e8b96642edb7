/*
 * Reads the bytes of a Windows DEVMODE record into printer settings. The buffer's length is first
 * checked against the record's own size and private-byte count. After that, only fields whose bit
 * is set in the field mask are read, each as a little-endian 16-bit value. Paper codes are looked
 * up in a table of known codes with their IPP media names and sizes in hundredths of a millimetre,
 * and an explicit length and width override them. Unknown paper, source, colour and duplex codes
 * set nothing, or an empty string.
 */
#include "platform/printer/DeviceMode.h"

#include "platform/printer/PrinterError.h"

#include <string>

namespace platform::printer {

namespace {

// Field offsets and mask bits of the record.
constexpr std::size_t offSize = 36, offDriverExtra = 38, offFields = 40, offOrientation = 44,
                      offPaperSize = 46, offPaperLength = 48, offPaperWidth = 50, offCopies = 54,
                      offDefaultSource = 56, offPrintQuality = 58, offColor = 60, offDuplex = 62,
                      offYResolution = 64;
constexpr std::uint32_t dmOrientation = 0x1, dmPaperSize = 0x2, dmPaperLength = 0x4, dmPaperWidth = 0x8,
                        dmCopies = 0x100, dmDefaultSource = 0x200, dmPrintQuality = 0x400, dmColor = 0x800,
                        dmDuplex = 0x1000, dmYResolution = 0x2000;

// Unsigned little-endian read: bytes 0x34 0x12 give 0x1234. Every offset read lies below 70, so
// the size check on entry keeps all reads in bounds.
int Word(std::span<const std::uint8_t> b, std::size_t at) {
    return b[at] | (b[at + 1] << 8);
}
// Sign-extends, so bytes 0xFF 0xFF give -1; the quality field relies on this for its negative
// levels.
int Short(std::span<const std::uint8_t> b, std::size_t at) {
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(Word(b, at)));
}
// Two words, low one first.
std::uint32_t DWord(std::span<const std::uint8_t> b, std::size_t at) {
    return static_cast<std::uint32_t>(Word(b, at)) | (static_cast<std::uint32_t>(Word(b, at + 2)) << 16);
}

// One row of the paper table: a code, its IPP media name and its portrait size.
struct TPaper {
    int Code;
    const char* Media;
    int Width; // hundredths of a millimetre
    int Length;
};

// The driver's paper codes and the media they stand for.
constexpr TPaper papers[] = {
    {1, "na_letter_8.5x11in", 21590, 27940},        {2, "na_letter_8.5x11in", 21590, 27940},
    {3, "na_ledger_11x17in", 27940, 43180},         {4, "na_ledger_11x17in", 27940, 43180},
    {5, "na_legal_8.5x14in", 21590, 35560},         {6, "na_invoice_5.5x8.5in", 13970, 21590},
    {7, "na_executive_7.25x10.5in", 18415, 26670},  {8, "iso_a3_297x420mm", 29700, 42000},
    {9, "iso_a4_210x297mm", 21000, 29700},          {10, "iso_a4_210x297mm", 21000, 29700},
    {11, "iso_a5_148x210mm", 14800, 21000},         {12, "jis_b4_257x364mm", 25700, 36400},
    {13, "jis_b5_182x257mm", 18200, 25700},         {14, "na_foolscap_8.5x13in", 21590, 33020},
    {16, "na_10x14_10x14in", 25400, 35560},         {17, "na_ledger_11x17in", 27940, 43180},
    {18, "na_letter_8.5x11in", 21590, 27940},       {19, "na_number-9_3.875x8.875in", 9843, 22543},
    {20, "na_number-10_4.125x9.5in", 10478, 24130}, {21, "na_number-11_4.5x10.375in", 11430, 26353},
    {22, "na_number-12_4.75x11in", 12065, 27940},   {23, "na_number-14_5x11.5in", 12700, 29210},
    {27, "iso_dl_110x220mm", 11000, 22000},         {28, "iso_c5_162x229mm", 16200, 22900},
    {29, "iso_c3_324x458mm", 32400, 45800},         {30, "iso_c4_229x324mm", 22900, 32400},
    {31, "iso_c6_114x162mm", 11400, 16200},         {33, "iso_b4_250x353mm", 25000, 35300},
    {34, "iso_b5_176x250mm", 17600, 25000},         {35, "iso_b6_125x176mm", 12500, 17600},
    {36, "om_italian_110x230mm", 11000, 23000},     {37, "na_monarch_3.875x7.5in", 9843, 19050},
    {38, "na_personal_3.625x6.5in", 9208, 16510},   {39, "na_fanfold-us_11x14.875in", 27940, 37783},
    {40, "na_fanfold-eur_8.5x12in", 21590, 30480},  {41, "na_foolscap_8.5x13in", 21590, 33020},
};

// The driver's paper sources that have a common name.
std::string MediaSource(int code) {
    // Codes 4 and 6 both give manual; any unlisted code gives an empty source, which CupsOptions
    // leaves out.
    switch (code) {
    case 1:
        return "top";
    case 2:
        return "bottom";
    case 3:
        return "middle";
    case 4:
        return "manual";
    case 5:
        return "envelope";
    case 6:
        return "manual";
    case 7:
        return "auto";
    case 11:
        return "large-capacity";
    default:
        return {};
    }
}

} // namespace

TPrinterSettings ReadDeviceMode(std::span<const std::uint8_t> bytes) {
    // Checked before any field is read, since every offset lies below this size.
    if (bytes.size() < static_cast<std::size_t>(MinimumDeviceModeSize))
        throw EPrinter("Device mode too short: " + std::to_string(bytes.size()) + " bytes");
    const int size = Word(bytes, offSize);
    const int driverExtra = Word(bytes, offDriverExtra);
    // The block that held the device mode may have been rounded up to the
    // allocation granularity; anything else is not this device mode.
    const std::size_t expected = static_cast<std::size_t>(size) + driverExtra;
    // With size 156 and no private bytes, buffers of 156 to 171 bytes pass; 172 or more fail, and
    // so do 155 or fewer.
    if (size < MinimumDeviceModeSize || bytes.size() < expected || bytes.size() - expected >= DeviceModeSlack)
        throw EPrinter("Device mode of " + std::to_string(size) + " + " + std::to_string(driverExtra) +
                       " bytes in " + std::to_string(bytes.size()));
    const std::uint32_t fields = DWord(bytes, offFields);

    TPrinterSettings s;
    // Only the value 2 is landscape; any other value is portrait.
    if (fields & dmOrientation)
        s.Orientation = Short(bytes, offOrientation) == 2 ? TPrinterOrientation::poLandscape
                                                          : TPrinterOrientation::poPortrait;
    if (fields & dmPaperSize) {
        const int code = Short(bytes, offPaperSize);
        // Sets the name and both sizes together; a code not in the table leaves all three unset.
        for (const TPaper& paper : papers)
            if (paper.Code == code) {
                s.Media = paper.Media;
                s.MediaWidth = paper.Width;
                s.MediaLength = paper.Length;
            }
    }
    // A paper length and width given in tenths of a millimetre override the
    // paper code.
    const int length = Short(bytes, offPaperLength), width = Short(bytes, offPaperWidth);
    // Both mask bits and both positive values are needed. Tenths become hundredths, so 2100 x 2970
    // gives 21000 x 29700 with no media name, and the queue's paper is then matched by size.
    if ((fields & dmPaperLength) && (fields & dmPaperWidth) && length > 0 && width > 0) {
        s.Media.clear();
        s.MediaWidth = width * 10;
        s.MediaLength = length * 10;
    }
    if (fields & dmCopies)
        s.Copies = std::max(0, Short(bytes, offCopies));
    if (fields & dmDefaultSource)
        s.MediaSource = MediaSource(Short(bytes, offDefaultSource));
    if (fields & dmPrintQuality) {
        const int quality = Short(bytes, offPrintQuality);
        // A positive print quality is a resolution in dpi. It is used for both axes unless a
        // positive Y resolution is also marked.
        if (quality > 0) {
            s.ResolutionX = quality;
            s.ResolutionY = quality;
            const int y = Short(bytes, offYResolution);
            if ((fields & dmYResolution) && y > 0)
                s.ResolutionY = y;
        } else if (quality >= -4 && quality <= -1) {
            // Draft, low, medium, high.
            static constexpr int levels[] = {3, 3, 4, 5};
            // -1 gives index 0 (level 3) and -4 gives index 3 (level 5); negative values below -4
            // set nothing.
            s.Quality = levels[-quality - 1];
        }
    }
    if (fields & dmColor) {
        const int color = Short(bytes, offColor);
        // Other values leave the mode empty, so no colour option is sent.
        s.ColorMode = color == 1 ? "monochrome" : color == 2 ? "color" : "";
    }
    if (fields & dmDuplex) {
        switch (Short(bytes, offDuplex)) {
        case 1:
            s.Sides = "one-sided";
            break;
        case 2:
            s.Sides = "two-sided-long-edge";
            break;
        case 3:
            s.Sides = "two-sided-short-edge";
            break;
        default:
            break;
        }
    }
    return s;
}

} // namespace platform::printer
