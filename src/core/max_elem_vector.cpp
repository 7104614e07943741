/*
 * A single forward pass seeded from element 0, which is why an empty span is excluded.
 */
#include "core/max_elem_vector.h"

#include <cassert>

TMaxElem maxElemVector(std::span<const double> values)
{
    assert(!values.empty());
    TMaxElem best{values[0], 0};
    for (std::size_t i = 1; i < values.size(); ++i)
        if (values[i] > best.value)
            best = {values[i], i};
    return best;
}
