#pragma once
// maxElemVector: the largest element of an array and the index of its first
// occurrence. Element 0 is the first candidate; a later element replaces the
// candidate only when it is strictly greater, so ties keep the lowest index
// (the profile point nearest the transmitter).

#include <cstddef>
#include <span>

struct TMaxElem {
    double value = 0;
    std::size_t index = 0;
};

// `values` must hold at least one element.
TMaxElem maxElemVector(std::span<const double> values);
