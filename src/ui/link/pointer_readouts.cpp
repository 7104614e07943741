/*
 * Lays out eight labels in a group box by column and row, and supplies the text builders and grid
 * lookups that go with them. The panel hands out its labels by reference and formats nothing
 * itself; the text functions take numbers and return strings without touching a label. The two
 * node functions turn a pixel or a position into an index of the zone grid and share no state with
 * the panel.
 */
#include "ui/link/pointer_readouts.h"

#include "core/number_format.h"
#include "ui/mapview/geo_text.h"
#include "ui/window/window_style.h"

#include <QLabel>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kLeftColumnX = 6;
constexpr int kLeftColumnWidth = 128;
constexpr int kRightColumnX = 136;
constexpr int kRightColumnWidth = 150;
constexpr int kRowTop = 6;
constexpr int kRowPitch = 27;
constexpr int kReadoutRowHeight = 22;
constexpr int kMapAreaSidePx = 512;

std::string stationText(int station) { return std::to_string(station); }

}  // namespace

TReadoutPanel::TReadoutPanel(QWidget* parent) : QGroupBox(parent)
{
    setObjectName("GroupBox5");
    setBackground(*this, windowStyle::lime);
    latitude_ = addLabel("Label28", 0, 0);
    longitude_ = addLabel("Label38", 0, 1);
    height_ = addLabel("Label74", 0, 2);
    cover_ = addLabel("Label81", 0, 3);
    distance1_ = addLabel("Label79", 1, 0);
    distance2_ = addLabel("Label22", 1, 1);
    margin1_ = addLabel("Label1", 1, 2);
    margin2_ = addLabel("Label2", 1, 3);
}

void TReadoutPanel::clearTexts()
{
    for (QLabel* label : {latitude_, longitude_, height_, cover_, distance1_, distance2_, margin1_, margin2_})
        label->clear();
}

QLabel* TReadoutPanel::addLabel(const char* objectName, int column, int row)
{
    // The panel is the label's parent, so Qt deletes the label with it and the raw pointers need
    // no cleanup.
    auto* label = new QLabel(this);
    label->setObjectName(objectName);
    label->setFont(fontOfHeight(windowStyle::readoutFontHeight));
    // Placement is absolute, with no layout: row 3 of the right column starts at x 136, y 6 + 3 *
    // 27 = 87.
    label->setGeometry(column == 0 ? kLeftColumnX : kRightColumnX, kRowTop + row * kRowPitch,
                       column == 0 ? kLeftColumnWidth : kRightColumnWidth, kReadoutRowHeight);
    return label;
}

std::string latitudeReadout(double latDeg) { return "Широта: " + latitudeText(latDeg); }

std::string longitudeReadout(double lonDeg) { return "Долгота: " + longitudeText(lonDeg); }

std::string mapHeightReadout(int heightM) { return "Высота, м: " + std::to_string(heightM); }

std::string imageHeightReadout(int heightM) { return "Высота : " + std::to_string(heightM) + " м"; }

std::string distanceReadout(int station, double distanceKm)
{
    return "Расстояние от ст. " + stationText(station) + ": " + formatTenths(distanceKm) + " км";
}

std::string marginReadout(int station, double marginDb)
{
    return "Запас от ст. " + stationText(station) + ": " + formatTenths(marginDb) + " дБ";
}

int zoneNodeOfPixel(int pixel, int side)
{
    // The double divisor keeps the fraction that the rounding needs: with a side of 65, pixel 511
    // gives 63.875 and so 64, the last node.
    return static_cast<int>(std::nearbyint(pixel * (side - 1) / static_cast<double>(kMapAreaSidePx)));
}

TZoneNode nearestZoneNode(const TZoneGrid& grid, double latDeg, double lonDeg)
{
    // Written as a negation so that NaN steps, too, end in node 0, 0.
    if (!(grid.latStep > 0 && grid.lonStep > 0))
        return {};
    const auto node = [&](double steps) {
        // Clamped before the cast, since a position far off the grid could give a value that no
        // int holds.
        return static_cast<int>(std::nearbyint(std::clamp(steps, 0.0, grid.side - 1.0)));
    };
    return {node((grid.northLat - latDeg) / grid.latStep), node((lonDeg - grid.westLon) / grid.lonStep)};
}
