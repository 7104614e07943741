#pragma once
// The columns of a table of links. Each names a field of the input record,
// per-station fields with the station's number at the end:
//   stationName1 latitude1 longitude1 frequencyGHz1 txPowerDbm1 antennaHeightM1
//   antennaGainDbi1 sensitivityDbm1, the optional antennaPattern1 (a pattern
//   file, F.699 or empty), antennaAzimuthDeg1 and antennaTiltDeg1 (downtilt;
//   empty: towards the other station), the same with 2, season (0 summer,
//   1 winter), polarisation (V or H), availabilityPercent and mapZoom (the zoom
//   of the map view whose area a single calculation loads).
// Numbers are written with the point as decimal separator; blanks around a
// value are ignored. A column missing from the table takes the value of the
// defaults record for every row.

#include <string>
#include <string_view>
#include <vector>

#include "core/input_data.h"

class TBatchColumns {
public:
    // Maps the header of `tableName` onto the input fields. Throws TavError
    // naming the table and the column for an unknown or repeated column, and
    // for the columns that are missing when `haveDefaults` is false.
    static TBatchColumns fromHeader(const std::vector<std::string>& header, bool haveDefaults,
                                    const std::string& tableName);

    // The input of one row: the defaults with the row's values over them.
    // Throws TavError naming the row's line and the column whose value is not
    // accepted (with the accepted range), or the row when its field count
    // differs from the header's or its stations are too close.
    TInputData inputOf(const std::vector<std::string>& fields, int line, const TInputData& defaults) const;

private:
    std::vector<int> columnOfField_;  // for each header field: its index in the column table
};
