#include "propagation/all2001.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "core/tav_error.h"
#include "propagation/clear_air_fading.h"
#include "propagation/diffraction.h"
#include "propagation/fade_distribution.h"
#include "propagation/gas_loss.h"
#include "propagation/path_preparation.h"
#include "propagation/rain_prep.h"

namespace {

// Shortest general form with up to 15 significant digits, for messages.
std::string number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.15g", value);
    return text;
}

// Rejects what would leave a formula undefined: the horizons need finite
// heights and an intermediate point strictly between the terminals, the
// absorption of oxygen a frequency below 54 GHz, the spherical-earth loss
// antennas above the ground (an antenna on the ground gives 0 / 0 in the
// clearance ratio).
void checkInput(std::span<const double> dist, std::span<const double> hgt,
                std::span<const std::uint8_t> zone, double f, double hg1, double hg2) {
    const std::size_t n = dist.size();
    if (hgt.size() != n || zone.size() != n)
        throw TavError("Профиль трассы повреждён: массивы расстояний, высот и кодов поверхности "
                       "имеют разную длину (" + std::to_string(n) + ", " + std::to_string(hgt.size()) +
                       ", " + std::to_string(zone.size()) + ").");
    if (n < 3)
        throw TavError("Профиль трассы слишком короткий: точек в нём " + std::to_string(n) +
                       ", а для расчёта потерь нужно не меньше трёх.");
    if (!(dist[n - 1] > 0))
        throw TavError("Длина трассы должна быть больше нуля, а она равна " + number(dist[n - 1]) + " км.");
    for (std::size_t i = 1; i < n; ++i)
        if (!(dist[i] > dist[i - 1]))
            throw TavError("Расстояния профиля трассы должны возрастать, но точка " + std::to_string(i) +
                           " (" + number(dist[i]) + " км) не дальше предыдущей (" + number(dist[i - 1]) +
                           " км).");
    for (std::size_t i = 0; i < n; ++i)
        if (!std::isfinite(hgt[i]))
            throw TavError("Высота точки " + std::to_string(i) + " профиля трассы не является числом.");
    if (!(f > 0 && f < 54))
        throw TavError("Частота " + number(f) + " ГГц вне пределов модели: она должна быть больше 0 и меньше 54 ГГц.");
    if (!(hg1 > 0) || !(hg2 > 0))
        throw TavError("Высота антенны над землёй должна быть больше нуля, а задано " + number(hg1) + " м и " +
                       number(hg2) + " м.");
}

}  // namespace

TP2001Result all2001(const TClimateData& climate, std::span<const double> dist,
                     std::span<const double> hgt, std::span<const std::uint8_t> zone,
                     double f, double hg1, double hg2, std::string_view pol,
                     TP2001Workspace& work) {
    checkInput(dist, hgt, zone, f, hg1, hg2);
    TP2001Context& c = work.startEvaluation(dist, hgt, zone, pol);
    TP2001Result result;
    preparePath(c, climate, f, hg1, hg2);
    result.pathKm = c.d;

    gasLoss(c, climate, result);
    result.gasDb = c.Ao + result.vapourDb;

    // Free space over the slant distance between the antennas.
    const double dh = (c.hts - c.hrs) * 0.001;
    const double dfs = std::sqrt(c.d * c.d + dh * dh);
    result.freeSpaceDb = 92.44 + 20 * std::log10(f) + 20 * std::log10(dfs);

    // Order matters: diffLoss may replace ilr, which clearAirPrep reads.
    result.diffractionDb = diffLoss(c, climate, climate.ap, c.hte, c.hre);
    rainPrep(c, climate, c.hlo, c.hhi, result);
    clearAirPrep(c, climate);
    result.fadeDb = fadeForPercent(c, climate);

    result.basicLossDb = result.freeSpaceDb + result.diffractionDb + result.fadeDb + result.gasDb +
                         result.rainVapourWeight * (result.vapourRainDb - result.vapourDb);
    return result;
}
