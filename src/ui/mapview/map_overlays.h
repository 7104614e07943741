#pragma once
// What a program draws over the map: labelled points and straight two-point
// tracks, each in a numbered group that can be removed at once. Tracks are
// drawn first, then the points, each kind in the order it was added.
// Not thread-safe: lives in the GUI thread.

#include <QColor>
#include <QString>
#include <variant>
#include <vector>

#include "ui/mapview/lat_lon.h"
#include "ui/mapview/web_mercator.h"

class QPainter;

// The elevation of a point that has none.
inline constexpr double noElevationM = -10000000.0;

// A marker with its label written beside it on a half-transparent background.
struct TMapPoint {
    TLatLon position;
    QString label;
    double elevationM = noElevationM;
    QColor color = QColor(0, 90, 200);
};

// A straight segment from one position to another (a path line, a zone mark).
struct TMapTrack {
    TLatLon from;
    TLatLon to;
    QColor color = Qt::red;
    double widthPx = 1.0;
};

class TMapOverlays {
public:
    void add(int groupId, const TMapPoint& point);
    void add(int groupId, const TMapTrack& track);
    void removeGroup(int groupId);
    int count(int groupId) const;

    // Draws every item over a view of the given geometry.
    void paint(QPainter& painter, const TMapViewport& view) const;

private:
    struct TItem {
        int groupId;
        std::variant<TMapPoint, TMapTrack> shape;
    };
    std::vector<TItem> items_;
};
