#pragma once
// "Файл → Экспорт": one item per export of a calculated link, in the order of
// TExportFormat:
//   "Покрытие GeoTIFF…" (MenuItemExportTif), "Покрытие KMZ для Google Earth…"
//   (MenuItemExportKmz), "Трасса GeoJSON…" (MenuItemExportGeoJson), "Трасса
//   KML…" (MenuItemExportKml), "Профиль трассы CSV…" (MenuItemExportCsv).
// An item is enabled only when there is something for it: the link items once
// the link is calculated, the coverage items once a zone is computed, and none
// while a command runs. GUI thread only.

#include <QObject>
#include <QString>

#include <filesystem>
#include <vector>

#include "base/input_data.h"
#include "core/zone_marks.h"
#include "export/link_export.h"

class QAction;
class QMenu;

struct TExportItem {
    QAction* action;
    TExportFormat format;
};

class TExportMenu : public QObject {
public:
    // Adds the submenu to `file`; the object belongs to it.
    explicit TExportMenu(QMenu& file);

    const std::vector<TExportItem>& items() const { return items_; }

    // What the last calculation left to export; both cleared by a reset.
    void setLinkCalculated(bool calculated);
    void setZones(TComputedZones zones);
    TComputedZones zones() const { return zones_; }
    // While a command runs every item is disabled.
    void setCommandRunning(bool running);

private:
    void updateItems();

    std::vector<TExportItem> items_;
    bool linkCalculated_ = false;
    TComputedZones zones_;
    bool commandRunning_ = false;
};

// The zones whose marks a calculation drew.
TComputedZones computedZones(const std::vector<TZoneMarks>& marks);

// The save dialog's filter of a format ("GeoTIFF|*.tif").
QString exportFilter(TExportFormat format);

// The file name proposed for an export: the station names and what the file
// holds ("Море-Город_зоны.tif"); a path separator in a name becomes "_".
QString proposedExportName(const TInputData& input, TExportFormat format);

// The chosen file with the format's extension appended when it has another
// one, so that the file is written in the format of the item chosen.
std::filesystem::path withExportExtension(const std::filesystem::path& chosen, TExportFormat format);
