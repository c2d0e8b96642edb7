#pragma once
// The lines of a spool body kept in one buffer: every line followed by one
// LF, and the offset of every sixteenth line. Copies share the buffer, so the
// body being converted and the body as read cost the file once; taking lines
// off the front only moves the view.
//
// A line is handed out as a std::string of its own; the buffer is never
// changed in place once shared.
#include <climits>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace conversion {

class TSpoolLines {
public:
    class const_iterator {
    public:
        using iterator_category = std::random_access_iterator_tag;
        using value_type = std::string;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = std::string;

        const_iterator() = default;
        const_iterator(const TSpoolLines* lines, std::size_t index) : lines_(lines), index_(index) {}
        std::string operator*() const { return (*lines_)[index_]; }
        std::string operator[](difference_type n) const { return (*lines_)[index_ + n]; }
        const_iterator& operator++() { return ++index_, *this; }
        const_iterator operator++(int) { return {lines_, index_++}; }
        const_iterator& operator--() { return --index_, *this; }
        const_iterator operator--(int) { return {lines_, index_--}; }
        const_iterator& operator+=(difference_type n) { return index_ += n, *this; }
        const_iterator& operator-=(difference_type n) { return index_ -= n, *this; }
        const_iterator operator+(difference_type n) const { return {lines_, index_ + n}; }
        friend const_iterator operator+(difference_type n, const const_iterator& it) { return it + n; }
        const_iterator operator-(difference_type n) const { return {lines_, index_ - n}; }
        difference_type operator-(const const_iterator& other) const {
            return static_cast<difference_type>(index_) - static_cast<difference_type>(other.index_);
        }
        bool operator==(const const_iterator& other) const { return index_ == other.index_; }
        auto operator<=>(const const_iterator& other) const { return index_ <=> other.index_; }

    private:
        const TSpoolLines* lines_ = nullptr;
        std::size_t index_ = 0;
    };
    using iterator = const_iterator;
    using value_type = std::string;
    using size_type = std::size_t;

    TSpoolLines() = default;
    TSpoolLines(std::initializer_list<std::string_view> lines) { assign(lines.begin(), lines.end()); }
    TSpoolLines(std::size_t count, std::string_view line);
    template <typename It> TSpoolLines(It first, It last) { assign(first, last); }

    // Text cut as a string list cuts it: lines end at CR LF, CR or LF, a
    // line break at the very end adds no empty line, a NUL ends the text.
    // The text's own buffer becomes the store. Throws core::ReadError for
    // text of 4 GB and more.
    static TSpoolLines FromText(std::string text);

    template <typename It> void assign(It first, It last) {
        TBuilder builder;
        for (; first != last; ++first)
            builder.Add(std::string_view(*first));
        *this = builder.Finish();
    }

    std::size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }
    std::string operator[](std::size_t index) const { return std::string(Line(index)); }
    std::string front() const { return (*this)[0]; }
    std::string back() const { return (*this)[count_ - 1]; }
    // The line without a copy; valid while this object and its copies live
    // unchanged.
    std::string_view Line(std::size_t index) const;
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, count_}; }

    void clear() { *this = TSpoolLines(); }
    void push_back(std::string_view line);
    // Drops the first count lines (all of them when there are fewer).
    void DropFront(std::size_t count);

    bool operator==(const TSpoolLines& other) const;

private:
    struct TStore {
        std::string Text;                  // each line followed by LF
        std::vector<std::uint32_t> Starts; // the offset of line k x Stride
        std::size_t Count = 0;
        std::size_t Stride = 16; // 1 once a line holds an LF of its own
    };

    // Lines given one by one: every start is kept until the end shows
    // whether a line holds an LF of its own.
    class TBuilder {
    public:
        void Add(std::string_view line);
        TSpoolLines Finish();

    private:
        TStore store_;
        std::vector<std::uint32_t> starts_;
        bool lineFeed_ = false;
    };

    explicit TSpoolLines(std::shared_ptr<TStore> store)
        : store_(std::move(store)), count_(store_ ? store_->Count : 0) {}

    // Shared by copies; changed in place only while this view alone holds
    // it and ends where it ends.
    std::shared_ptr<TStore> store_;
    std::size_t first_ = 0;
    std::size_t count_ = 0;
    // The last line looked up and where it starts, so that walking the
    // lines in order finds each in constant time.
    mutable std::size_t cachedLine_ = SIZE_MAX;
    mutable std::size_t cachedStart_ = 0;
};

} // namespace conversion
