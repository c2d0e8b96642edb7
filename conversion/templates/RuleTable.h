#pragma once
// An in-memory table of rows held in the order of its index. A row is cut to
// its fields' widths when it is stored (`FitToFields`) and placed after every
// row that does not sort after it (`SortsBefore`), so rows with equal keys
// keep the order they were stored in.
#include <algorithm>
#include <cstddef>
#include <vector>

namespace conversion {

template <class Row> class TRuleTable {
public:
    using const_iterator = typename std::vector<Row>::const_iterator;

    void Insert(Row row) {
        FitToFields(row);
        const auto at = std::upper_bound(rows_.begin(), rows_.end(), row,
                                         [](const Row& a, const Row& b) { return SortsBefore(a, b); });
        rows_.insert(at, std::move(row));
    }
    void Clear() { rows_.clear(); }

    bool Empty() const { return rows_.empty(); }
    std::size_t Size() const { return rows_.size(); }
    const Row& operator[](std::size_t index) const { return rows_[index]; }
    const_iterator begin() const { return rows_.begin(); }
    const_iterator end() const { return rows_.end(); }

private:
    std::vector<Row> rows_;
};

} // namespace conversion
