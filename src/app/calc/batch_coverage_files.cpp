/*
 * Names and writes the two coverage files of a link. Both share one stem, made of the row's line
 * and the cleaned station names.
 */
#include "app/calc/batch_coverage_files.h"

#include "export/coverage_geotiff.h"
#include "export/coverage_kmz.h"

namespace {

bool keptAscii(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.';
}

// In UTF-8 the bytes after the first of a character have the form 10xxxxxx.
bool continuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

std::string fileNamePart(const std::string& name) {
    std::string part;
    for (const char c : name) part += static_cast<unsigned char>(c) >= 0x80 || keptAscii(c) ? c : '_';
    if (part.size() <= kStationNameBytes) return part;
    // part[end] is the first byte dropped. With 39 ASCII characters and then a two-byte letter,
    // byte 40 is a continuation, so the cut moves back to 39 and drops the letter whole.
    std::size_t end = kStationNameBytes;
    while (end > 0 && continuationByte(part[end])) --end;
    return part.substr(0, end);
}

}  // namespace

std::string coverageFileStem(int line, const TInputData& input) {
    return "row" + std::to_string(line) + "_" + fileNamePart(input.stationName[1]) + "_" +
           fileNamePart(input.stationName[2]);
}

void writeCoverageFiles(const std::filesystem::path& folder, int line, const TInputData& input, const TZoneGrid& grid,
                        TComputedZones zones) {
    const std::filesystem::path stem = folder / coverageFileStem(line, input);
    // The extension is appended, not replaced: a station name may contain a dot, and replacing
    // would cut the name there.
    writeCoverageGeoTiff(std::filesystem::path(stem).concat(".tif"), grid, input, zones);
    writeCoverageKmz(std::filesystem::path(stem).concat(".kmz"), grid, input, zones);
}
