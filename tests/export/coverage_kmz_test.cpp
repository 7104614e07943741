/*
 * Exports zones with writeCoverageKmz and opens the parts of the archive in place through GDAL,
 * without unpacking. The pictures are compared pixel by pixel with the grid's margins and the
 * colour scale, the KML is read for its stations and link, and the overlay's position is checked
 * against the grid's edges. An export without any zone must throw and leave the folder empty.
 */
#include "export/coverage_kmz.h"

#include <gtest/gtest.h>

#include <vector>

#include <ogrsf_frmts.h>

#include "base/tav_error.h"
#include "core/zone_colour_scale.h"
#include "export_fixture.h"

namespace {

// GDAL's /vsizip/ prefix makes an entry of a zip archive readable under a path, with the archive's
// name as if it were a folder.
std::string inArchive(const std::filesystem::path& kmz, const std::string& entry)
{
    return "/vsizip/" + kmz.string() + "/" + entry;
}

// The picture's four bands, pixel-interleaved, row by row.
std::vector<TRgba> readPicture(GDALDataset& picture)
{
    const int w = picture.GetRasterXSize(), h = picture.GetRasterYSize();
    std::vector<TRgba> pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    int bands[4] = {1, 2, 3, 4};
    // The last three numbers are byte steps: 4 to the next pixel, 4 * w to the next row, 1 to the
    // next band. GDAL thus fills the TRgba values directly, which relies on their being four bytes
    // in the order red, green, blue, alpha. At w = 65, row 1, column 2 begins at byte 260 + 8 =
    // 268.
    EXPECT_EQ(picture.RasterIO(GF_Read, 0, 0, w, h, &pixels.front().red, w, h, GDT_Byte, 4, bands, 4, 4 * w, 1,
                               nullptr),
              CE_None);
    return pixels;
}

void expectZonePicture(const std::filesystem::path& kmz, const std::string& entry, const TZoneMargins& margins,
                       TZoneStation station)
{
    SCOPED_TRACE(entry);
    const TOpenedDataset picture = openWithGdal(inArchive(kmz, entry));
    ASSERT_TRUE(picture);
    // The sizes must match before the loop, which uses one index for pixels and margins. Both run
    // row by row from the north.
    ASSERT_EQ(picture->GetRasterXSize(), margins.side());
    ASSERT_EQ(picture->GetRasterYSize(), margins.side());
    ASSERT_EQ(picture->GetRasterCount(), 4);
    const std::vector<TRgba> pixels = readPicture(*picture);
    // Counted and checked once at the end, so that a wrong picture gives one failure instead of
    // thousands. A pixel can add 2: one for its transparency, which must go with a margin of 0 or
    // less, and one for its colour.
    int mismatches = 0;
    for (std::size_t k = 0; k < pixels.size(); ++k) {
        const bool transparent = pixels[k].alpha == 0;
        mismatches += transparent != (margins.values()[k] <= 0);
        mismatches += pixels[k] != zoneCellColour(station, margins.values()[k]);
    }
    EXPECT_EQ(mismatches, 0);
}

class CoverageKmz : public testing::Test {
protected:
    TTestFolder folder_{"coverage_kmz"};
};

TEST_F(CoverageKmz, ZonePicturesMatchTheGridAndTheKmlReadsBackThroughGdal)
{
    TInputData input = seaToCityLink();
    // The characters &, < and > have a meaning in XML. The name has to be escaped in the KML to be
    // read back unchanged below.
    input.stationName = {"", "Маяк & <мол>", "Город"};
    for (const int side : {65, 129}) {
        SCOPED_TRACE("side " + std::to_string(side));
        const TZoneGrid grid = syntheticGrid(side);
        const auto kmz = folder_ / ("zones" + std::to_string(side) + ".kmz");
        writeCoverageKmz(kmz, grid, input, {true, true});
        expectZonePicture(kmz, "zone1.png", grid.margin1, TZoneStation::station1);
        expectZonePicture(kmz, "zone2.png", grid.margin2, TZoneStation::station2);
        EXPECT_TRUE(openWithGdal(inArchive(kmz, "legend.png")));

        // GDAL has two separate readers of KML. Naming the driver makes each of them read the
        // document, instead of whichever GDAL would pick.
        for (const char* driver : {"KML", "LIBKML"}) {
            SCOPED_TRACE(driver);
            const TOpenedDataset kml = openWithGdal(inArchive(kmz, "doc.kml"), GDAL_OF_VECTOR, driver);
            ASSERT_TRUE(kml);
            std::vector<std::unique_ptr<OGRFeature>> points, lines;
            for (auto& feature : *kml->GetLayer(0)) {
                const OGRGeometry* geometry = feature->GetGeometryRef();
                // wkbFlatten drops the height flag, so a point with an altitude still counts as a
                // point. Features without a geometry are passed over.
                if (geometry && wkbFlatten(geometry->getGeometryType()) == wkbPoint)
                    points.emplace_back(feature.release());
                else if (geometry && wkbFlatten(geometry->getGeometryType()) == wkbLineString)
                    lines.emplace_back(feature.release());
            }
            // Has to stop the test on failure, because points[0] and points[1] are used below.
            // Their order in the document is station 1, then station 2.
            ASSERT_EQ(points.size(), 2U);
            EXPECT_EQ(lines.size(), 1U);
            EXPECT_STREQ(points[0]->GetFieldAsString("Name"), "Маяк & <мол>");
            EXPECT_NE(std::string(points[0]->GetFieldAsString("Description")).find("12 м, частота 5.25 ГГц"),
                      std::string::npos);
            // X is the longitude and Y the latitude, as KML writes its coordinates.
            EXPECT_DOUBLE_EQ(points[1]->GetGeometryRef()->toPoint()->getX(), input.longitude[2]);
            EXPECT_DOUBLE_EQ(points[1]->GetGeometryRef()->toPoint()->getY(), input.latitude[2]);
        }
    }
}

// GDAL's own reader of KML overlays places the zone where the GeoTIFF does:
// half a step beyond the outer nodes.
TEST_F(CoverageKmz, OverlayIsGeoreferencedOnTheGridNodes)
{
    const TZoneGrid grid = syntheticGrid(kZoneGridSide);
    const auto kmz = folder_ / "one_zone.kmz";
    writeCoverageKmz(kmz, grid, seaToCityLink(), {false, true});
    const TOpenedDataset overlay = openWithGdal(kmz.string());
    ASSERT_TRUE(overlay);
    std::array<double, 6> t{};
    ASSERT_EQ(overlay->GetGeoTransform(t.data()), CE_None);
    // Size times pixel width gives the whole extent, so the check does not depend on how many
    // pixels the reader chooses. t[5] is negative in a raster with north at the top, hence the
    // minus.
    const double width = overlay->GetRasterXSize() * t[1];
    const double height = overlay->GetRasterYSize() * -t[5];
    EXPECT_NEAR(t[0], grid.westLon - grid.lonStep / 2, 1e-9);
    EXPECT_NEAR(t[3], grid.northLat + grid.latStep / 2, 1e-9);
    // Each node owns a cell one step wide, so 65 nodes cover 64 steps between the outer nodes plus
    // half a step on either side.
    EXPECT_NEAR(width, grid.eastLon - grid.westLon + grid.lonStep, 1e-9);
    EXPECT_NEAR(height, grid.northLat - grid.southLat + grid.latStep, 1e-9);
    EXPECT_FALSE(openWithGdal(inArchive(kmz, "zone1.png"))) << "a zone not computed has no picture";
}

TEST_F(CoverageKmz, NoZoneComputedIsRefusedAndLeavesNoFile)
{
    EXPECT_THROW(writeCoverageKmz(folder_ / "z.kmz", syntheticGrid(kZoneGridSide), seaToCityLink(), {}),
                 TavError);
    // The refusal must come without even a partial or temporary file in the folder.
    EXPECT_EQ(folder_.entryCount(), 0U);
}

}  // namespace
