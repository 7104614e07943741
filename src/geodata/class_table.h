#pragma once
// How the classes of a land-cover raster become TAV's land-cover codes
// (0 water ... 14 high buildings, 15 no data; see terrain/land_cover.h).
//
// A table is a CSV file of "source,target" lines: source a class of the
// raster (0 ... 65535), target a code 0 ... 15. Lines starting with '#' and
// blank lines are comments; a first line "source,target" is a header. Every
// class the table does not list, and no data, becomes 15: inland without
// clutter. Never 0, which would make the point sea.
// Built-in tables live in the project's data folder: data/landcover/NAME.csv.

#include <cstdint>
#include <string>
#include <vector>

inline constexpr std::uint8_t kNoDataCover = 15;

class TClassTable {
public:
    TClassTable();

    // The code of a source class; 15 for classes not in the table, including
    // values outside 0 ... 65535.
    std::uint8_t code(double sourceClass) const;

    void set(int sourceClass, std::uint8_t target) { codes_[static_cast<std::size_t>(sourceClass)] = target; }

private:
    std::vector<std::uint8_t> codes_;  // by source class 0 ... 65535
};

// A UTF-8 byte-order mark at the start is skipped. Throws TavError naming the
// file (and the line): a file that cannot be read or is longer than 4 MiB, a
// line that is not two whole numbers in range, a class given twice, a table
// that lists no class at all.
TClassTable readClassTable(const std::string& csvPath);

// "worldcover" (ESA WorldCover 10 m), "cgls" (Copernicus Global Land Cover
// 100 m) or "codes" (a raster of TAV codes): the built-in table; anything else
// is the path of a CSV table.
TClassTable classTableByName(const std::string& nameOrPath);
