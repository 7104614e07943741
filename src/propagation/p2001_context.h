#pragma once
// TP2001Context: the working record of one evaluation of the propagation model,
// filled step by step by the driver all2001 and its sub-models (path preparation,
// gases, diffraction, rain, clear-air fading, fade distribution).
// TP2001Workspace: the reusable buffers behind it (copies of the profile arrays),
// so that an evaluation allocates nothing once the workspace has seen the longest
// profile.
//
// Units: distances km, heights m above sea level (hg1, hg2, hte, hre above the
// ground or the smooth surface), angles and inclinations mrad, frequency GHz,
// losses dB, time percentages %.
//
// Thread-safety: one workspace per thread. A workspace and its context are
// plain data without locks; the climate record read by the model may be shared.
// A copy of the context still views the profile held by its workspace.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// Number of rain-height buckets, indexed 1..rainBuckets (element 0 unused).
inline constexpr int rainBuckets = 49;

struct TP2001Context {
    // The profile of this evaluation (views of the workspace's copies).
    std::span<const double> dist;        // km from the transmitter, increasing
    std::span<const double> hgt;         // m above sea
    std::span<const std::uint8_t> zone;  // 1 = sea, anything else = land

    // Path preparation.
    int n = 0;              // number of profile points
    double d = 0;           // path length, km
    double f = 0;           // frequency, GHz
    double lambda = 0;      // wavelength, m
    std::string_view pol;   // "V" vertical, anything else horizontal
    double hg1 = 0, hg2 = 0;    // antenna heights above ground, m
    double hmid = 0;        // profile height at the path middle, m
    double omega = 0;       // fraction of the path over sea
    double hts = 0, hrs = 0;    // antenna altitudes, m
    double hhi = 0, hlo = 0;    // the higher and the lower of hts, hrs, m
    double epsp = 0;        // path inclination, mrad
    bool los = false;       // line-of-sight path (median Earth radius)
    int ilt = 0, ilr = 0;   // profile indices of the horizons (ilr may be replaced by diffLoss)
    int ilrHorizon = 0;     // ilr as the horizon step found it
    double dlt = 0, dlr = 0;        // horizon distances, km
    double thetat = 0, thetar = 0;  // horizon elevation angles, mrad
    double hst = 0, hsr = 0;        // least-squares smooth surface at the ends, m
    double hte = 0, hre = 0;        // antenna heights above the modified smooth surface, m

    // Gaseous absorption.
    double Ao = 0;  // oxygen absorption, dB

    // Precipitation fading preparation.
    bool rain = false;          // the path can be affected by rain
    double Prain = 0;           // probability of rain on the path, %
    double b1 = 0, c1 = 0;      // parameters of the rain-rate distribution
    double k = 0;               // coefficient of the specific attenuation of rain
    double alpha = 0;           // exponent of the specific attenuation of rain
    double drain = 0;           // path length used for rain, km
    double Kmod = 0;            // coefficient of the path-reduced rain attenuation
    double alphamod = 0;        // exponent of the path-reduced rain attenuation
    int count = 0;              // rain-height buckets in use, 1..rainBuckets
    std::array<double, rainBuckets + 1> G{};  // path-averaged attenuation multiplier per bucket
    std::array<double, rainBuckets + 1> P{};  // probability per bucket

    // Clear-air fading and the fade distribution.
    double Q0ca = 0;   // notional time percentage of multipath activity, %
    double Qrain = 0;  // last rain part of the exceedance, %
    double Qcaf = 0;   // last clear-air part of the exceedance, %
    double Qtot = 0;   // last exceedance, %
    int exceedanceCount = 0;  // evaluations of fadeExceedance in this evaluation
};

// Where the last replayed search for a fade depth ended: the depth, dB, and
// the slope of ln Qtot there, per dB.
struct TFadeStart {
    double depthDb = 0;
    double slope = 0;
    bool known = false;
};

class TP2001Workspace {
public:
    // Preparation values of the last evaluation (valid while the workspace lives
    // and until its next evaluation).
    const TP2001Context& context() const { return context_; }

    // Copies the profile and the polarisation into the workspace buffers and
    // returns an empty context that views them. Used by all2001 at the start of
    // every evaluation; the sub-models can be run on it directly.
    TP2001Context& startEvaluation(std::span<const double> dist, std::span<const double> hgt,
                                   std::span<const std::uint8_t> zone, std::string_view pol);

    // Where the fade search of the last evaluation ended: the next one starts
    // there, as the paths one workspace evaluates in turn are mostly neighbours.
    TFadeStart& fadeStart() { return fadeStart_; }

private:
    TFadeStart fadeStart_;
    std::vector<double> dist_, hgt_;
    std::vector<std::uint8_t> zone_;
    std::string pol_;
    TP2001Context context_;
};
