/*
 * Reads every image stream of a PDF file with qpdf and turns each into one line. The line gives
 * width x height, colour space, bits per component, whether a soft mask is present, and the byte
 * count and SHA-256 digest of the data. JPEG streams are taken as stored and all others decoded
 * through qpdf's general filters, so the digest covers pixels rather than one particular
 * compression. The lines are sorted so that object numbering does not matter, and any qpdf warning
 * fails the calling test.
 */
#include "ImageStreams.h"

#include <gtest/gtest.h>
#include <openssl/evp.h>
// Must come before the qpdf headers, which read it when they are included.
#define POINTERHOLDER_TRANSITION 4
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>

#include <algorithm>
#include <sstream>

namespace {

std::string Hex(const unsigned char* bytes, std::size_t size) {
    static const char digits[] = "0123456789abcdef";
    std::string text;
    for (std::size_t i = 0; i < size; ++i) {
        // High nibble first, so the byte 0x3a gives "3a".
        text += digits[bytes[i] >> 4];
        text += digits[bytes[i] & 15];
    }
    return text;
}

std::string Sha256(const std::string& bytes) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_sha256(), nullptr);
    return Hex(digest, length);
}

std::string Name(QPDFObjectHandle dict, const std::string& key) {
    auto value = dict.getKey(key);
    // A name gives its text, a missing key gives "-", and anything else, such as an array colour
    // space, gives its unparsed PDF form.
    return value.isName() ? value.getName() : value.isNull() ? "-" : value.unparse();
}

} // namespace

std::vector<std::string> ImageStreams(const std::string& file) {
    QPDF pdf;
    pdf.processFile(file.c_str());
    std::vector<std::string> lines;
    for (auto& object : pdf.getAllObjects()) {
        if (!object.isStream())
            continue;
        auto dict = object.getDict();
        if (Name(dict, "/Subtype") != "/Image")
            continue;
        std::string data;
        // unparse covers both a single filter name and an array of filters.
        if (dict.getKey("/Filter").unparse().find("/DCTDecode") != std::string::npos) {
            // Passed through as it came: compared as it is.
            auto raw = object.getRawStreamData();
            data.assign(reinterpret_cast<const char*>(raw->getBuffer()), raw->getSize());
        } else {
            auto decoded = object.getStreamData(qpdf_dl_generalized);
            data.assign(reinterpret_cast<const char*>(decoded->getBuffer()), decoded->getSize());
        }
        std::ostringstream line;
        line << dict.getKey("/Width").getIntValue() << "x" << dict.getKey("/Height").getIntValue() << " "
             << Name(dict, "/ColorSpace") << " " << dict.getKey("/BitsPerComponent").getIntValue() << " "
             << (dict.getKey("/SMask").isNull() ? "opaque" : "smask") << " " << data.size() << " "
             << Sha256(data);
        lines.push_back(line.str());
    }
    // A stream whose length or filter is wrong is read with warnings.
    EXPECT_FALSE(pdf.anyWarnings()) << file;
    std::sort(lines.begin(), lines.end());
    return lines;
}
