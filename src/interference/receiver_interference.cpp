/*
 * Computes the interference at one receiver by putting each transmitter of the other usable links
 * through tests of rising cost. Radius and channel rejection come first, then a loss bound from
 * the distance alone, then a bound on an interpolated profile, and last the full model on the
 * exact profile. Pairs that survive feed the power sum, the list and the worst interferer, from
 * which the aggregate and the degradation are made at the end. Profile and distances live in the
 * caller's worker, so a pair must be profiled before its loss is asked for, and the next pair
 * overwrites them.
 */
#include "interference/receiver_interference.h"

#include <algorithm>
#include <cmath>

#include "base/angle_units.h"
#include "base/tav_error.h"
#include "core/link_antennas.h"
#include "core/model_distances.h"
#include "core/path_area.h"
#include "interference/loss_bound.h"
#include "interference/receiver_noise.h"
#include "propagation/complete2001.h"

namespace {

// The engine's free-space constant, as sub-model 1 takes it.
constexpr double kFreeSpaceConstantDb = 92.44;
constexpr double kShortestAntennaSpacingKm = 0.001;
// Pruned pairs whose bounds add up to more than this below the noise are named
// in the row's warnings: together they might still count.
constexpr double kPrunedSumWarningBelowNoiseDb = 20;

// Only references: the stations and links must outlive the pair. tx has to be a station of txLink
// and rx one of rxLink, since the powers come from the stations and the widths and polarisations
// from the links.
struct TPairEnds {
    const TStationSite& tx;
    const TStationSite& rx;
    const TLinkStations& txLink;
    const TLinkStations& rxLink;
};

// A signal base of 1000 takes 30 dB off the interference. Values up to 1, including the default 0,
// give 0 dB, which also keeps log10 away from zero.
double signalBaseGainDb(const TLinkStations& victim) {
    return victim.signalBase > 1 ? 10 * std::log10(victim.signalBase) : 0.0;
}

// The pair as a link: the interferer is station 1, the receiver station 2.
TInputData pairInput(const TPairEnds& ends, double timePercent) {
    // Slot 0 of each array is a filler, because stations are numbered from 1. Both frequency slots
    // take the interferer's frequency, as nothing is sent back along this path, and the time
    // percentage travels in the availability field, where climate() relies on it.
    TInputData input;
    input.latitude = {0, ends.tx.site.lat, ends.rx.site.lat};
    input.longitude = {0, ends.tx.site.lon, ends.rx.site.lon};
    input.antennaHeightM = {0, ends.tx.antennaHeightM, ends.rx.antennaHeightM};
    input.frequencyGHz = {0, ends.tx.txFrequencyGHz, ends.tx.txFrequencyGHz};
    input.season = ends.rxLink.season;
    input.polarisation = ends.txLink.polarisation;
    input.availabilityPercent = timePercent;
    return input;
}

// Everything in I but the antennas and the loss.
double fixedTermsDb(const TPairEnds& ends, const TPairInterference& pair) {
    // With 20 dBm, two gains of 40 dBi and 10 dB of channel rejection this gives 90 dBm; a loss of
    // 200 dB then leaves I = -110 dBm. Both bounds and the full result start from this sum, so
    // they differ only in antenna losses and path loss.
    return ends.tx.txPowerDbm + ends.tx.gainDbi + ends.rx.gainDbi - pair.fdrDb - pair.xpdDb -
           signalBaseGainDb(ends.rxLink);
}

class TPairComputation {
public:
    TPairComputation(const TPairEnds& ends, const THeightMap& map, const TInterferenceMaps& maps,
                     const TInterferenceOptions& options, TPairWorker& worker)
        : ends_(ends), map_(map), maps_(maps), options_(options), w_(worker) {}

