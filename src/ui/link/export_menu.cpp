/*
 * Builds the export submenu from one table and decides which of its items can be chosen. The
 * setters each store one part of the state (link calculated, zones computed, command running) and
 * then call updateItems, which works out every item afresh, so they may be called in any order.
 * The free functions take filter, file name and extension from the same table.
 */
#include "ui/link/export_menu.h"

#include <QAction>
#include <QMenu>

#include <array>

namespace {

struct TExportItemText {
    TExportFormat format;
    const char* objectName;
    const char* text;
    const char* filter;
    const char* nameSuffix;  // after the station names, before the extension
    const char* extension;
};

constexpr std::array<TExportItemText, 5> kItems{{
    {TExportFormat::coverageGeoTiff, "MenuItemExportTif", "Покрытие GeoTIFF…", "GeoTIFF|*.tif", "_зоны", ".tif"},
    {TExportFormat::coverageKmz, "MenuItemExportKmz", "Покрытие KMZ для Google Earth…", "KMZ|*.kmz", "_зоны",
     ".kmz"},
    {TExportFormat::linkGeoJson, "MenuItemExportGeoJson", "Трасса GeoJSON…", "GeoJSON|*.geojson", "", ".geojson"},
    {TExportFormat::linkKml, "MenuItemExportKml", "Трасса KML…", "KML|*.kml", "", ".kml"},
    {TExportFormat::profileCsv, "MenuItemExportCsv", "Профиль трассы CSV…", "CSV|*.csv", "_профиль", ".csv"},
}};

// A format without a row in the table falls back to the first one, so a new format needs its own
// row.
const TExportItemText& itemText(TExportFormat format)
{
    for (const TExportItemText& item : kItems) {
        if (item.format == format)
            return item;
    }
    return kItems.front();
}

bool isCoverage(TExportFormat format)
{
    return format == TExportFormat::coverageGeoTiff || format == TExportFormat::coverageKmz;
}

// Keeps a separator in a station name from being read as a folder: "A/B" becomes "A_B".
QString fileNamePart(const std::string& stationName)
{
    QString part = QString::fromStdString(stationName);
    part.replace('/', '_');
    part.replace('\\', '_');
    return part;
}

} // namespace

TExportMenu::TExportMenu(QMenu& file) : QObject(&file)
{
    QMenu* submenu = file.addMenu("Экспорт");
    submenu->setObjectName("MenuItemExport");
    for (const TExportItemText& item : kItems) {
        QAction* action = submenu->addAction(item.text);
        action->setObjectName(item.objectName);
        items_.push_back({action, item.format});
    }
    // Applies the initial state, so the link items start disabled.
    updateItems();
}

void TExportMenu::setLinkCalculated(bool calculated)
{
    linkCalculated_ = calculated;
    updateItems();
}

void TExportMenu::setZones(TComputedZones zones)
{
    zones_ = zones;
    updateItems();
}

void TExportMenu::setCommandRunning(bool running)
{
    commandRunning_ = running;
    updateItems();
}

void TExportMenu::updateItems()
{
    for (const TExportItem& item : items_) {
        const bool hasData = isCoverage(item.format) ? zones_.any() : linkCalculated_;
        item.action->setEnabled(hasData && !commandRunning_);
    }
}

// The flags only accumulate, so several marks for one station count once and their order does not
// matter.
TComputedZones computedZones(const std::vector<TZoneMarks>& marks)
{
    TComputedZones zones;
    for (const TZoneMarks& zone : marks) {
        zones.zone1 = zones.zone1 || zone.station == TZoneStation::station1;
        zones.zone2 = zones.zone2 || zone.station == TZoneStation::station2;
    }
    return zones;
}

QString exportFilter(TExportFormat format) { return itemText(format).filter; }

// Stations are numbered 1 and 2 in the record. Names "A/B" and "C" with coverageKmz give
// "A_B-C_зоны.kmz".
QString proposedExportName(const TInputData& input, TExportFormat format)
{
    const TExportItemText& item = itemText(format);
    return fileNamePart(input.stationName[1]) + "-" + fileNamePart(input.stationName[2]) + item.nameSuffix +
           item.extension;
}

std::filesystem::path withExportExtension(const std::filesystem::path& chosen, TExportFormat format)
{
    if (exportFormatOf(chosen) == format)
        return chosen;
    std::filesystem::path file = chosen;
    // Appended, not substituted, so dots within the chosen name survive: "a.tif" picked for a KML
    // export becomes "a.tif.kml".
    file += itemText(format).extension;
    return file;
}
