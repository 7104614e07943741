// TForm1: the map view and the height-map picture: their events, the pointer
// read-outs, placing a station with the right mouse button, the overlays and
// the provider menu.

#include "ui/window/main_window.h"

#include "ui/window/dialog_service.h"
#include "ui/link/export_menu.h"
#include "ui/pictures/height_map_image.h"
#include "ui/link/input_panel.h"
#include "ui/window/main_menu.h"
#include "ui/mapview/great_circle.h"
#include "ui/mapview/map_view.h"
#include "ui/link/pointer_readouts.h"

#include <QAction>
#include <QLabel>

namespace {

bool insideView(int x, int y) { return x >= 0 && y >= 0 && x < kHeightMapImageSide && y < kHeightMapImageSide; }

QString qText(const std::string& text) { return QString::fromStdString(text); }

// Both stations at 0° 0°: the zero input data of a first start, no link yet,
// of which nothing is drawn on the world map.
bool noLinkYet(double lat1, double lon1, double lat2, double lon2)
{
    return lat1 == 0 && lon1 == 0 && lat2 == 0 && lon2 == 0;
}

}  // namespace

void TForm1::MapView1Change()
{
    setLoadedState(false);
    THeightMap& map = session_.heightMap();
    map.height.fill(0);
    map.coverName.fill({});
}

void TForm1::MapView1ZoomChange()
{
    setLoadedState(false);
    session_.heightMap().height.fill(0);
    session_.clearZoneMargins();
    menu_->exports->setZones({});
    session_.inputData().mapZoom = MapView1->zoom();
}

void TForm1::MapView1MouseMove(int x, int y) { showPointerReadouts(x, y, true); }

void TForm1::Image1MouseMove(int x, int y) { showPointerReadouts(x, y, false); }

// Over the map the height reads as the map says it; over the height picture
// as the picture does, and the zones are those of its grid, not of a map point.
void TForm1::showPointerReadouts(int x, int y, bool overMap)
{
    if (!insideView(x, y))
        return;
    const TLatLon position = MapView1->pixelToLatLon(x, y);
    showPointerPosition(position.latDeg, position.lonDeg);
    const THeightMap& map = session_.heightMap();
    const int height = map.height(x, y);
    GroupBox5->Label74().setText(qText(overMap ? mapHeightReadout(height) : imageHeightReadout(height)));
    GroupBox5->Label81().setText(qText(std::string(map.coverName(x, y))));
    showZoneMargins(x, y, overMap ? std::optional<TLatLon>(position) : std::nullopt);
}

void TForm1::showPointerPosition(double latDeg, double lonDeg)
{
    const TInputData& input = session_.inputData();
    const TLatLon pointer{latDeg, lonDeg};
    GroupBox5->Label28().setText(qText(latitudeReadout(latDeg)));
    GroupBox5->Label38().setText(qText(longitudeReadout(lonDeg)));
    GroupBox5->Label79().setText(
        qText(distanceReadout(1, greatCircleDistanceKm(TLatLon{input.latitude[1], input.longitude[1]}, pointer))));
    GroupBox5->Label22().setText(
        qText(distanceReadout(2, greatCircleDistanceKm(TLatLon{input.latitude[2], input.longitude[2]}, pointer))));
}

// The zone grids belong to the worker while a command runs. The map's rows
// are not evenly spaced in latitude, which a finer grid would show: there the
// node is the one nearest to the pointer's position, as the raster is drawn.
void TForm1::showZoneMargins(int x, int y, const std::optional<TLatLon>& mapPosition)
{
    if (commandRunning())
        return;
    const TZoneGrid& grid = session_.zoneGrid();
    const TZoneNode node = mapPosition && grid.side != kZoneGridSide
                               ? nearestZoneNode(grid, mapPosition->latDeg, mapPosition->lonDeg)
                               : TZoneNode{zoneNodeOfPixel(y, grid.side), zoneNodeOfPixel(x, grid.side)};
    GroupBox5->Label1().setText(qText(marginReadout(1, grid.margin1.at(node.row, node.column))));
    GroupBox5->Label2().setText(qText(marginReadout(2, grid.margin2.at(node.row, node.column))));
}

