#include "app/calc/zone_csv.h"

#include <fstream>
#include <system_error>

#include "app/calc/calc_report.h"
#include "core/tav_error.h"

namespace {

[[noreturn]] void cannotWrite(const std::filesystem::path& file) {
    throw TavError("Не удалось записать файл зон «" + file.string() + "».");
}

}  // namespace

void writeZoneCsv(const std::filesystem::path& file, const TZoneGrid& grid) {
    std::filesystem::path temporary = file;
    temporary += ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out) cannotWrite(file);
        out << "latitude,longitude,margin1,margin2\n";
        for (int i = 0; i < kZoneGridSide; ++i) {
            for (int j = 0; j < kZoneGridSide; ++j) {
                out << formatRoundTrip(grid.gridLat[static_cast<std::size_t>(i)]) << ','
                    << formatRoundTrip(grid.gridLon[static_cast<std::size_t>(j)]) << ','
                    << formatRoundTrip(grid.margin1.at(i, j)) << ',' << formatRoundTrip(grid.margin2.at(i, j))
                    << '\n';
            }
        }
        out.close();
        if (!out) {
            std::error_code ignored;
            std::filesystem::remove(temporary, ignored);
            cannotWrite(file);
        }
    }
    std::error_code ec;
    std::filesystem::rename(temporary, file, ec);
    if (ec) {
        std::filesystem::remove(temporary, ec);
        cannotWrite(file);
    }
}
