#pragma once
// The images of a PDF as read back by qpdf. Its own file, kept to C++17:
// clang 14 refuses qpdf's headers as C++20.
#include <string>
#include <vector>

// One line for every image of a PDF: its size, colour space, bits, soft
// mask and the digest of its decompressed stream; sorted, as the order of
// the objects is no part of what a reader sees.
std::vector<std::string> ImageStreams(const std::string& file);
