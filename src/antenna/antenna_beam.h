#pragma once
// TAntennaBeam: one station's antenna as the calculation uses it: its pattern
// (read from its file or built from ITU-R F.699) and its boresight. It gives
// the loss off boresight towards any direction: the horizontal cut at the
// azimuth difference plus the vertical cut at the elevation difference.
// Immutable once built: workers may share one.

#include <optional>

#include "antenna/f699_pattern.h"
#include "antenna/msi_pattern.h"
#include "base/station_antenna.h"

// The direction from an antenna towards another point.
struct TBeamDirection {
    double azimuthDeg = 0;    // from true north, clockwise
    double elevationDeg = 0;  // above the horizon
};

class TAntennaBeam {
public:
    // No pattern: no loss in any direction.
    TAntennaBeam() = default;

    // `antenna` pointed as stated, or towards `other` where it states nothing.
    // `gainDbi` is the station's gain (the F.699 boresight gain). Takes the
    // pattern file as read once per process (pattern_file_cache.h); throws
    // TavError for a bad file or a gain F.699 cannot use.
    TAntennaBeam(const TStationAntenna& antenna, double gainDbi, TBeamDirection other);

    bool hasPattern() const { return kind_ != TPatternKind::none; }

    // Loss off boresight, dB, towards `direction`; 0 without a pattern.
    double lossTowardsDb(TBeamDirection direction) const;

    // The horizontal cut's part of lossTowardsDb towards `azimuthDeg`: never
    // more than the loss towards that azimuth at any elevation, as both cuts
    // are never negative. 0 without a pattern.
    double horizontalLossDb(double azimuthDeg) const;

    // Loss at boresight itself (0 unless a file says otherwise).
    double boresightLossDb() const { return lossTowardsDb(boresight_); }

private:
    TPatternKind kind_ = TPatternKind::none;
    TBeamDirection boresight_;
    TF699Antenna f699_;
    TPatternCuts cuts_;
};
