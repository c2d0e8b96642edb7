/*
 * Checks ReadDeviceMode, which turns a device mode's bytes into TPrinterSettings, and CupsOptions,
 * which turns those settings into job options. TDevMode builds the bytes by hand: a 156-byte
 * record whose little-endian 16-bit size sits at offset 36, its count of private bytes at 38, and
 * a field mask at 40 to 43 whose bits mark which values at later offsets count. The tests cover
 * marked values becoming settings and options, unmarked or out-of-range values leaving defaults,
 * an explicit paper size replacing the named paper, and byte blocks whose length disagrees with
 * the declared sizes being refused.
 */
#include "platform/printer/DeviceMode.h"
#include "platform/printer/CupsOptions.h"
#include "platform/printer/PrinterError.h"

#include <gtest/gtest.h>

namespace platform::printer {
namespace {

// A device mode of 156 bytes plus private bytes, with fields set by offset.
struct TDevMode {
    std::vector<std::uint8_t> Bytes;
    // The buffer holds the record and its private bytes, and the two words declare both sizes, so
    // a default TDevMode is a well-formed 156-byte record with an empty mask.
    explicit TDevMode(int driverExtra = 0) : Bytes(156 + driverExtra) {
        Word(36, 156);
        Word(38, driverExtra);
    }
    // Writes the low 16 bits little-endian, so a negative value such as -2 is stored as 0xFFFE.
    TDevMode& Word(std::size_t at, int value) {
        Bytes[at] = static_cast<std::uint8_t>(value & 0xFF);
        Bytes[at + 1] = static_cast<std::uint8_t>((value >> 8) & 0xFF);
        return *this;
    }
    TDevMode& Field(std::uint32_t bit, std::size_t at, int value) {
        // Only bytes 40 to 42 are read back, so mask bits above 0xFFFFFF are dropped. For
        // Field(0x400, 58, 600) on an empty mask, byte 41 becomes 0x04 and bytes 58 and 59 become
        // 0x58 and 0x02.
        const std::uint32_t fields = (Bytes[40] | Bytes[41] << 8 | Bytes[42] << 16) | bit;
        Word(40, static_cast<int>(fields & 0xFFFF));
        Word(42, static_cast<int>(fields >> 16));
        return Word(at, value);
    }
};

TEST(DeviceMode, MarkedFieldsBecomeJobSettings) {
    TDevMode mode(24);
    // Each chained call ORs in one more mask bit, so every value below is marked.
    mode.Field(0x1, 44, 2)      // landscape
        .Field(0x2, 46, 8)      // A3
        .Field(0x100, 54, 3)    // copies
        .Field(0x200, 56, 4)    // manual feed
        .Field(0x400, 58, 600)  // 600 dpi ...
        .Field(0x2000, 64, 300) // ... by 300
        .Field(0x800, 60, 1)    // monochrome
        .Field(0x1000, 62, 3);  // short edge
    const TPrinterSettings s = ReadDeviceMode(mode.Bytes);
    EXPECT_EQ(s.Orientation, TPrinterOrientation::poLandscape);
    EXPECT_EQ(s.Media, "iso_a3_297x420mm");
    // 29700 is the 297 mm width of A3 in hundredths of a millimetre.
    EXPECT_EQ(s.MediaWidth, 29700);
    EXPECT_EQ(s.Copies, 3);
    EXPECT_EQ(s.MediaSource, "manual");
    EXPECT_EQ(s.ResolutionX, 600);
    EXPECT_EQ(s.ResolutionY, 300);
    EXPECT_EQ(s.ColorMode, "monochrome");
    EXPECT_EQ(s.Sides, "two-sided-short-edge");
    // The media option takes the name passed to CupsOptions, not s.Media.
    EXPECT_EQ(CupsOptions(s, "A3"), (TJobOptions{{"media", "A3"},
                                                 {"media-source", "manual"},
                                                 {"copies", "3"},
                                                 {"sides", "two-sided-short-edge"},
                                                 {"print-color-mode", "monochrome"},
                                                 {"printer-resolution", "600x300dpi"}}));
}

TEST(DeviceMode, UnmarkedFieldsAndUnknownValuesLeaveTheQueuesDefaults) {
    TDevMode mode;
    // The values are present but no mask bit marks them, so none may be read.
    mode.Word(44, 2).Word(46, 9).Word(54, 5); // values without their field bits
    EXPECT_EQ(ReadDeviceMode(mode.Bytes), TPrinterSettings{});
    TDevMode odd;
    // Marked but out of range: paper 256, source 300, duplex 9 and copies -2 all leave the
    // defaults.
    odd.Field(0x2, 46, 256).Field(0x200, 56, 300).Field(0x1000, 62, 9).Field(0x100, 54, -2);
    EXPECT_EQ(ReadDeviceMode(odd.Bytes), TPrinterSettings{});
    EXPECT_TRUE(CupsOptions(TPrinterSettings{}, "").empty());
}

TEST(DeviceMode, APaperSizeOverridesThePaperAndQualityLevelsNeedNoDots) {
    TDevMode mode;
    // A marked paper length of 3048 and width of 2159 replace paper 9 and clear Media; the sizes
    // come back multiplied by ten. A negative resolution is read as a quality level, leaving
    // ResolutionX at 0.
    mode.Field(0x2, 46, 9).Field(0x4, 48, 3048).Field(0x8, 50, 2159).Field(0x400, 58, -4);
    const TPrinterSettings s = ReadDeviceMode(mode.Bytes);
    EXPECT_EQ(s.Media, "");
    EXPECT_EQ(s.MediaWidth, 21590);
    EXPECT_EQ(s.MediaLength, 30480);
    EXPECT_EQ(s.ResolutionX, 0);
    EXPECT_EQ(s.Quality, 5);
}

TEST(DeviceMode, BytesThatAreNotOneDeviceModeAreRefused) {
    std::vector<std::vector<std::uint8_t>> faulty;
    faulty.push_back({});
    // 69 bytes, too short for the fields read, with a size word of zero.
    faulty.push_back(std::vector<std::uint8_t>(69));
    // Four private bytes declare 160 in all, but only 158 are given.
    faulty.push_back(TDevMode(4).Bytes); // private bytes missing...
    faulty.back().resize(158);
    faulty.push_back(TDevMode().Word(36, 60).Bytes);     // a record smaller than its fields
    faulty.push_back(TDevMode().Word(36, 0xFFFF).Bytes); // a record larger than the bytes
    // 176 bytes against 160 declared: 16 surplus bytes are refused.
    faulty.push_back(TDevMode(4).Bytes);                 // ... or far too many
    faulty.back().resize(160 + 16);
    for (const auto& bytes : faulty)
        EXPECT_THROW(ReadDeviceMode(bytes), EPrinter) << bytes.size();
    // A block rounded up to its allocation granularity.
    std::vector<std::uint8_t> padded = TDevMode(4).Bytes;
    // 15 surplus bytes pass where 16 fail.
    padded.resize(160 + 15);
    EXPECT_NO_THROW(ReadDeviceMode(padded));
    // The smallest record that holds every field read.
    TDevMode small;
    // A record of 70 bytes declaring 70 is accepted, where one declaring 60 is refused.
    small.Bytes.resize(70);
    small.Word(36, 70);
    EXPECT_NO_THROW(ReadDeviceMode(small.Bytes));
}

} // namespace
} // namespace platform::printer
