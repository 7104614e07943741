#pragma once
// The pointer read-outs under the map (GroupBox5): eight labels in two
// columns. Left: latitude (Label28), longitude (Label38), terrain height
// (Label74), land-cover class (Label81); right: distance from station 1
// (Label79) and from station 2 (Label22), margin of the zone of station 1
// (Label1) and of station 2 (Label2). All empty at start.
//
// The texts: "Широта: 55.123456° N", "Долгота: ...", "Высота, м: 153" over the
// map and "Высота : 153 м" over the height-map image, the class name alone,
// "Расстояние от ст. 1: 12.3 км", "Запас от ст. 1: -4.5 дБ" (distances and
// margins rounded to tenths, halves to even, shortest form). GUI thread only.

#include "core/zone_grid.h"

#include <QGroupBox>

#include <string>

class QLabel;

class TReadoutPanel : public QGroupBox {
    Q_OBJECT
public:
    explicit TReadoutPanel(QWidget* parent);

    QLabel& Label28() const { return *latitude_; }
    QLabel& Label38() const { return *longitude_; }
    QLabel& Label74() const { return *height_; }
    QLabel& Label81() const { return *cover_; }
    QLabel& Label79() const { return *distance1_; }
    QLabel& Label22() const { return *distance2_; }
    QLabel& Label1() const { return *margin1_; }
    QLabel& Label2() const { return *margin2_; }

    // Empties all eight read-outs: they describe the stations and maps of before.
    void clearTexts();

private:
    QLabel* addLabel(const char* objectName, int column, int row);

    QLabel* latitude_;
    QLabel* longitude_;
    QLabel* height_;
    QLabel* cover_;
    QLabel* distance1_;
    QLabel* distance2_;
    QLabel* margin1_;
    QLabel* margin2_;
};

std::string latitudeReadout(double latDeg);
std::string longitudeReadout(double lonDeg);
std::string mapHeightReadout(int heightM);
std::string imageHeightReadout(int heightM);
std::string distanceReadout(int station, double distanceKm);
std::string marginReadout(int station, double marginDb);

// The zone grid row (column) nearest to a pixel row (column) of the 512 x 512
// area, on which the nodes of a side x side grid lie every 512 / (side - 1)
// pixels: pixel * (side - 1) / 512 rounded to the nearest integer, halves to
// even (on the 65 x 65 grid pixel 4 gives 0, 12 gives 2).
int zoneNodeOfPixel(int pixel, int side = kZoneGridSide);

struct TZoneNode {
    int row = 0;
    int column = 0;
    bool operator==(const TZoneNode&) const = default;
};

// The grid node nearest to a position (rows and columns evenly spaced in
// degrees), limited to the grid.
TZoneNode nearestZoneNode(const TZoneGrid& grid, double latDeg, double lonDeg);