    // Profiles the pair and sets the antenna losses of `pair`. Interpolated
    // placement serves the bound only: the loss takes the exact profile.
    void profile(TPairInterference& pair, TTrackPlacement placement = TTrackPlacement::exact) {
        // The long percentage is used here even though the same profile later serves the
        // short-term loss as well; only the climate is made anew for that.
        const TInputData input = pairInput(ends_, options_.longPercent);
        const TPathAzimuths azimuths = *newProfile(w_.profile, map_, ends_.tx.site, ends_.rx.site, input,
                                                   {.computeAzimuths = true, .placement = placement, .modelView = true});
        // coSited() reads the length of the profile just made, so this choice has to follow
        // newProfile().
        const TLinkDirections directions = coSited() ? coSitedDirections(azimuths) : linkDirections(w_.profile, azimuths, input);
        pair.txAntennaLossDb = ends_.tx.beam.lossTowardsDb(directions.towardsOther[1]);
        pair.rxAntennaLossDb = ends_.rx.beam.lossTowardsDb(directions.towardsOther[2]);
    }

    // The climate of the pair at `timePercent`, as for a link between the sites.
    TClimateData climate(double timePercent) const { return geoClim(pairInput(ends_, timePercent), maps_.climate); }

    // The profile's own lower bound of the loss at the long percentage; none
    // for co-sited antennas.
    std::optional<double> profiledLossBoundDb(const TClimateData& climate) {
        // Without a value the caller must keep the pair: the bound does not hold beyond its
        // largest length, and co-sited antennas take free space instead of the model.
        if (coSited() || w_.profile.lengthKm > kLossBoundMaxPathKm) return std::nullopt;
        fillModelDistancesKm(w_.dist, w_.profile.lengthKm, w_.profile.intervals);
        const auto n = static_cast<std::size_t>(w_.profile.intervals);
        TLossBoundPath path{w_.dist.back(), ends_.tx.txFrequencyGHz, options_.longPercent,
                            lowestCentreLatitudeDeg(ends_.tx.site.lat, ends_.rx.site.lat)};
        // The bound wants antenna altitudes, not heights above ground, hence the profile's end
        // heights are added. Index n is the last point, as a profile of n intervals has n + 1
        // points.
        addProfileBounds(path, w_.dist, w_.profile.total, w_.profile.total[0] + ends_.tx.antennaHeightM,
                         w_.profile.total[n] + ends_.rx.antennaHeightM, climate);
        return completeLossLowerBoundDb(path);
    }

    // Lb with `climate` on the profile made by profile().
    double lossDb(const TClimateData& climate, const TPairInterference& pair) {
        if (coSited()) return coSitedLossDb();
        fillModelDistancesKm(w_.dist, w_.profile.lengthKm, w_.profile.intervals);
        // The model gets each antenna's gain towards the other site, that is the boresight gain
        // less the loss set by profile(). A 40 dBi antenna with 25 dB of loss enters as 15 dBi.
        const TCompleteEnds terminals{{ends_.tx.site.lat, ends_.tx.site.lon},
                                      {ends_.rx.site.lat, ends_.rx.site.lon},
                                      ends_.tx.gainDbi - pair.txAntennaLossDb,
                                      ends_.rx.gainDbi - pair.rxAntennaLossDb};
        const TComplete2001Result r =
            complete2001(climate, {maps_.climate, maps_.complete}, w_.dist, w_.profile.total, w_.profile.zone,
                         ends_.tx.txFrequencyGHz, ends_.tx.antennaHeightM, ends_.rx.antennaHeightM,
                         ends_.txLink.polarisation, terminals, w_.workspace);
        // A NaN would fail the threshold comparison quietly and then spoil the power sum of the
        // whole receiver, so it is turned into an error of the pair.
        if (!std::isfinite(r.Lb)) throw TavError("потери на трассе пары не являются числом.");
        return r.Lb;
    }

private:
    bool coSited() const { return w_.profile.lengthKm < kCoSitedKm; }

