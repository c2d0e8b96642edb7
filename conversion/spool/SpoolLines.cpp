/*
 * Builds and reads the shared line store. FromText turns a whole text into the store in one pass,
 * and TBuilder collects lines given one at a time, fixing the stride only at Finish. Line finds a
 * line from the nearest kept start or from the last line looked up. Offsets are kept in 32 bits,
 * so every way of adding text checks the size first. push_back appends in place only while this
 * view alone owns the store and reaches its end; otherwise it rebuilds.
 */
#include "conversion/spool/SpoolLines.h"

#include "core/Exception.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace conversion {

namespace {

// Offsets are stored as uint32, so the text must stay below this size; CheckSize throws at it and
// above.
constexpr std::size_t maxText = std::numeric_limits<std::uint32_t>::max();

void CheckSize(std::size_t size) {
    if (size >= maxText)
        throw core::ReadError("Spool body too large (" + std::to_string(size) + " bytes)");
}

} // namespace

TSpoolLines::TSpoolLines(std::size_t count, std::string_view line) {
    TBuilder builder;
    for (std::size_t i = 0; i < count; ++i)
        builder.Add(line);
    *this = builder.Finish();
}

TSpoolLines TSpoolLines::FromText(std::string text) {
    const std::size_t nul = text.find('\0');
    if (nul != std::string::npos)
        text.resize(nul);
    // Every line break becomes one LF, in place: the text only shrinks. The
    // runs between carriage returns move whole; most texts have none.
    const std::size_t firstReturn = text.find('\r');
    if (firstReturn != std::string::npos) {
        std::size_t w = firstReturn;
        std::size_t r = firstReturn;
        while (r < text.size()) {
            // text[r] is a CR, alone or before an LF.
            text[w++] = '\n';
            // A CR LF pair counts as one break. Example: "a\r\nb\rc" becomes "a\nb\nc", and the LF
            // added below makes it "a\nb\nc\n".
            r += r + 1 < text.size() && text[r + 1] == '\n' ? 2 : 1;
            const std::size_t next = std::min(text.find('\r', r), text.size());
            std::memmove(text.data() + w, text.data() + r, next - r);
            w += next - r;
            r = next;
        }
        text.resize(w);
    }
    // A text that already ends with a break gets nothing more, so no empty last line appears; an
    // empty text stays empty and holds no lines.
    if (!text.empty() && text.back() != '\n')
        text.push_back('\n');
    CheckSize(text.size());

    // One pass over the text counts the lines and notes where every
    // Stride-th one starts; the text ends with a line break.
    auto store = std::make_shared<TStore>();
    const char* const data = text.data();
    std::size_t line = 0;
    for (std::size_t pos = 0; pos < text.size(); ++line) {
        if (line % store->Stride == 0)
            store->Starts.push_back(static_cast<std::uint32_t>(pos));
        // memchr always finds an LF here, since the text ends with one.
        pos = static_cast<std::size_t>(
                  static_cast<const char*>(std::memchr(data + pos, '\n', text.size() - pos)) - data) +
              1;
    }
    store->Count = line;
    store->Text = std::move(text);
    return TSpoolLines(std::move(store));
}

void TSpoolLines::TBuilder::Add(std::string_view line) {
    CheckSize(store_.Text.size() + line.size() + 1);
    starts_.push_back(static_cast<std::uint32_t>(store_.Text.size()));
    store_.Text.append(line);
    store_.Text.push_back('\n');
    // A line that holds an LF would mislead the LF scan in Line, so one such line switches the
    // whole store to stride 1 at Finish, where every start is kept and no scan is needed.
    lineFeed_ = lineFeed_ || line.find('\n') != std::string_view::npos;
    ++store_.Count;
}

TSpoolLines TSpoolLines::TBuilder::Finish() {
    if (store_.Count == 0)
        return TSpoolLines();
    store_.Stride = lineFeed_ ? 1 : store_.Stride;
    for (std::size_t i = 0; i < starts_.size(); i += store_.Stride)
        store_.Starts.push_back(starts_[i]);
    return TSpoolLines(std::make_shared<TStore>(std::move(store_)));
}

std::string_view TSpoolLines::Line(std::size_t index) const {
    if (index >= count_)
        throw core::Exception("Spool line index out of bounds (" + std::to_string(index) + ")");
    const TStore& store = *store_;
    const std::size_t line = first_ + index;
    const std::size_t blockFirst = line - line % store.Stride;
    std::size_t at = blockFirst;
    std::size_t start = store.Starts[line / store.Stride];
    if (cachedLine_ != SIZE_MAX && cachedLine_ <= line && cachedLine_ > blockFirst) {
        at = cachedLine_;
        start = cachedStart_;
    }
    const char* text = store.Text.data();
    for (; at < line; ++at)
        start =
            static_cast<std::size_t>(
                static_cast<const char*>(std::memchr(text + start, '\n', store.Text.size() - start)) - text) +
            1;
    std::size_t end;
    // The last line ends before the text's final LF, and a line that ends a block ends one byte
    // before the next kept start, so only the remaining lines are scanned.
    if (line + 1 == store.Count)
        end = store.Text.size() - 1;
    else if ((line + 1) % store.Stride == 0)
        end = store.Starts[(line + 1) / store.Stride] - 1;
    else
        end = static_cast<std::size_t>(
            static_cast<const char*>(std::memchr(text + start, '\n', store.Text.size() - start)) - text);
    cachedLine_ = line;
    cachedStart_ = start;
    return std::string_view(text + start, end - start);
}

void TSpoolLines::push_back(std::string_view line) {
    TStore* store = store_.get();
    if (store && store_.use_count() == 1 && first_ + count_ == store->Count &&
        (store->Stride == 1 || line.find('\n') == std::string_view::npos)) {
        CheckSize(store->Text.size() + line.size() + 1);
        // The new line's index is the old count, so its start is kept when it opens a block.
        if (store->Count % store->Stride == 0)
            store->Starts.push_back(static_cast<std::uint32_t>(store->Text.size()));
        store->Text.append(line);
        store->Text.push_back('\n');
        ++store->Count;
        ++count_;
        return;
    }
    TBuilder builder;
    for (std::size_t i = 0; i < count_; ++i)
        builder.Add(Line(i));
    builder.Add(line);
    *this = builder.Finish();
}

void TSpoolLines::DropFront(std::size_t count) {
    count = std::min(count, count_);
    first_ += count;
    count_ -= count;
    if (count_ == 0)
        clear();
}

bool TSpoolLines::operator==(const TSpoolLines& other) const {
    // Lines are compared by text, not by store, so two views over different buffers with the same
    // lines are equal.
    if (count_ != other.count_)
        return false;
    for (std::size_t i = 0; i < count_; ++i)
        if (Line(i) != other.Line(i))
            return false;
    return true;
}

} // namespace conversion
