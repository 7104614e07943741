/*
 * Turns a station's antenna settings into a fixed boresight and a pattern, then answers loss
 * queries from them. The constructor fills only the member its pattern kind needs, and the queries
 * switch on the same kind, so the unused members are never read.
 */
#include "antenna/antenna_beam.h"

#include "antenna/pattern_file_cache.h"

TAntennaBeam::TAntennaBeam(const TStationAntenna& antenna, double gainDbi, TBeamDirection other)
    : kind_(antenna.kind)
{
    boresight_.azimuthDeg = antenna.azimuthDeg.value_or(other.azimuthDeg);
    // Downtilt counts downward and elevation upward, hence the sign: a downtilt of 2 gives an
    // elevation of -2.
    boresight_.elevationDeg = antenna.downtiltDeg ? -*antenna.downtiltDeg : other.elevationDeg;
    if (kind_ == TPatternKind::f699)
        f699_ = f699Antenna(gainDbi);
    else if (kind_ == TPatternKind::file)
        cuts_ = sharedPatternFile(antenna.patternFile)->cuts;
}

double TAntennaBeam::lossTowardsDb(TBeamDirection direction) const
{
    // Horizontal angles grow clockwise, vertical ones downward from boresight.
    const double horizontalDeg = direction.azimuthDeg - boresight_.azimuthDeg;
    // With the boresight at -2 and the target at -5 this gives 3, that is 3 degrees below
    // boresight.
    const double verticalDeg = boresight_.elevationDeg - direction.elevationDeg;
    switch (kind_) {
    case TPatternKind::none:
        return 0;
    case TPatternKind::f699:
        return f699AttenuationDb(f699_, horizontalDeg) + f699AttenuationDb(f699_, verticalDeg);
    case TPatternKind::file:
        return offBoresightLossDb(cuts_, horizontalDeg, verticalDeg);
    }
    return 0;
}

double TAntennaBeam::horizontalLossDb(double azimuthDeg) const
{
    // The same horizontal term as in lossTowardsDb, with the vertical one left out.
    const double horizontalDeg = azimuthDeg - boresight_.azimuthDeg;
    switch (kind_) {
    case TPatternKind::none:
        return 0;
    case TPatternKind::f699:
        return f699AttenuationDb(f699_, horizontalDeg);
    case TPatternKind::file:
        return cutAttenuationDb(cuts_.horizontalDb, horizontalDeg);
    }
    return 0;
}
