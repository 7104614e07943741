#include "app/demo/value_noise.h"

#include <algorithm>
#include <cmath>

namespace {

// The finaliser of SplitMix64: every input bit reaches every output bit.
std::uint64_t mix(std::uint64_t h)
{
    h = (h ^ (h >> 30)) * 0xbf58476d1ce4e5b9ULL;
    h = (h ^ (h >> 27)) * 0x94d049bb133111ebULL;
    return h ^ (h >> 31);
}

// A well-mixed 32-bit number for one lattice point, seed and slot.
std::uint32_t hashOf(std::uint32_t seed, std::int64_t i, std::int64_t j, std::uint32_t slot)
{
    const std::uint64_t key = static_cast<std::uint64_t>(i) * 0x9e3779b97f4a7c15ULL
                              ^ static_cast<std::uint64_t>(j) * 0xc2b2ae3d27d4eb4fULL
                              ^ (std::uint64_t{seed} << 32 | slot);
    return static_cast<std::uint32_t>(mix(key) >> 32);
}

// The noise value at a lattice point, -1..1.
double latticeValue(std::uint32_t seed, std::int64_t i, std::int64_t j)
{
    return hashOf(seed, i, j, 0) * (2.0 / 4294967296.0) - 1.0;
}

// Quintic fade: zero slope and curvature at the lattice points, so no creases.
double fade(double t)
{
    return t * t * t * (t * (t * 6.0 - 15.0) + 10.0);
}

double fadeSlope(double t)
{
    const double u = t * (t - 1.0);
    return 30.0 * u * u;
}

double lerp(double a, double b, double t)
{
    return a + (b - a) * t;
}

}  // namespace

double TValueNoise::cellValue(std::int64_t i, std::int64_t j, std::uint32_t slot) const
{
    return hashOf(seed_, i, j, slot) / 4294967296.0;
}

TNoiseSample TValueNoise::sample(double x, double y) const
{
    const double fx = std::floor(x);
    const double fy = std::floor(y);
    const auto i = static_cast<std::int64_t>(fx);
    const auto j = static_cast<std::int64_t>(fy);
    const double a = latticeValue(seed_, i, j);
    const double b = latticeValue(seed_, i + 1, j);
    const double c = latticeValue(seed_, i, j + 1);
    const double d = latticeValue(seed_, i + 1, j + 1);
    const double tx = fade(x - fx);
    const double ty = fade(y - fy);
    const double south = lerp(a, b, tx);
    const double north = lerp(c, d, tx);
    return {lerp(south, north, ty),
            lerp(b - a, d - c, ty) * fadeSlope(x - fx),
            (north - south) * fadeSlope(y - fy)};
}

double TValueNoise::at(double x, double y) const
{
    return sample(x, y).value;
}

TNoiseSample TValueNoise::fractalSample(double x, double y, int octaves) const
{
    TNoiseSample sum;
    double amplitude = 1.0;
    double frequency = 1.0;
    double total = 0.0;
    for (int k = 0; k < octaves; ++k) {
        // Each octave is shifted so that the lattice points of the layers do not line up.
        const TNoiseSample layer = sample(x * frequency + 17.31 * k, y * frequency - 9.17 * k);
        sum.value += amplitude * layer.value;
        sum.dx += amplitude * frequency * layer.dx;
        sum.dy += amplitude * frequency * layer.dy;
        total += amplitude;
        amplitude *= 0.5;
        frequency *= 2.0;
    }
    return {sum.value / total, sum.dx / total, sum.dy / total};
}

double TValueNoise::fractal(double x, double y, int octaves) const
{
    return fractalSample(x, y, octaves).value;
}

double smoothStep(double edge0, double edge1, double x)
{
    const double t = std::clamp((x - edge0) / (edge1 - edge0), 0.0, 1.0);
    return t * t * (3.0 - 2.0 * t);
}
