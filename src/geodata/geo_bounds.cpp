/*
 * Turns a "north,south,east,west" text into checked bounds, and bounds into lists of one-degree
 * tile corners. parseBounds sends its result through requireValidBounds, but the tile lists and
 * intersectBounds check nothing themselves: their casts to int32 need finite edges of a sane size,
 * so validate first. The two tile lists differ on purpose at degree lines, one shrinking the area
 * by a sample and the other counting its edges.
 */
#include "geodata/geo_bounds.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "core/field_value.h"
#include "core/input_text.h"
#include "base/tav_error.h"
#include "terrain/tiles.h"

void requireValidBounds(const TGeoBounds& b, const std::string& what) {
    const bool finite = std::isfinite(b.north) && std::isfinite(b.south) && std::isfinite(b.east) && std::isfinite(b.west);
    if (!finite || b.north > 90 || b.south < -90 || b.east > 180 || b.west < -180)
        throw TavError(what + ": область выходит за пределы ±90° широты и ±180° долготы.");
    if (b.north <= b.south || b.east <= b.west)
        throw TavError(what + ": север должен быть больше юга, а восток больше запада.");
}

TGeoBounds parseBounds(const std::string& text, const std::string& what) {
    std::array<double, 4> values{};
    std::size_t start = 0;
    for (std::size_t k = 0; k < values.size(); ++k) {
        // The last field runs to the end of the text, so a further comma lands inside it and is
        // left to parseDecimalNumber to judge.
        const std::size_t comma = k + 1 < values.size() ? text.find(',', start) : text.size();
        const std::optional<double> value =
            comma == std::string::npos ? std::nullopt
                                       : parseDecimalNumber(std::string_view(text).substr(start, comma - start));
        if (!value) throw TavError(what + ": " + quotedExcerpt(text) + " — нужны четыре числа через запятую: север,юг,восток,запад.");
        values[k] = *value;
        start = comma + 1;
    }
    const TGeoBounds bounds{values[0], values[1], values[2], values[3]};
    requireValidBounds(bounds, what);
    return bounds;
}

std::vector<TTileCorner> tilesOfBounds(const TGeoBounds& b) {
    // A tile counts when the area reaches more than one sample into it.
    const auto first = [](double edge) { return static_cast<std::int32_t>(std::floor(edge + kTileSampleDeg)); };
    // With a 3" sample (0.00083 degrees), edges 54.9996 and 56.0004 give first = 55 and last = 55:
    // the half-sample overhang adds no neighbour.
    const auto last = [](double edge) { return static_cast<std::int32_t>(std::ceil(edge - kTileSampleDeg)) - 1; };
    std::vector<TTileCorner> tiles;
    for (std::int32_t lat = std::max(first(b.south), -90); lat <= std::min(last(b.north), 89); ++lat)
        for (std::int32_t lon = std::max(first(b.west), -180); lon <= std::min(last(b.east), 179); ++lon)
            tiles.push_back({lat, lon});
    return tiles;
}

std::vector<TTileCorner> tilesTouchedBy(const TGeoBounds& b) {
    const auto degree = [](double edge) { return static_cast<std::int32_t>(std::floor(edge)); };
    std::vector<TTileCorner> tiles;
    // Bounds from 55 to 56 give rows 55 and 56 here, where tilesOfBounds gives only 55.
    for (std::int32_t lat = std::max(degree(b.south), -90); lat <= std::min(degree(b.north), 89); ++lat)
        for (std::int32_t lon = std::max(degree(b.west), -180); lon <= std::min(degree(b.east), 179); ++lon)
            tiles.push_back({lat, lon});
    return tiles;
}

std::optional<TGeoBounds> intersectBounds(const TGeoBounds& a, const TGeoBounds& b) {
    const TGeoBounds common{std::min(a.north, b.north), std::max(a.south, b.south), std::min(a.east, b.east),
                            std::max(a.west, b.west)};
    // Areas that merely share an edge have no common inside and count as not overlapping.
    if (common.north <= common.south || common.east <= common.west) return std::nullopt;
    return common;
}
