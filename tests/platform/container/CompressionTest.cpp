#include "platform/container/Compression.h"
#include "core/Exception.h"

#include <gtest/gtest.h>

using platform::container::Compress;
using platform::container::CompressionMode;
using platform::container::Decompress;

// A container's content must expand to exactly the size its header states:
// a bomb cannot grow past it and a cut stream cannot pass for whole.
TEST(Compression, UnpacksOnlyToTheStatedSize) {
    const std::string plain(300000, 'z');
    for (auto mode : {CompressionMode::ZlibNormal, CompressionMode::Bzip2Max, CompressionMode::Store}) {
        const std::string packed = Compress(plain, mode);
        EXPECT_EQ(Decompress(packed, mode, plain.size()), plain);
        EXPECT_THROW(Decompress(packed, mode, plain.size() - 1), core::ReadError);
        EXPECT_THROW(Decompress(packed, mode, plain.size() + 1), core::ReadError);
        EXPECT_THROW(Decompress(packed.substr(0, packed.size() / 2), mode, plain.size()), core::ReadError);
        EXPECT_THROW(Decompress(packed + "x", mode, plain.size()), core::ReadError);
    }
    EXPECT_THROW(Decompress("garbage", CompressionMode::ZlibNormal, 10), core::ReadError);
    EXPECT_THROW(Decompress("garbage", CompressionMode::Bzip2Normal, 10), core::ReadError);
}
