#pragma once
// TGrid2D: a rectangular grid of values in one contiguous vector, indexed
// (i, j) with i the outer index (a tile row, or x of the height map) and j the
// inner one. Rows of the outer index are contiguous.

#include <cstddef>
#include <span>
#include <utility>
#include <vector>

#include "terrain/grid_memory.h"

// Takes its memory from allocateGridMemory, and leaves new elements
// default-initialised (for numbers: unset) instead of zeroing them, for grids
// that are written over in full right away.
template <class T>
struct TGridAllocator {
    using value_type = T;

    TGridAllocator() noexcept = default;
    template <class U>
    TGridAllocator(const TGridAllocator<U>&) noexcept {}

    T* allocate(std::size_t count) { return static_cast<T*>(allocateGridMemory(count * sizeof(T))); }
    void deallocate(T* block, std::size_t) noexcept { freeGridMemory(block); }

    template <class U, class... TArgs>
    void construct(U* place, TArgs&&... args) {
        if constexpr (sizeof...(TArgs) == 0)
            ::new (static_cast<void*>(place)) U;
        else
            ::new (static_cast<void*>(place)) U(std::forward<TArgs>(args)...);
    }

    template <class U>
    bool operator==(const TGridAllocator<U>&) const noexcept {
        return true;
    }
};

template <class T>
class TGrid2D {
public:
    TGrid2D() = default;
    TGrid2D(int outerSize, int innerSize, const T& fill = T{})
        : outerSize_(outerSize), innerSize_(innerSize), values_(cellCount(outerSize, innerSize), fill) {}

    // A grid whose every cell the caller writes before reading it.
    static TGrid2D forOverwrite(int outerSize, int innerSize) {
        TGrid2D grid;
        grid.outerSize_ = outerSize;
        grid.innerSize_ = innerSize;
        grid.values_.resize(cellCount(outerSize, innerSize));
        return grid;
    }

    int outerSize() const { return outerSize_; }
    int innerSize() const { return innerSize_; }
    bool empty() const { return values_.empty(); }

    T& operator()(int i, int j) { return values_[index(i, j)]; }
    const T& operator()(int i, int j) const { return values_[index(i, j)]; }

    std::span<T> row(int i) { return {values_.data() + index(i, 0), static_cast<std::size_t>(innerSize_)}; }
    std::span<const T> row(int i) const {
        return {values_.data() + index(i, 0), static_cast<std::size_t>(innerSize_)};
    }
    std::span<T> values() { return values_; }
    std::span<const T> values() const { return values_; }

    void fill(const T& value) { values_.assign(values_.size(), value); }
    bool operator==(const TGrid2D&) const = default;

private:
    static std::size_t cellCount(int outerSize, int innerSize) {
        return static_cast<std::size_t>(outerSize) * static_cast<std::size_t>(innerSize);
    }
    std::size_t index(int i, int j) const {
        return static_cast<std::size_t>(i) * static_cast<std::size_t>(innerSize_) + static_cast<std::size_t>(j);
    }

    int outerSize_ = 0;
    int innerSize_ = 0;
    std::vector<T, TGridAllocator<T>> values_;
};
