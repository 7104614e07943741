#pragma once
// TGrid2D: a rectangular grid of values in one contiguous vector, indexed
// (i, j) with i the outer index (a tile row, or x of the height map) and j the
// inner one. Rows of the outer index are contiguous.

#include <cstddef>
#include <span>
#include <vector>

template <class T>
class TGrid2D {
public:
    TGrid2D() = default;
    TGrid2D(int outerSize, int innerSize, const T& fill = T{})
        : outerSize_(outerSize), innerSize_(innerSize),
          values_(static_cast<std::size_t>(outerSize) * static_cast<std::size_t>(innerSize), fill) {}

    int outerSize() const { return outerSize_; }
    int innerSize() const { return innerSize_; }
    bool empty() const { return values_.empty(); }

    T& operator()(int i, int j) { return values_[index(i, j)]; }
    const T& operator()(int i, int j) const { return values_[index(i, j)]; }

    std::span<T> row(int i) { return {values_.data() + index(i, 0), static_cast<std::size_t>(innerSize_)}; }
    std::span<const T> row(int i) const {
        return {values_.data() + index(i, 0), static_cast<std::size_t>(innerSize_)};
    }
    std::span<const T> values() const { return values_; }

    void fill(const T& value) { values_.assign(values_.size(), value); }
    bool operator==(const TGrid2D&) const = default;

private:
    std::size_t index(int i, int j) const {
        return static_cast<std::size_t>(i) * static_cast<std::size_t>(innerSize_) + static_cast<std::size_t>(j);
    }

    int outerSize_ = 0;
    int innerSize_ = 0;
    std::vector<T> values_;
};
