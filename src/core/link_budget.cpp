/*
 * Runs the propagation model twice per direction and splits the results into the rows of the
 * budget. assignRows fills the loss rows from the run with vegetation; the vegetation is then
 * subtracted from the heights in place, and assignVegetation compares the diffraction of the
 * second run with the first. The potentials and antenna losses must be in the results before
 * assignRows, and assignRows must come before assignVegetation, which reads its fields.
 */
#include "core/link_budget.h"

#include <cstddef>
#include <span>
#include <vector>

#include "core/model_distances.h"

namespace {

// One direction of the link as the model sees it: point 0 at the transmitter.
struct TDirection {
    std::size_t index;  // 1 for 1->2, 2 for 2->1
    std::span<const double> heights;
    std::span<const std::uint8_t> zones;
    double fGHz;
    double hgTxM;
    double hgRxM;
    double rxSensitivityDbm;
};

TP2001Result evaluate(const TDirection& d, std::span<const double> dist, const TInputData& input,
                      const TClimateData& climate, TP2001Workspace& work)
{
    return all2001(climate, dist, d.heights, d.zones, d.fGHz, d.hgTxM, d.hgRxM, input.polarisation, work);
}

// Every row of the direction from the profile with vegetation.
void assignRows(const TDirection& d, const TP2001Result& r, TLinkResults& results)
{
    const std::size_t k = d.index;
    results.totalLossDb[k] = r.basicLossDb;
    results.freeSpaceLossDb[k] = r.freeSpaceDb;
    results.diffractionWithVegetationDb[k] = r.diffractionDb;
    results.fadingDb[k] = r.fadeDb;
    results.atmosphereLossDb[k] = (r.vapourRainDb - r.vapourDb) * r.rainVapourWeight + r.gasDb;
    // The potential already has the sensitivity subtracted, so adding it back leaves power plus
    // gains. With 30 dBm, two gains of 20 dBi and -90 dBm the potential is 160 dB; a loss of 140
    // dB then gives 160 - 90 - 140 = -70 dBm.
    results.rssiDbm[k] = results.potentialDb[k] + d.rxSensitivityDbm - r.basicLossDb - results.antennaLossDb[k];
}

// The diffraction without vegetation and the share the vegetation adds. A
// profile whose diffraction grows when the vegetation goes keeps the loss
// with vegetation and shows no vegetation loss.
void assignVegetation(std::size_t k, const TP2001Result& withoutVegetation, TLinkResults& results)
{
    results.diffractionLossDb[k] = withoutVegetation.diffractionDb;
    results.vegetationLossDb[k] = results.diffractionWithVegetationDb[k] - results.diffractionLossDb[k];
    // With 20 dB with vegetation and 23 dB without, the difference is -3 dB, so the rows become 20
    // and 0 and still add up to the diffraction with vegetation.
    if (results.vegetationLossDb[k] < 0) {
        results.diffractionLossDb[k] = results.diffractionWithVegetationDb[k];
        results.vegetationLossDb[k] = 0;
    }
    // The total loss comes from the run with vegetation, so the margin includes the vegetation
    // although this step follows its removal.
    results.marginDb[k] = results.potentialDb[k] - results.totalLossDb[k] - results.antennaLossDb[k];
}

void removeVegetation12(TPathProfile& profile)
{
    const auto n = static_cast<std::size_t>(profile.intervals);
    for (std::size_t i = 1; i < n; ++i)
        profile.total[i] -= profile.vegetation[i];
}

void removeVegetation21(TPathProfile& profile)
{
    const auto n = static_cast<std::size_t>(profile.intervals);
    // The vegetation is stored in 1->2 order, so point i of the reversed profile takes element n -
    // i: with n = 10, point 3 takes element 7.
    for (std::size_t i = 1; i < n; ++i)
        profile.totalReversed[i] -= profile.vegetation[n - i];
}

} // namespace

double potential12Db(const TInputData& in)
{
    return in.txPowerDbm[1] + in.antennaGainDbi[1] + in.antennaGainDbi[2] - in.sensitivityDbm[2];
}

double potential21Db(const TInputData& in)
{
    return in.txPowerDbm[2] + in.antennaGainDbi[2] + in.antennaGainDbi[1] - in.sensitivityDbm[1];
}

TP2001Result linkBudget(TPathProfile& profile, const TInputData& input, const TClimateData& climate,
                        TP2001Workspace& work, const TLinkResults::PerDirection& antennaLossDb,
                        TLinkResults& results)
{
    results.antennaLossDb = antennaLossDb;
    results.potentialDb[1] = potential12Db(input);
    results.potentialDb[2] = potential21Db(input);
    std::vector<double> dist;
    fillModelDistancesKm(dist, profile.lengthKm, profile.intervals);
    // The heights are spans over the profile, so a later subtraction shows in the next evaluation
    // without rebuilding these records.
    const TDirection d12{1, profile.total, profile.zone, input.frequencyGHz[1], input.antennaHeightM[1],
                         input.antennaHeightM[2], input.sensitivityDbm[2]};
    const TDirection d21{2, profile.totalReversed, profile.zoneReversed, input.frequencyGHz[2],
                         input.antennaHeightM[2], input.antennaHeightM[1], input.sensitivityDbm[1]};

    assignRows(d12, evaluate(d12, dist, input, climate, work), results);
    // Subtracts in place, so a profile may pass through here only once after it is built. The
    // reversed heights are a separate array and still hold their vegetation for the first 2->1
    // run.
    removeVegetation12(profile);
    assignVegetation(1, evaluate(d12, dist, input, climate, work), results);

    assignRows(d21, evaluate(d21, dist, input, climate, work), results);
    removeVegetation21(profile);
    const TP2001Result last = evaluate(d21, dist, input, climate, work);
    assignVegetation(2, last, results);
    return last;
}
