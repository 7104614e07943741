/*
 * Checks the coverage first, then builds each archive entry in memory and replaces the file only
 * with the finished zip, so a failure while drawing or encoding leaves an existing file as it was.
 */
#include "export/coverage_kmz.h"

#include "export/coverage_check.h"
#include "export/coverage_kml.h"
#include "export/png_image.h"
#include "export/zip_archive.h"
#include "export/zone_pictures.h"
#include "io/text_file.h"

void writeCoverageKmz(const std::filesystem::path& file, const TZoneGrid& grid, const TInputData& input,
                      TComputedZones zones)
{
    requireCoverage(file, grid, zones);
    // The KML goes in first because KMZ readers open the first KML entry they meet.
    std::vector<TArchiveEntry> entries{{"doc.kml", coverageKml(grid, input, zones)}};
    if (zones.zone1)
        entries.push_back({kZonePictureNames[1], pngBytes(zonePicture(grid.margin1, TZoneStation::station1), file)});
    if (zones.zone2)
        entries.push_back({kZonePictureNames[2], pngBytes(zonePicture(grid.margin2, TZoneStation::station2), file)});
    entries.push_back({kLegendPictureName, pngBytes(zoneLegend(zones), file)});
    replaceFileContent(file, zipArchive(entries, file));
}
