/*
 * Writes the README of a demo folder in one pass: a title, the version line, a fixed introduction
 * and a list of the tiles. The list is built from the same corner table and naming function as the
 * tile files, so the two cannot drift apart. Nothing in the text depends on the time or the
 * machine.
 */
#include "app/demo/demo_readme.h"

#include <fstream>
#include <sstream>

#include "app/demo/demo_area.h"
#include "base/tav_error.h"
#include "terrain/tiles.h"

namespace {

// The raw string begins and ends with a line break of its own. The first leaves a blank line after
// the version line, and the last ones set the tile list apart from the table as a new paragraph.
constexpr std::string_view kIntroduction = R"(
**DEMO DATA: the terrain and land cover are synthetic, not surveyed.** The tiles
of this folder were invented by the program `tav-demo-geodata`: the hills,
rivers, lakes, forests and towns do not exist. The climate is real: `ITU/`
holds the fourteen ITU-R P.2001 digital maps that ship with the project. The data
are here to try TAV (the four sets of typical input data in the menu "Типовые
ИД" lie inside the area). **Never use them to plan a real link.** For real
work, build a folder of surveyed data with `tav-geodata` and choose it in
"Настройки".

The area is 54-56 N, 35-38 E, six one-degree tiles. Outside it no tile exists,
so the program sees flat ground at 0 m covered by water there. The generator
is deterministic: running it again writes the same bytes.

## Contents

| path | what it is |
|---|---|
| `SRTM3/<tile>.hgt.zip` | terrain: `<tile>.hgt`, 1201 x 1201 big-endian signed 16-bit heights in metres, 3 arc-seconds, row 0 at the north edge, no voids. Gentle hills of about 120-300 m, winding river valleys with flood plains, small lakes. Every water surface is flat at its own level. |
| `LCV/<tile>.lcv.zip` | land cover: `<tile>.lcv`, 1201 x 1201 one-byte codes, 3 arc-seconds, same order. Codes used: 0 water (rivers, lakes), 1 evergreen needle-leaf forest, 3 deciduous needle-leaf forest, 4 deciduous broad-leaf forest, 5 mixed forest, 6 plantations (along forest edges), 10 grassland (flood plains, pastures), 11 cropland, 13 low buildings, 14 high buildings (centres of the larger towns). |
| `ITU/` | the fourteen ITU-R P.2001 digital maps, real, at the ITU's full precision (the project's `data/ITU/`). |
| `Cache/` | map tiles downloaded by the program, if any: real map images, not part of the demo. |

)";

std::string tileList()
{
    // tellp() is 0 until the first name is written, so the separator goes only between names.
    std::ostringstream names;
    for (const TDemoTileCorner& corner : demoTileCorners())
        names << (names.tellp() > 0 ? ", " : "") << '`' << tileName(corner.latDeg, corner.lonDeg) << '`';
    return names.str();
}

}  // namespace

void writeDemoReadme(const std::string& path)
{
    // Binary mode keeps each line break a single byte on every platform, so the file's bytes do
    // not vary; an existing README is replaced.
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << "# DEMO DATA: a GeoData folder of invented terrain for trying TAV\n\n"
         << kDemoGeoDataVersion << '\n'
         << kIntroduction << "Tiles: " << tileList() << ".\n";
    // Closing flushes the buffer, so the one test below catches a failed open, a failed write and
    // a failed flush alike.
    file.close();
    if (!file)
        throw TavError("Не удалось записать файл " + path + ".");
}
