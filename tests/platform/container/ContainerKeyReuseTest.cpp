#include "platform/container/ProtectedContainer.h"

#include "core/Exception.h"

#include <gtest/gtest.h>

using platform::container::ProtectedContainer;

// A container that seals many contents (the pages of a document) derives its
// key once, yet every sealed content opens on its own and has its own nonce.
TEST(ProtectedContainer, OneContainerSealsManyContentsThatOpenAlone) {
    ProtectedContainer writer("segreto");
    writer.SetContent("prima pagina");
    const std::string first = writer.SaveToBytes();
    writer.SetContent("seconda pagina");
    const std::string second = writer.SaveToBytes();
    EXPECT_EQ(first.substr(12, 16), second.substr(12, 16)); // the salt
    EXPECT_NE(first.substr(28, 12), second.substr(28, 12)); // the nonce

    ProtectedContainer reader("segreto");
    reader.LoadFromBytes(second);
    EXPECT_EQ(reader.Content(), "seconda pagina");
    reader.LoadFromBytes(first);
    EXPECT_EQ(reader.Content(), "prima pagina");
    EXPECT_EQ(platform::container::Unpack(first, "segreto"), "prima pagina");
    ProtectedContainer wrong("altro");
    EXPECT_THROW(wrong.LoadFromBytes(first), core::ReadError);
    EXPECT_THROW(wrong.LoadFromBytes(second), core::ReadError);
}
