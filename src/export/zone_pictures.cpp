/*
 * Paints zone margins into an image and draws the legend that explains the colours. The picture
 * asks zoneCellColour for each node, while the legend walks the steps of zoneColourScale. The
 * legend's size is worked out first from the number of computed zones, and its rows are then
 * filled upwards from the bottom edge.
 */
#include "export/zone_pictures.h"

#include <string>
#include <vector>

#include "export/pixel_font.h"

namespace {

constexpr int kScale = 2;
constexpr int kPadding = 8;
constexpr int kSwatchSize = 24;
constexpr int kRowHeight = kSwatchSize + 6;
constexpr int kLabelChars = 10;  // "10…20 дБ"
constexpr TRgba kGround{255, 255, 255, 220};
constexpr TRgba kText{30, 30, 30, 255};

std::vector<TZoneStation> legendStations(TComputedZones zones)
{
    std::vector<TZoneStation> stations;
    if (zones.zone1)
        stations.push_back(TZoneStation::station1);
    if (zones.zone2)
        stations.push_back(TZoneStation::station2);
    return stations;
}

// Swatches keep the scale's colours but are drawn opaque, so the legend reads
// the same over any map.
TRgba opaque(TRgba colour)
{
    colour.alpha = 255;
    return colour;
}

} // namespace

TRgbaImage zonePicture(const TZoneMargins& margins, TZoneStation station)
{
    const int side = margins.side();
    TRgbaImage picture(side, side);
    // Margins are addressed by row then column, pixels by x then y; keeping one order for both
    // would transpose the picture.
    for (int row = 0; row < side; ++row)
        for (int column = 0; column < side; ++column)
            picture.at(column, row) = zoneCellColour(station, margins.at(row, column));
    return picture;
}

TRgbaImage zoneLegend(TComputedZones zones)
{
    const std::vector<TZoneStation> stations = legendStations(zones);
    // Each swatch takes 24 pixels plus a gap of 4, so two stations need 56.
    const int swatchesWidth = static_cast<int>(stations.size()) * (kSwatchSize + 4);
    const int width = 2 * kPadding + swatchesWidth + 4 + kLabelChars * kGlyphAdvance * kScale;
    const int height = 2 * kPadding + kZoneColourStepCount * kRowHeight;
    TRgbaImage legend(width, height, kGround);
    for (int step = 0; step < kZoneColourStepCount; ++step) {
        // Step 0 gets the largest top, height - 8 - 30, which puts the first step in the lowest
        // row.
        const int top = height - kPadding - (step + 1) * kRowHeight;
        int x = kPadding;
        for (const TZoneStation station : stations) {
            const TZoneColourStep& colourStep = zoneColourScale(station)[static_cast<std::size_t>(step)];
            legend.fillRect(x, top, kSwatchSize, kSwatchSize, opaque(colourStep.colour));
            x += kSwatchSize + 4;
        }
        // One label serves the whole row and comes from the first station's scale, so both scales
        // must share their step limits.
        const std::string label = zoneStepText(zoneColourScale(stations.front())[static_cast<std::size_t>(step)]);
        drawText(legend, x + 4, top + (kSwatchSize - kGlyphHeight * kScale) / 2, label + " дБ", kText, kScale);
    }
    return legend;
}
