#pragma once
// Seeded 2-D value noise for the demo landscape. Pure integer hashing and plain
// double arithmetic, so the same seed gives the same numbers on every machine
// and with every standard library. Stateless after construction: thread-safe.

#include <cstdint>

// A noise value with its slope along x and y (per unit of the noise's own input).
struct TNoiseSample {
    double value = 0;
    double dx = 0;
    double dy = 0;
};

class TValueNoise {
public:
    explicit TValueNoise(std::uint32_t seed) : seed_(seed) {}

    // Smooth noise in -1..1 with features about one unit apart.
    double at(double x, double y) const;

    TNoiseSample sample(double x, double y) const;

    // Sum of `octaves` layers, each twice as fine and half as strong as the one
    // before, scaled back into -1..1.
    double fractal(double x, double y, int octaves) const;
    TNoiseSample fractalSample(double x, double y, int octaves) const;

    // A fixed pseudo-random number in 0..1 for the integer cell (i, j) and a
    // slot number, for placing lakes and towns.
    double cellValue(std::int64_t i, std::int64_t j, std::uint32_t slot) const;

private:
    std::uint32_t seed_;
};

// 0 below edge0, 1 above edge1, a smooth S-curve between.
double smoothStep(double edge0, double edge1, double x);
