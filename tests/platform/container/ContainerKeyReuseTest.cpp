#include "platform/container/ProtectedContainer.h"

#include "core/Exception.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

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

// The work bound counts every key derived, whatever the number of contents,
// and refuses before deriving; a key already held costs nothing.
TEST(ProtectedContainer, KeyDerivationWorkIsBoundedForAllLoadsTogether) {
    std::vector<std::string> sealed;
    for (int i = 0; i < 4; ++i) {
        ProtectedContainer writer("segreto");
        writer.SetIterations(300);
        writer.SetContent("pagina " + std::to_string(i));
        sealed.push_back(writer.SaveToBytes());
        EXPECT_EQ(sealed.back().substr(8, 4), std::string("\x2c\x01\x00\x00", 4));
    }
    ProtectedContainer reader("segreto");
    reader.LimitKeyDerivation(1000, "troppo lavoro");
    for (int i = 0; i < 3; ++i) {
        reader.LoadFromBytes(sealed[i]);
        EXPECT_EQ(reader.Content(), "pagina " + std::to_string(i));
    }
    EXPECT_EQ(reader.KeyDerivationWork(), 900u);
    reader.LoadFromBytes(sealed[2]); // the key held
    EXPECT_EQ(reader.KeyDerivationWork(), 900u);
    try {
        reader.LoadFromBytes(sealed[3]);
        ADD_FAILURE() << "opened";
    } catch (const core::ReadError& e) {
        EXPECT_EQ(e.Message(), "troppo lavoro");
    }
    EXPECT_EQ(reader.KeyDerivationWork(), 900u);
    EXPECT_TRUE(reader.Content().empty());

    // Without a bound only the per-container limit holds.
    ProtectedContainer free("segreto");
    for (const std::string& bytes : sealed)
        free.LoadFromBytes(bytes);
    EXPECT_EQ(free.KeyDerivationWork(), 1200u);
    EXPECT_THROW(free.SetIterations(0), core::Exception);
    EXPECT_THROW(free.SetIterations(ProtectedContainer::kMaxIterations + 1), core::Exception);
}
