#pragma once
// TStationAntenna: what the user states about one station's antenna beyond its
// gain: the radiation pattern and where it points. With no pattern (the
// default) the antenna has its gain in every direction, as the link model
// assumes without antennas.

#include <optional>
#include <string>

enum class TPatternKind {
    none,  // the station's gain in every direction
    f699,  // ITU-R F.699 reference pattern from the station's gain
    file,  // an MSI/Planet pattern file
};

struct TStationAntenna {
    TPatternKind kind = TPatternKind::none;
    std::string patternFile;            // read when kind == file
    std::optional<double> azimuthDeg;   // boresight, degrees from true north; none: towards the other station
    std::optional<double> downtiltDeg;  // boresight below the horizon, degrees; none: towards the other station

    bool operator==(const TStationAntenna&) const = default;
};
