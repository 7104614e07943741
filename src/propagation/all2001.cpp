#include "propagation/all2001.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "base/tav_error.h"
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

// The Recommendation's frequency range, and the antenna heights it is meant
// for (up to 8 km above ground). Profile heights (ground, clutter, obstacles)
// are held to 20 km from sea level: far beyond that the diffraction and
// clearance terms overflow to inf - inf. An antenna lower than 1 mm vanishes
// in the rounding of its altitude (hte = 0 gives 0 / 0 in the clearance ratio).
constexpr double minFrequencyGHz = 0.03;
constexpr double maxFrequencyGHz = 50;
constexpr double minAntennaHeightM = 0.001;
constexpr double maxAntennaHeightM = 8000;
constexpr double maxProfileHeightM = 20000;

// Rejects what would leave a formula undefined or outside the model: the
// horizons need finite heights and an intermediate point strictly between the
// terminals, the spherical-earth loss antennas above the ground.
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
    if (dist[n - 1] > maxPathKm)
        throw TavError("Длина трассы " + number(dist[n - 1]) + " км больше половины окружности Земли (" +
                       number(maxPathKm) + " км): такой трассы по дуге большого круга не бывает.");
    for (std::size_t i = 1; i < n; ++i)
        if (!(dist[i] - dist[i - 1] >= minProfileStepKm))
            throw TavError("Расстояния профиля трассы должны возрастать не меньше чем на 1 мм, но точка " +
                           std::to_string(i) + " (" + number(dist[i]) + " км) отстоит от предыдущей (" +
                           number(dist[i - 1]) + " км) меньше чем на 1 мм.");
    // One pass for the common case of good heights; the message names the
    // first height that is not a number, else the first one out of range.
    if (!std::all_of(hgt.begin(), hgt.end(), [](double h) { return std::abs(h) <= maxProfileHeightM; })) {
        for (std::size_t i = 0; i < n; ++i)
            if (!std::isfinite(hgt[i]))
                throw TavError("Высота точки " + std::to_string(i) + " профиля трассы не является числом.");
        for (std::size_t i = 0; i < n; ++i)
            if (std::abs(hgt[i]) > maxProfileHeightM)
                throw TavError("Высота точки " + std::to_string(i) + " профиля трассы " + number(hgt[i]) +
                               " м вне пределов модели: она должна быть от -" + number(maxProfileHeightM) +
                               " до " + number(maxProfileHeightM) + " м.");
    }
    if (!(f >= minFrequencyGHz && f <= maxFrequencyGHz))
        throw TavError("Частота " + number(f) + " ГГц вне пределов модели: она должна быть от " +
                       number(minFrequencyGHz) + " до " + number(maxFrequencyGHz) + " ГГц.");
    const auto antennaAccepted = [](double hg) { return hg >= minAntennaHeightM && hg <= maxAntennaHeightM; };
    if (!antennaAccepted(hg1) || !antennaAccepted(hg2))
        throw TavError("Высота антенны над землёй должна быть от " + number(minAntennaHeightM) + " до " +
                       number(maxAntennaHeightM) + " м, а задано " + number(hg1) + " м и " + number(hg2) + " м.");
}

}  // namespace

TP2001Result all2001(const TClimateData& climate, std::span<const double> dist,
                     std::span<const double> hgt, std::span<const std::uint8_t> zone,
                     double f, double hg1, double hg2, std::string_view pol,
                     TP2001Workspace& work, TFadeMethod fadeMethod) {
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
    result.fadeDb = fadeForPercent(c, climate, fadeMethod, &work.fadeStart());

    result.basicLossDb = result.freeSpaceDb + result.diffractionDb + result.fadeDb + result.gasDb +
                         result.rainVapourWeight * (result.vapourRainDb - result.vapourDb);
    return result;
}
