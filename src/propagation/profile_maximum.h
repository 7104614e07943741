#pragma once
// The maximum of a quantity over the intermediate points 1..n-2 of a profile,
// as every horizon and obstacle search of the model takes it: the running
// maximum starts at -10000 and moves only to a strictly greater value, so ties
// keep the point nearest the transmitter. The index is 0 when no point rises
// above the start value.
//
// The points are taken Lanes at a time (point_lanes.h): lane k holds the
// points k + 1, k + 1 + Lanes, ..., and the few points left over at the end go
// to the first lane. A quantity is written once, as a generic lambda of a
// point's distance and height, and is called with lane vectors or with one
// point. Each lane keeps the first of its maxima; the lanes are joined by
// value and then by index, which gives the point (and the bits) of the
// one-by-one search. With 1 lane the search is that one, point by point.

#include "propagation/point_lanes.h"

struct TProfileMaximum {
    double value = -10000;
    int index = 0;
};

template <int Lanes>
struct TLaneMaximum {
    TPointLanes<Lanes> value = TPointLanes<Lanes>{} - 10000.0;
    TIndexLanes<Lanes> index{};

    void raise(TPointLanes<Lanes> v, TIndexLanes<Lanes> i) {
        const TIndexLanes<Lanes> greater = v > value;
        value = greater ? v : value;
        index = greater ? i : index;
    }
    // A point left over, after every point of the first lane.
    void raise(double v, long long i) {
        if (v > value[0]) {
            value[0] = v;
            index[0] = i;
        }
    }
    TProfileMaximum joined() const {
        int lane = 0;
        for (int k = 1; k < Lanes; ++k)
            if (value[k] > value[lane] || (value[k] == value[lane] && index[k] < index[lane])) lane = k;
        return {value[lane], static_cast<int>(index[lane])};
    }
};

// One point at a time: the search as it was before the lanes.
template <>
struct TLaneMaximum<1> {
    TProfileMaximum best;

    void raise(double v, long long i) {
        if (v > best.value) {
            best.value = v;
            best.index = static_cast<int>(i);
        }
    }
    TProfileMaximum joined() const { return best; }
};

// Calls visit(distance, height, index) for the intermediate points: Lanes
// points at a time (lane vectors), then the ones left over (double, double,
// long long); with 1 lane every point so.
template <int Lanes, class Visit>
void visitIntermediatePoints(std::span<const double> dist, std::span<const double> hgt, Visit&& visit) {
    const long long last = static_cast<long long>(dist.size()) - 2;
    long long i = 1;
    if constexpr (Lanes > 1) {
        TIndexLanes<Lanes> offsets{};
        for (int k = 0; k < Lanes; ++k) offsets[k] = k;
        for (; i + Lanes - 1 <= last; i += Lanes)
            visit(loadLanes<Lanes>(dist, i), loadLanes<Lanes>(hgt, i), offsets + i);
    }
    for (; i <= last; ++i) visit(dist[static_cast<std::size_t>(i)], hgt[static_cast<std::size_t>(i)], i);
}

// quantity(distance, height) over the intermediate points.
template <int Lanes, class Quantity>
TProfileMaximum maxOverIntermediatePoints(std::span<const double> dist, std::span<const double> hgt,
                                          Quantity&& quantity) {
    TLaneMaximum<Lanes> best;
    visitIntermediatePoints<Lanes>(dist, hgt, [&](auto di, auto hi, auto i) { best.raise(quantity(di, hi), i); });
    return best.joined();
}