    // Positive when the receiving antenna stands higher. It is taken from the bare terrain
    // heights, not from the total heights that the model uses.
    double antennaRiseM() const {
        const auto n = static_cast<std::size_t>(w_.profile.intervals);
        return (w_.profile.terrain[n] + ends_.rx.antennaHeightM) - (w_.profile.terrain[0] + ends_.tx.antennaHeightM);
    }

    // Directions between antennas on one site: the elevation from the rise
    // alone when they stand on the same spot.
    TLinkDirections coSitedDirections(const TPathAzimuths& azimuths) const {
        // With no horizontal distance and a rise of 10 m, atan2 gives +90 degrees for the
        // transmitter, and the receiver looks back at -90. A rise of 0 on the same spot gives 0
        // degrees, not a division by zero.
        const double elevationDeg = std::atan2(antennaRiseM(), 1000 * w_.profile.lengthKm) * kDegPerRad;
        TLinkDirections d;
        d.towardsOther[1] = {azimuths.forwardRad * kDegPerRad, elevationDeg};
        d.towardsOther[2] = {azimuths.backwardRad * kDegPerRad, -elevationDeg};
        return d;
    }

    // The floor on the spacing keeps the logarithm finite when the antennas coincide: at 10 GHz
    // the result is then 92.44 + 20 - 60 = 52.44 dB. The time percentage plays no part, so
    // long-term and short-term losses are equal.
    double coSitedLossDb() const {
        const double riseKm = antennaRiseM() / 1000;
        const double spacingKm =
            std::max(std::hypot(w_.profile.lengthKm, riseKm), kShortestAntennaSpacingKm);
        return kFreeSpaceConstantDb + 20 * std::log10(ends_.tx.txFrequencyGHz) + 20 * std::log10(spacingKm);
    }

    const TPairEnds& ends_;
    const THeightMap& map_;
    const TInterferenceMaps& maps_;
    const TInterferenceOptions& options_;
    // Mutable scratch shared by successive computations: a second one on the same worker replaces
    // the profile under the first.
    TPairWorker& w_;
};

class TReceiverRun {
public:
    TReceiverRun(const TLinkStations& victim, int direction, const THeightMap& map, const TInterferenceMaps& maps,
                 const TInterferenceOptions& options, TPairWorker& worker)
        : victim_(victim), rx_(victim.stations[static_cast<std::size_t>(receiverOf(direction))]),
          map_(map), maps_(maps), options_(options), worker_(worker) {
        // The direction's number is also that of its transmitting station. For direction 1 the
        // receiver is station 2, while the receive frequency is what station 1 transmits.
        const auto dir = static_cast<std::size_t>(direction);
        r_.line = victim.line;
        r_.direction = direction;
        r_.stationName = rx_.name;
        r_.receiveFrequencyGHz = victim.stations[dir].txFrequencyGHz;
        r_.noiseDbm = noiseDbm(victim.widthMHz, rx_.noiseFigureDb);
        r_.marginDb = victim.marginDb[dir];
        r_.receivedDbm = victim.receivedDbm[dir];
        r_.warnings = victim.warnings;
    }

    TReceiverInterference run(std::span<const TLinkStations> network) {
        for (const TLinkStations& link : network) {
            // The victim's own link is recognised by its table line, so lines must be unique
            // within the network.
            if (!link.usable() || link.line == victim_.line) continue;
            for (const std::size_t s : {std::size_t{1}, std::size_t{2}}) {
                const TPairEnds ends{link.stations[s], rx_, link, victim_};
                try {
                    consider(ends);
                } catch (const TavError& e) {
                    // One failed pair ends the row before finish(), so the aggregate stays empty.
                    // Counts, listed pairs and the worst pair gathered so far remain in the
                    // result.
                    r_.error = "пара с передатчиком станции " + std::to_string(s) + " «" + link.stations[s].name +
                               "» связи в строке " + std::to_string(link.line) + ": " + e.what();
                    return r_;
                }
            }
        }
        finish();
        return r_;
    }

private:
    double threshold() const { return r_.noiseDbm - kNegligibleBelowNoiseDb; }

