/*
 * Maps a file's extension to a format and hands the matching records to that format's writer. The
 * table `kExtensions` serves both recognition and the list shown in the error for an unknown
 * extension, so the two agree. A new format needs a row there and a case in `exportLink`.
 */
#include "export/link_export.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "export/coverage_geotiff.h"
#include "export/coverage_kmz.h"
#include "export/export_failure.h"
#include "export/file_extension.h"
#include "export/link_vector_file.h"
#include "export/path_profile_csv.h"

namespace {

struct TFormatExtension {
    std::string_view extension;
    TExportFormat format;
};

// The array size must equal the number of rows: a spare element would have an empty extension and
// match a file that has none.
constexpr std::array<TFormatExtension, 5> kExtensions{{
    {".tif", TExportFormat::coverageGeoTiff},
    {".kmz", TExportFormat::coverageKmz},
    {".geojson", TExportFormat::linkGeoJson},
    {".kml", TExportFormat::linkKml},
    {".csv", TExportFormat::profileCsv},
}};

} // namespace

std::optional<TExportFormat> exportFormatOf(const std::filesystem::path& file)
{
    const std::string extension = lowerCaseExtension(file);
    for (const TFormatExtension& known : kExtensions) {
        // The whole extension must match: "a.TIF" becomes ".tif" and is found, ".tiff" is not.
        if (known.extension == extension)
            return known.format;
    }
    return std::nullopt;
}

std::string exportExtensions()
{
    std::string list;
    // The separator is added only once the list has text, so it neither starts nor ends with a
    // comma.
    for (const TFormatExtension& known : kExtensions)
        list += (list.empty() ? "" : ", ") + std::string(known.extension);
    return list;
}

void exportLink(const std::filesystem::path& file, const TLinkExportSource& source)
{
    const std::optional<TExportFormat> format = exportFormatOf(file);
    // A file without an extension also ends here, before any writer is called.
    if (!format)
        throwExportFailure(file, "формат не известен по расширению; допустимы " + exportExtensions());
    switch (*format) {
    case TExportFormat::coverageGeoTiff:
        return writeCoverageGeoTiff(file, source.grid, source.input, source.zones);
    case TExportFormat::coverageKmz:
        return writeCoverageKmz(file, source.grid, source.input, source.zones);
    case TExportFormat::linkGeoJson:
        return writeLinkVectorFile(file, TVectorFormat::geoJson, source.input, source.results);
    case TExportFormat::linkKml:
        return writeLinkVectorFile(file, TVectorFormat::kml, source.input, source.results);
    case TExportFormat::profileCsv:
        return writePathProfileCsv(file, source.profile, source.input);
    }
}
