#pragma once
// Profile points taken several at a time: a lane vector holds one quantity of
// 2 or 4 consecutive points, and arithmetic and comparisons work lane by lane
// with the bits of one-by-one arithmetic (IEEE operations, no fused
// multiply-add). A plain double operand stands for every lane.
//
// runWithLanes runs a body written for any lane count with 4 lanes compiled
// for AVX2 where the processor has it, else with 2 (SSE2, the x86-64
// baseline): the body is inlined whole into the chosen entry, so the lane
// vectors never cross a call. With 1 lane a body sees one point at a time, as
// plain doubles. The model's searches divide per point, and
// division is their slow part; a lane vector divides all its points at once.

#include <cstring>
#include <span>

template <int Lanes>
struct TLaneTypes;
template <>
struct TLaneTypes<2> {
    using Points = double __attribute__((vector_size(16)));
    using Indices = long long __attribute__((vector_size(16)));
};
template <>
struct TLaneTypes<4> {
    using Points = double __attribute__((vector_size(32)));
    using Indices = long long __attribute__((vector_size(32)));
};

template <int Lanes>
using TPointLanes = typename TLaneTypes<Lanes>::Points;
template <int Lanes>
using TIndexLanes = typename TLaneTypes<Lanes>::Indices;

inline double squareRoot(double x) { return __builtin_sqrt(x); }
template <class Points>
Points squareRoot(Points x) {
    Points root;
    for (int k = 0; k < static_cast<int>(sizeof x / sizeof x[0]); ++k) root[k] = __builtin_sqrt(x[k]);
    return root;
}

// sqrt(x) where x > 0, else 0 (also for NaN).
inline double rootWherePositive(double x) { return x > 0 ? squareRoot(x) : 0.0; }
template <class Points>
Points rootWherePositive(Points x) {
    return x > 0 ? squareRoot(x) : Points{};
}

template <int Lanes>
TPointLanes<Lanes> loadLanes(std::span<const double> values, long long first) {
    TPointLanes<Lanes> lanes;
    std::memcpy(&lanes, &values[static_cast<std::size_t>(first)], sizeof lanes);
    return lanes;
}

namespace point_lanes_detail {

#if defined(__x86_64__)
template <class Body>
[[gnu::target("avx2"), gnu::flatten]] void runFourLanes(Body& body) {
    body.template operator()<4>();
}
#endif

template <class Body>
[[gnu::flatten]] void runTwoLanes(Body& body) {
    body.template operator()<2>();
}

template <class Body>
void runOneLane(Body& body) {
    body.template operator()<1>();
}

}  // namespace point_lanes_detail

// The lanes runWithLanes takes: 4 where the processor has AVX2, else 2, and
// never more than the limit.
int laneCount();

// Limits the lanes of every runWithLanes for as long as it lives: 1 is the
// search point by point, as it was before the lanes, which tests and
// benchmarks compare with the lanes (the same bits).
class TLaneLimit {
public:
    explicit TLaneLimit(int most);
    ~TLaneLimit();
    TLaneLimit(const TLaneLimit&) = delete;
    TLaneLimit& operator=(const TLaneLimit&) = delete;

private:
    int before_;
};

// body.template operator()<laneCount()>().
template <class Body>
void runWithLanes(Body&& body) {
    switch (laneCount()) {
#if defined(__x86_64__)
        case 4: return point_lanes_detail::runFourLanes(body);
#endif
        case 2: return point_lanes_detail::runTwoLanes(body);
        default: return point_lanes_detail::runOneLane(body);
    }
}
