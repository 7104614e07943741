#pragma once
// The columns of a table of links. Each names a field of the input record,
// per-station fields with the station's number at the end:
//   stationName1 latitude1 longitude1 frequencyGHz1 txPowerDbm1 antennaHeightM1
//   antennaGainDbi1 sensitivityDbm1, the same with 2, season (0 summer,
//   1 winter), polarisation (V or H), availabilityPercent, and the optional
//   mapZoom (the zoom of the map view whose area a single calculation loads;
//   without it a link loads the area its path needs), and for the
//   interference calculation the optional spectrumWidthMHz, signalBase and
//   noiseFigureDb1, noiseFigureDb2 (a receiver's noise figure, dB).
// This list is the one place that names the columns. Numbers are written with
// the point as decimal separator, or with the comma in a table separated by
// semicolons; blanks around a value are ignored. Station names lose control
// characters (line ends, tabs), as in the window. A column missing from the
// table takes the value of the defaults record for every row.
// Const member functions are thread-safe.

#include <string>
#include <string_view>
#include <vector>

#include "base/input_data.h"

// Every accepted column, in the order of the list above.
std::vector<std::string> linkTableColumnNames();

// Whether the column named `name` (blanks around it ignored) holds numbers,
// as opposed to names, pattern files and the polarisation; false for a name
// that is no column.
bool columnHoldsNumbers(std::string_view name);

class TLinkTableColumns {
public:
    // Maps the header of `tableName` onto the input fields. Throws TavError
    // naming the table and the column for an unknown or repeated column, and
    // for the columns other than mapZoom that are missing when `haveDefaults`
    // is false. `decimalComma`: numbers are written with the comma.
    static TLinkTableColumns fromHeader(const std::vector<std::string>& header, bool haveDefaults,
                                        const std::string& tableName, bool decimalComma = false);

    // Whether the table gives each link its map zoom.
    bool hasMapZoom() const;

    // The input of one row: the defaults with the row's values over them.
    // Throws TavError naming the row's line and the column whose value is not
    // accepted (with the accepted range), or the row when its field count
    // differs from the header's or its stations are too close.
    TInputData inputOf(const std::vector<std::string>& fields, int line, const TInputData& defaults) const;

    // The station names of a row as written, without control characters (a NUL
    // or a line end would go on into every result file).
    void dropControlCharactersFromNames(std::vector<std::string>& fields) const;

    // The row of `input` in the header's columns: the text each column reads
    // back as the same value (numbers with the decimal comma where the table
    // writes them so).
    std::vector<std::string> fieldsOf(const TInputData& input) const;

private:
    std::vector<int> columnOfField_;  // for each header field: its index in the column table
    bool decimalComma_ = false;
};
