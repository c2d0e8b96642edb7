// Bytes added to a page's content past libharu must leave its memory stream
// exactly as libharu's own writing leaves it.
#include "platform/pdf/HaruContentStream.h"

#include "HaruMemoryStream.h"

#include <hpdf_doc.h>
#include <hpdf_list.h>
#include <hpdf_streams.h>

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>

using namespace platform::pdf;

namespace {

// Two memory streams of small blocks, so that writes often cross from one
// block into the next: one written by libharu alone, one written through us.
class HaruContentStream : public ::testing::Test {
protected:
    static constexpr HPDF_UINT kBlock = 16;

    void SetUp() override {
        ASSERT_NE(doc_, nullptr);
        theirs_ = HPDF_MemStream_New(doc_->mmgr, kBlock);
        ours_ = HPDF_MemStream_New(doc_->mmgr, kBlock);
        ASSERT_NE(theirs_, nullptr);
        ASSERT_NE(ours_, nullptr);
    }
    void TearDown() override {
        HPDF_Stream_Free(theirs_);
        HPDF_Stream_Free(ours_);
        HPDF_Free(doc_);
    }

    void ExpectSame() const {
        const auto* a = static_cast<HPDF_MemStreamAttr>(theirs_->attr);
        const auto* b = static_cast<HPDF_MemStreamAttr>(ours_->attr);
        EXPECT_EQ(harutest::MemoryStreamBytes(ours_), harutest::MemoryStreamBytes(theirs_));
        EXPECT_EQ(ours_->size, theirs_->size);
        EXPECT_EQ(b->buf->count, a->buf->count);
        EXPECT_EQ(b->w_pos, a->w_pos);
        EXPECT_EQ(HPDF_GetError(doc_), HPDF_OK);
    }

    static bool Theirs(HPDF_Stream stream, const std::string& bytes) {
        return HPDF_Stream_Write(stream, reinterpret_cast<const HPDF_BYTE*>(bytes.data()),
                                 static_cast<HPDF_UINT>(bytes.size())) == HPDF_OK;
    }

    HPDF_Doc doc_ = HPDF_New(nullptr, nullptr);
    HPDF_Stream theirs_ = nullptr;
    HPDF_Stream ours_ = nullptr;
};

} // namespace

TEST_F(HaruContentStream, AppendedBytesFillTheBlocksAsLibharuFillsThem) {
    // From an empty stream, through full blocks and writes longer than one,
    // interleaved with libharu's own writes on the same stream.
    std::mt19937 random(19);
    std::uniform_int_distribution<int> length(0, 40), byte(0, 255), who(0, 2);
    for (int i = 0; i < 400; ++i) {
        std::string bytes(static_cast<std::size_t>(length(random)), '\0');
        for (char& c : bytes)
            c = static_cast<char>(byte(random));
        ASSERT_TRUE(Theirs(theirs_, bytes));
        switch (who(random)) {
        case 0:
            ASSERT_TRUE(AppendToContent(ours_, bytes.data(), bytes.size()));
            break;
        case 1: {
            // A run of room for more than it writes.
            ContentRun run(ours_, bytes.size() + static_cast<std::size_t>(length(random)));
            std::memcpy(run.Begin(), bytes.data(), bytes.size());
            ASSERT_TRUE(run.Finish(run.Begin() + bytes.size()));
            break;
        }
        default:
            ASSERT_TRUE(Theirs(ours_, bytes));
            break;
        }
        ExpectSame();
    }
}

TEST_F(HaruContentStream, ARunLongerThanItsOwnBufferOrGivenUpIsKeptRight) {
    const std::string prefix = "BT\n";
    ASSERT_TRUE(Theirs(theirs_, prefix));
    ASSERT_TRUE(AppendToContent(ours_, prefix.data(), prefix.size()));
    {
        // Given up before its end: nothing reaches the stream.
        ContentRun run(ours_, 10);
        std::memcpy(run.Begin(), "(lost) Tj\n", 10);
    }
    ExpectSame();
    const std::string text = "(" + std::string(3000, 'x') + ") Tj\n";
    ASSERT_TRUE(Theirs(theirs_, text));
    ContentRun run(ours_, text.size() * 4);
    std::memcpy(run.Begin(), text.data(), text.size());
    ASSERT_TRUE(run.Finish(run.Begin() + text.size()));
    ExpectSame();
}