    void consider(const TPairEnds& ends) {
        TPairInterference pair;
        // Points into the caller's network, which must therefore outlive the result.
        pair.interferer = &ends.tx;
        pair.distanceKm = pathLengthKm(ends.tx.site, rx_.site);
        if (pair.distanceKm > options_.radiusKm) return;
        const std::optional<double> fdr = frequencyRejectionDb(
            {ends.tx.txFrequencyGHz, ends.txLink.widthMHz}, {r_.receiveFrequencyGHz, victim_.widthMHz}, options_.rules);
        // No value means that the channels are too far apart to count; such a pair is dropped
        // without being counted as pruned.
        if (!fdr) return;
        pair.fdrDb = *fdr;
        pair.xpdDb = polarisationRejectionDb(ends.txLink.polarisation, victim_.polarisation, options_.rules);
        if (pruned(ends, pair)) return;
        // Checked only after pruning, so a pair already shown to be negligible does not fail the
        // row for want of terrain.
        if (!ends.tx.terrainAtSite || !rx_.terrainAtSite)
            throw TavError("площадка " + std::string(ends.tx.terrainAtSite ? "приёмника" : "передатчика") +
                           " вне загруженных данных: в папке GeoData нет тайла рельефа под ней.");
        if (!pathInsideLoadedArea(map_, ends.tx.site, rx_.site))
            throw TavError("трасса пары выходит за загруженную область.");
        evaluate(ends, pair);
    }

    // Whether the bound proves the pair negligible; adds its bound to the pruned sum.
    bool pruned(const TPairEnds& ends, const TPairInterference& pair) {
        // Co-sited pairs and paths beyond the bound's range are passed on, since the bound does
        // not describe them.
        if (!options_.prune || pair.distanceKm < kCoSitedKm || pair.distanceKm > kLossBoundMaxPathKm) return false;
        const TPathAzimuths azimuths = pathAzimuths(ends.tx.site, rx_.site);
        const double lossDb = completeLossLowerBoundDb(
            {pair.distanceKm, ends.tx.txFrequencyGHz, options_.longPercent,
             lowestCentreLatitudeDeg(ends.tx.site.lat, rx_.site.lat)});
        const double boundDbm = fixedTermsDb(ends, pair) - ends.tx.beam.horizontalLossDb(azimuths.forwardRad * kDegPerRad) -
                                rx_.beam.horizontalLossDb(azimuths.backwardRad * kDegPerRad) - lossDb;
        if (boundDbm >= threshold()) return false;
        ++r_.pairsPruned;
        prunedBoundsDbm_.push_back(boundDbm);
        return true;
    }

    void evaluate(const TPairEnds& ends, TPairInterference& pair) {
        TPairComputation computation(ends, map_, maps_, options_, worker_);
        const TClimateData climate = computation.climate(options_.longPercent);
        if (options_.prune) {
            // The ends are placed exactly either way: the antenna losses are the same.
            computation.profile(pair, TTrackPlacement::interpolated);
            const double boundDbm = fixedTermsDb(ends, pair) - pair.txAntennaLossDb - pair.rxAntennaLossDb -
                                    computation.profiledLossBoundDb(climate).value_or(-1e300);
            if (boundDbm < threshold()) {
                ++r_.pairsPruned;
                prunedBoundsDbm_.push_back(boundDbm);
                return;
            }
        }
        // Replaces the interpolated profile in the worker; the loss below must not be computed on
        // that one.
        computation.profile(pair);
        const double fixedDb = fixedTermsDb(ends, pair) - pair.txAntennaLossDb - pair.rxAntennaLossDb;
        pair.lossLongDb = computation.lossDb(climate, pair);
        pair.interferenceDbm = fixedDb - pair.lossLongDb;
        ++r_.pairsEvaluated;
        interferenceDbm_.push_back(pair.interferenceDbm);
        if (pair.interferenceDbm > threshold()) {
            // Has to precede both copies of the pair, so that the listed entry and the worst one
            // carry the short-term values.
            addShortTerm(computation, fixedDb, pair);
            r_.listed.push_back(pair);
        }
        // The strict comparison keeps the first of equal interferers. The ends are stored together
        // with the pair because finish() may need to profile it again; emplace is used since a
        // struct of references cannot be assigned.
        if (!r_.worst || pair.interferenceDbm > r_.worst->interferenceDbm) {
            r_.worst = pair;
            worstEnds_.emplace(ends);
        }
    }

