#pragma once
// The entry points of the fuzz harnesses, one per reader of outside input.
// libFuzzer calls one of them per executable (FuzzEntry.cpp); the regression
// runner calls them with the inputs kept under fuzz/regressions/ and the
// seeds under fuzz/corpus/, so that a plain build replays every old find.
//
// Each takes any bytes and returns 0. A failure the reader reports the
// system's way (core::Exception) is an answer, not a find; anything else
// (a crash, a sanitizer report, another exception, a hang) is.
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace fuzz {

using THarness = int (*)(const std::uint8_t* data, std::size_t size);

int FuzzSpool(const std::uint8_t* data, std::size_t size);
int FuzzTemplate(const std::uint8_t* data, std::size_t size);
int FuzzPicture(const std::uint8_t* data, std::size_t size);
int FuzzPictureText(const std::uint8_t* data, std::size_t size);
int FuzzDocument(const std::uint8_t* data, std::size_t size);
int FuzzRtf(const std::uint8_t* data, std::size_t size);
int FuzzSession(const std::uint8_t* data, std::size_t size);
int FuzzConfiguration(const std::uint8_t* data, std::size_t size);
int FuzzScript(const std::uint8_t* data, std::size_t size);
int FuzzBarcode(const std::uint8_t* data, std::size_t size);
int FuzzUnfiledRecord(const std::uint8_t* data, std::size_t size);

struct TNamedHarness {
    std::string_view Name; // the folder name under fuzz/corpus and fuzz/regressions
    THarness Run;
};

inline constexpr TNamedHarness kHarnesses[] = {
    {"spool", FuzzSpool},       {"template", FuzzTemplate},
    {"picture", FuzzPicture},   {"picturetext", FuzzPictureText},
    {"document", FuzzDocument}, {"rtf", FuzzRtf},
    {"session", FuzzSession},   {"config", FuzzConfiguration},
    {"script", FuzzScript},     {"barcode", FuzzBarcode},
    {"unfiled", FuzzUnfiledRecord},
};

} // namespace fuzz
