#pragma once
// A two-dimensional symbol as a grid of dark and light modules, the form every
// two-dimensional encoder hands to the painter. Row 0 is the top row.
#include <cstddef>
#include <vector>

namespace fbarcode {

class TModuleMatrix {
public:
    TModuleMatrix() = default;
    TModuleMatrix(int columns, int rows)
        : columns_(columns > 0 ? columns : 0), rows_(rows > 0 ? rows : 0),
          modules_(static_cast<std::size_t>(columns_) * static_cast<std::size_t>(rows_), 0) {}

    int Columns() const { return columns_; }
    int Rows() const { return rows_; }
    bool Empty() const { return modules_.empty(); }

    bool Get(int column, int row) const { return modules_[Index(column, row)] != 0; }
    void Set(int column, int row, bool dark) { modules_[Index(column, row)] = dark ? 1 : 0; }

private:
    std::size_t Index(int column, int row) const {
        return static_cast<std::size_t>(row) * static_cast<std::size_t>(columns_) +
               static_cast<std::size_t>(column);
    }
    int columns_ = 0;
    int rows_ = 0;
    std::vector<unsigned char> modules_;
};

} // namespace fbarcode
