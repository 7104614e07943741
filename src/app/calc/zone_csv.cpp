/*
 * Lays the two margin grids out as one table, with i choosing the latitude and j the longitude.
 */
#include "app/calc/zone_csv.h"

#include <string>

#include "io/json_text.h"
#include "io/text_file.h"

void writeZoneCsv(const std::filesystem::path& file, const TZoneGrid& grid) {
    std::string text = "latitude,longitude,margin1,margin2\n";
    for (int i = 0; i < grid.side; ++i) {
        for (int j = 0; j < grid.side; ++j) {
            text += formatRoundTrip(grid.gridLat[static_cast<std::size_t>(i)]) + ',' +
                    formatRoundTrip(grid.gridLon[static_cast<std::size_t>(j)]) + ',' +
                    formatRoundTrip(grid.margin1.at(i, j)) + ',' + formatRoundTrip(grid.margin2.at(i, j)) + '\n';
        }
    }
    // The whole text, side * side lines and a header, is in memory before the file is touched.
    replaceFileContent(file, text);
}
