/*
 * Builds a two-band GeoTIFF in a GDAL memory file and passes the finished bytes on to replace the
 * target. The grid is checked first; then the dataset is created, georeferenced, tagged and filled
 * band by band. It must be closed before its bytes are read, because GDAL completes the file on
 * closing.
 */
#include "export/coverage_geotiff.h"

#include <array>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <gdal_priv.h>
#include <ogr_spatialref.h>

#include "core/number_format.h"
#include "export/coverage_check.h"
#include "export/gdal_dataset.h"
#include "export/gdal_memory_file.h"
#include "export/gdal_messages.h"
#include "io/text_file.h"

namespace {

// GDAL numbers bands from 1, so element 0 is a filler.
constexpr std::array<const char*, 3> kBandDescriptions{"", "margin station 1", "margin station 2"};

std::string metadataNumber(double value) { return formatShortest(value); }

void setLinkMetadata(GDALDataset& dataset, const TZoneGrid& grid, const TInputData& input)
{
    // The station number is both the index into the input arrays and part of the key, as in
    // STATION1_NAME.
    for (int station = 1; station <= 2; ++station) {
        const std::string key = "STATION" + std::to_string(station) + "_";
        const auto s = static_cast<std::size_t>(station);
        dataset.SetMetadataItem((key + "NAME").c_str(), input.stationName[s].c_str());
        dataset.SetMetadataItem((key + "LATITUDE_DEG").c_str(), metadataNumber(input.latitude[s]).c_str());
        dataset.SetMetadataItem((key + "LONGITUDE_DEG").c_str(), metadataNumber(input.longitude[s]).c_str());
        dataset.SetMetadataItem((key + "ANTENNA_HEIGHT_M").c_str(), metadataNumber(input.antennaHeightM[s]).c_str());
        dataset.SetMetadataItem((key + "FREQUENCY_GHZ").c_str(), metadataNumber(input.frequencyGHz[s]).c_str());
    }
    dataset.SetMetadataItem("GRID_SIDE", std::to_string(grid.side).c_str());
    dataset.SetMetadataItem("GRID_LAT_STEP_DEG", metadataNumber(grid.latStep).c_str());
    dataset.SetMetadataItem("GRID_LON_STEP_DEG", metadataNumber(grid.lonStep).c_str());
}

// Pixel (column j, row i) has its centre on node (gridLon[j], gridLat[i]).
void setGeoreference(GDALDataset& dataset, const TZoneGrid& grid, const TGdalMessages& gdal)
{
    // The transform starts at the outer corner of the first pixel, not its centre: with westLon 30
    // and lonStep 0.5 the raster begins at 29.75 and the first centre is 30. The latitude step is
    // negative because rows run south.
    std::array<double, 6> transform{grid.westLon - grid.lonStep / 2, grid.lonStep, 0,
                                    grid.northLat + grid.latStep / 2, 0, -grid.latStep};
    gdal.require(dataset.SetGeoTransform(transform.data()) == CE_None, "не удалось задать привязку растра");
    OGRSpatialReference wgs84;
    // EPSG:4326 itself puts latitude first; this setting keeps longitude as x and latitude as y,
    // matching the transform.
    wgs84.SetAxisMappingStrategy(OAMS_TRADITIONAL_GIS_ORDER);
    gdal.require(wgs84.importFromEPSG(4326) == OGRERR_NONE, "не найдена система координат EPSG:4326");
    gdal.require(dataset.SetSpatialRef(&wgs84) == CE_None, "не удалось задать систему координат");
}

std::vector<float> bandValues(const TZoneMargins& margins, bool computed)
{
    // Starts as no data throughout, so a zone that was not computed cannot be read as margins of 0
    // dB.
    std::vector<float> values(margins.values().size(), std::numeric_limits<float>::quiet_NaN());
    if (computed) {
        for (std::size_t k = 0; k < values.size(); ++k)
            values[k] = static_cast<float>(margins.values()[k]);
    }
    return values;
}

void writeBand(GDALDataset& dataset, int band, const TZoneMargins& margins, bool computed,
               const TGdalMessages& gdal)
{
    GDALRasterBand* raster = dataset.GetRasterBand(band);
    raster->SetDescription(kBandDescriptions[static_cast<std::size_t>(band)]);
    gdal.require(raster->SetNoDataValue(std::numeric_limits<double>::quiet_NaN()) == CE_None,
                 "не удалось задать значение «нет данных»");
    std::vector<float> values = bandValues(margins, computed);
    const int side = margins.side();
    // Writes the whole band in one call. The margins are already row-major from the north, as the
    // raster is, and the two final zeros let GDAL assume tightly packed floats.
    gdal.require(raster->RasterIO(GF_Write, 0, 0, side, side, values.data(), side, side, GDT_Float32, 0, 0) ==
                     CE_None,
                 "не удалось записать запасы зоны станции " + std::to_string(band));
}

std::string coverageGeoTiffBytes(const std::filesystem::path& file, const TZoneGrid& grid,
                                 const TInputData& input, TComputedZones zones)
{
    const TGdalMessages gdal(file);
    const TGdalMemoryFile memory(".tif");
    GDALDriver* driver = GetGDALDriverManager()->GetDriverByName("GTiff");
    gdal.require(driver != nullptr, "в GDAL нет драйвера GTiff");
    // Predictor 3 is the TIFF predictor for floating-point samples, so it depends on the bands
    // staying GDT_Float32. GDAL needs the null pointer to find the end of the list.
    const char* options[] = {"COMPRESS=DEFLATE", "PREDICTOR=3", nullptr};
    {
        // The dataset lives only in this block: leaving it closes the file and flushes what GDAL
        // still holds, while the memory file outlives it.
        TGdalDatasetPtr dataset(driver->Create(memory.path().c_str(), grid.side, grid.side, 2, GDT_Float32,
                                               const_cast<char**>(options)));
        gdal.require(dataset != nullptr, "не удалось создать GeoTIFF");
        setGeoreference(*dataset, grid, gdal);
        setLinkMetadata(*dataset, grid, input);
        writeBand(*dataset, 1, grid.margin1, zones.zone1, gdal);
        writeBand(*dataset, 2, grid.margin2, zones.zone2, gdal);
    }
    // Closing by leaving the block gives no result to test, so errors from that stage are checked
    // here, before the bytes are used.
    gdal.requireNoError("не удалось записать GeoTIFF");
    return memory.bytes();
}

} // namespace

void writeCoverageGeoTiff(const std::filesystem::path& file, const TZoneGrid& grid, const TInputData& input,
                          TComputedZones zones)
{
    // Must come first: the raster is sized by the grid's side but each band is written with the
    // side of its margins, so the two have to agree.
    requireCoverage(file, grid, zones);
    // The bytes are complete before replacement starts, so a GDAL failure happens before the
    // target is touched.
    replaceFileContent(file, coverageGeoTiffBytes(file, grid, input, zones));
}
