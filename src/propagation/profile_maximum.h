#pragma once
// The maximum of a quantity over the intermediate points 1..n-2 of a profile,
// as every horizon and obstacle search of the model takes it: the running
// maximum starts at -10000 and moves only to a strictly greater value, so ties
// keep the point nearest the transmitter. The index is 0 when no point rises
// above the start value.
//
// The quantities divide per point, and division is the slow part; two points
// are taken at once (one SIMD division for both) as a pair of lanes, the
// first lane the odd points, the second the even ones. A quantity is written
// once as a generic lambda of a point's distance and height, and is called
// with a pair of points or with the one point left over; each lane keeps the
// first of its maxima, and the lanes are joined by value and then by index,
// which gives the point the one-by-one search would give, with the same bits.

#include <cmath>
#include <cstring>
#include <span>

// Two doubles, two 64-bit lanes: SSE2 registers on x86-64. Arithmetic and
// comparisons work lane by lane; a plain double operand stands for both lanes.
using TPointPair = double __attribute__((vector_size(16)));
using TIndexPair = long long __attribute__((vector_size(16)));

inline double squareRoot(double x) { return std::sqrt(x); }
inline TPointPair squareRoot(TPointPair x) {
#if defined(__SSE2__)
    return __builtin_ia32_sqrtpd(x);
#else
    return TPointPair{std::sqrt(x[0]), std::sqrt(x[1])};
#endif
}

// sqrt(x) where x > 0, else 0 (also for NaN).
inline double rootWherePositive(double x) { return x > 0 ? std::sqrt(x) : 0.0; }
inline TPointPair rootWherePositive(TPointPair x) { return x > 0 ? squareRoot(x) : TPointPair{0, 0}; }

struct TProfileMaximum {
    double value = -10000;
    int index = 0;

    void raise(double v, int i) {
        if (v > value) {
            value = v;
            index = i;
        }
    }
};

// The running maxima of both lanes.
struct TPairMaximum {
    TPointPair value{-10000, -10000};
    TIndexPair index{0, 0};

    void raise(TPointPair v, TIndexPair i) {
        const TIndexPair greater = v > value;
        value = greater ? v : value;
        index = greater ? i : index;
    }
    // The point left over goes to the first lane, after all its points.
    void raise(double v, long long i) {
        if (v > value[0]) {
            value[0] = v;
            index[0] = i;
        }
    }
    TProfileMaximum joined() const {
        const bool second = value[1] > value[0] || (value[1] == value[0] && index[1] < index[0]);
        const int lane = second ? 1 : 0;
        return {value[lane], static_cast<int>(index[lane])};
    }
};

// Calls visit(distance, height, index) for the intermediate points of the
// profile: pairs of points (TPointPair, TPointPair, TIndexPair), then the one
// left over (double, double, long long).
template <class Visit>
void visitIntermediatePoints(std::span<const double> dist, std::span<const double> hgt, Visit&& visit) {
    const long long last = static_cast<long long>(dist.size()) - 2;
    long long i = 1;
    for (; i + 1 <= last; i += 2) {
        TPointPair d, h;
        std::memcpy(&d, &dist[static_cast<std::size_t>(i)], sizeof d);
        std::memcpy(&h, &hgt[static_cast<std::size_t>(i)], sizeof h);
        visit(d, h, TIndexPair{i, i + 1});
    }
    if (i <= last) visit(dist[static_cast<std::size_t>(i)], hgt[static_cast<std::size_t>(i)], i);
}

// quantity(distance, height) over the intermediate points.
template <class Quantity>
TProfileMaximum maxOverIntermediatePoints(std::span<const double> dist, std::span<const double> hgt,
                                          Quantity&& quantity) {
    TPairMaximum best;
    visitIntermediatePoints(dist, hgt, [&](auto di, auto hi, auto i) { best.raise(quantity(di, hi), i); });
    return best.joined();
}