// The right button asks for the station; any other button but the left one
// gives the empty answer, which is not a number.
std::optional<int> TForm1::askStationNumber(Qt::MouseButton button)
{
    QString answer;
    if (button == Qt::RightButton) {
        const std::optional<QString> given = dialogs_.askText("Номер узла", "Введите номер", QString());
        if (!given)
            return std::nullopt;
        answer = *given;
    }
    bool isNumber = false;
    const int number = answer.trimmed().toInt(&isNumber);
    if (!isNumber) {
        showError(QStringLiteral("Номер узла: «%1» не является целым числом").arg(answer));
        return std::nullopt;
    }
    return number;
}

void TForm1::moveStation(int station, double latDeg, double lonDeg)
{
    TInputData& input = session_.inputData();
    input.latitude[static_cast<std::size_t>(station)] = latDeg;
    input.longitude[static_cast<std::size_t>(station)] = lonDeg;
    GroupBox2->showCoordinates(station);
}

void TForm1::MapView1MouseUp(Qt::MouseButton button, int x, int y)
{
    if (button == Qt::LeftButton)
        return;
    const std::optional<int> station = askStationNumber(button);
    if (!station)
        return;
    if (*station == 1 || *station == 2) {
        const TLatLon position = MapView1->pixelToLatLon(x, y);
        moveStation(*station, position.latDeg, position.lonDeg);
    } else {
        dialogs_.showMessage("Номер должен быть 1 или 2");
    }
    ClearAll();
}

// Only the right button places a station on the picture.
void TForm1::Image1MouseUp(Qt::MouseButton button, int x, int y)
{
    if (button != Qt::RightButton)
        return;
    const std::optional<int> station = askStationNumber(button);
    if (!station)
        return;
    if (*station == 1 || *station == 2) {
        const THeightMap& map = session_.heightMap();
        const double side = kHeightMapImageSide;
        moveStation(*station, map.south - (y - side) * (map.north - map.south) / side,
                    map.west + x * (map.east - map.west) / side);
    } else {
        dialogs_.showMessage("Номер должен быть 1 или 2");
    }
    showHeightMap();
}

void TForm1::showHeightMap()
{
    Image1->setPicture(renderHeightMap(session_.heightMap(), session_.inputData()));
    Image1->show();
}

void TForm1::AddLine(bool black, double lat1, double lon1, double lat2, double lon2)
{
    if (noLinkYet(lat1, lon1, lat2, lon2))
        return;
    MapView1->addTrack(kSystemOverlayGroup, {{lat1, lon1}, {lat2, lon2}, black ? Qt::black : Qt::red, 1.0});
}

// A station moved by typing: its marker and the path line follow at once.
void TForm1::redrawStationsAndPath()
{
    MapView1->removeGroup(kSystemOverlayGroup);
    placeStationMarkers();
    const TInputData& input = session_.inputData();
    AddLine(false, input.latitude[1], input.longitude[1], input.latitude[2], input.longitude[2]);
}

void TForm1::placeStationMarkers()
{
    const TInputData& input = session_.inputData();
    if (noLinkYet(input.latitude[1], input.longitude[1], input.latitude[2], input.longitude[2]))
        return;
    MapView1->addPoint(kSystemOverlayGroup, {{input.latitude[1], input.longitude[1]}, "1"});
    MapView1->addPoint(kSystemOverlayGroup, {{input.latitude[2], input.longitude[2]}, "2"});
}

void TForm1::centreMapOnStations()
{
    const TInputData& input = session_.inputData();
    MapView1->setCenter((input.latitude[1] + input.latitude[2]) / 2, (input.longitude[1] + input.longitude[2]) / 2);
}

void TForm1::providerClick(const QString& name)
{
    session_.inputData().mapProvider = name.toStdString();
    MapView1->setProvider(name);
    for (QAction* item : menu_->providers)
        item->setChecked(item->text() == MapView1->providerName());
}
