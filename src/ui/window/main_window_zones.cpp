// TForm1: the communication zones on screen: the grid and view chosen in the
// command panel (kept in zones.cfg), and the finished zones drawn as marks or
// as coloured rasters with their legend, over the map or the height-map
// picture, below the stations, the path line and the legends.

#include "ui/window/main_window.h"

#include "base/tav_error.h"
#include "ui/window/calc_pipeline.h"
#include "ui/window/command_panel.h"
#include "ui/pictures/height_map_image.h"
#include "ui/mapview/map_view.h"
#include "ui/link/pointer_readouts.h"
#include "ui/pictures/zone_legend.h"
#include "ui/pictures/zone_raster.h"

#include <QLabel>

#include <algorithm>
#include <vector>

namespace {

std::vector<TZoneStation> stationsOf(const std::vector<TZoneMarks>& marks)
{
    std::vector<TZoneStation> stations;
    for (const TZoneMarks& zone : marks)
        stations.push_back(zone.station);
    return stations;
}

const TZoneMargins& marginsOf(const TZoneGrid& grid, TZoneStation station)
{
    return station == TZoneStation::station1 ? grid.margin1 : grid.margin2;
}

}  // namespace

// A missing zones.cfg keeps the defaults; a damaged one is named and replaced
// by them at the next choice.
void TForm1::readZoneView()
{
    try {
        if (const std::optional<TZoneViewSettings> read = readZoneViewConfig())
            GroupBox1->setZoneView(*read);
    } catch (const TavError& error) {
        showError(QString::fromUtf8(error.what()) + " Зоны считаются на сетке 65 × 65 и рисуются метками.");
    }
}

void TForm1::ZoneGridBoxChange()
{
    try {
        writeZoneViewConfig(GroupBox1->zoneView());
    } catch (const TavError& error) {
        showError(QString::fromUtf8(error.what()));
    }
}

// The zones of a calculation replace every earlier zone on the map; the
// height-map picture was drawn afresh for the calculation. The read-out of a
// zone not computed this time is hidden with its marks.
void TForm1::calcZonesReady(const TZonesDone& zones, bool onHeightMap, bool raster)
{
    delivered_.zones = true;
    MapView1->removeGroup(kZoneOverlayGroup);
    if (raster)
        drawZoneRasters(zones, onHeightMap);
    else
        drawZoneMarks(zones.marks, onHeightMap);
    const std::vector<TZoneStation> stations = stationsOf(zones.marks);
    const auto computed = [&](TZoneStation station) {
        return std::find(stations.begin(), stations.end(), station) != stations.end();
    };
    GroupBox5->Label1().setVisible(computed(TZoneStation::station1));
    GroupBox5->Label2().setVisible(computed(TZoneStation::station2));
}

void TForm1::drawZoneMarks(const std::vector<TZoneMarks>& zones, bool onHeightMap)
{
    if (onHeightMap) {
        QImage& picture = Image1->editPicture();
        for (const TZoneMarks& marks : zones)
            drawZoneCircles(picture, marks);
        drawPictureMarks(picture, session_.heightMap(), session_.inputData());
        Image1->update();
        return;
    }
    for (const TZoneMarks& marks : zones) {
        const QColor colour(marks.colour.red, marks.colour.green, marks.colour.blue);
        for (const TMapSegment& segment : marks.mapSegments)
            MapView1->addTrack(kZoneOverlayGroup, {{segment.from.lat, segment.from.lon},
                                                   {segment.to.lat, segment.to.lon},
                                                   colour,
                                                   static_cast<double>(kMapMarkWidth)});
    }
}

// Station 1 first, so the striped zone of station 2 lies over it. The map
// gets the rasters also while the picture is shown: one image each costs
// little, and the map then shows the zones whichever surface is looked at.
void TForm1::drawZoneRasters(const TZonesDone& zones, bool onHeightMap)
{
    const std::vector<TZoneStation> stations = stationsOf(zones.marks);
    const QImage legend = zoneLegend(stations);
    for (const TZoneStation station : stations)
        MapView1->addImage(kZoneOverlayGroup, zoneMapImage(zones.grid, station));
    MapView1->setCornerImage(kZoneOverlayGroup, legend);
    if (!onHeightMap)
        return;
    QImage& picture = Image1->editPicture();
    for (const TZoneStation station : stations)
        drawZoneRaster(picture, marginsOf(zones.grid, station), station);
    drawPictureMarks(picture, session_.heightMap(), session_.inputData(), legend);
    Image1->update();
}