    void addShortTerm(TPairComputation& computation, double fixedDb, TPairInterference& pair) {
        // Works on the profile and antenna losses of the same pair, so profile() must have been
        // the last profiling done on this worker.
        pair.lossShortDb = computation.lossDb(computation.climate(options_.shortPercent), pair);
        pair.interferenceShortDbm = fixedDb - *pair.lossShortDb;
    }

    void finish() {
        // The worst pair lacks a short-term loss only when it did not exceed the threshold, and
        // then nothing is listed. The worker may by now hold another pair's profile, so this one
        // is made again.
        if (r_.worst && !r_.worst->lossShortDb) {
            TPairComputation computation(*worstEnds_, map_, maps_, options_, worker_);
            computation.profile(*r_.worst);
            addShortTerm(computation,
                         fixedTermsDb(*worstEnds_, *r_.worst) - r_.worst->txAntennaLossDb - r_.worst->rxAntennaLossDb,
                         *r_.worst);
        }
        // With no evaluated pairs the aggregate stays empty and the degradation keeps its 0.
        if (!interferenceDbm_.empty()) {
            r_.interferenceDbm = powerSumDbm(interferenceDbm_);
            r_.thresholdDegradationDb = thresholdDegradationDb(*r_.interferenceDbm, r_.noiseDbm);
        }
        // Ten pairs just under N - 30 dB add up to just under N - 20, so it takes at least eleven
        // pruned pairs to raise this warning.
        if (!prunedBoundsDbm_.empty() && powerSumDbm(prunedBoundsDbm_) > r_.noiseDbm - kPrunedSumWarningBelowNoiseDb)
            r_.warnings.push_back("Пары, отброшенные по оценке сверху (" + std::to_string(prunedBoundsDbm_.size()) +
                                  "), вместе могут дать помеху выше N − " +
                                  std::to_string(static_cast<int>(kPrunedSumWarningBelowNoiseDb)) +
                                  " дБ: суммарная помеха может быть занижена.");
    }

    const TLinkStations& victim_;
    const TStationSite& rx_;
    const THeightMap& map_;
    const TInterferenceMaps& maps_;
    const TInterferenceOptions& options_;
    TPairWorker& worker_;
    TReceiverInterference r_;
    std::vector<double> interferenceDbm_;
    std::vector<double> prunedBoundsDbm_;
    // Set whenever r_.worst is; its references lead to the network and the victim, not to a
    // finished loop's locals.
    std::optional<TPairEnds> worstEnds_;
};

}  // namespace

// Empty when no pair was evaluated or the worst has no short-term value. A wanted level of -40 dBm
// against -95 dBm gives 55 dB.
std::optional<double> TReceiverInterference::cOverIShortDb() const {
    if (!worst || !worst->interferenceShortDbm) return std::nullopt;
    return receivedDbm - *worst->interferenceShortDbm;
}

TReceiverInterference receiverInterference(const TLinkStations& victim, int direction,
                                           std::span<const TLinkStations> network, const THeightMap& map,
                                           const TInterferenceMaps& maps, const TInterferenceOptions& options,
                                           TPairWorker& worker) {
    return TReceiverRun(victim, direction, map, maps, options, worker).run(network);
}
