#pragma once
// What a program draws over the map: labelled points, straight two-point
// tracks, pictures laid over an area (map_image.h) and pictures kept in a
// corner (a legend), each in a numbered group that can be removed at once.
// The area pictures are drawn first, then the tracks, then the points'
// markers and then their labels, each kind in the order it was added (a label
// that would cover one already written is left out), and the corner pictures
// last, in a corner
// where they hide no point or track (free_corner.h), followed by the notice,
// a few lines of text in a corner still free, below the grid's top labels.
// The items of a faded group are drawn pale, their lines grey.
// Not thread-safe: lives in the GUI thread.

#include <QColor>
#include <QImage>
#include <QString>
#include <variant>
#include <vector>

#include "ui/mapview/lat_lon.h"
#include "ui/mapview/map_image.h"
#include "ui/mapview/marker_sprites.h"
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
    // Replaces the group's picture of the same name, if any.
    void add(int groupId, const TMapImage& image);
    // One corner picture per group: a second one replaces the first.
    void setCornerImage(int groupId, const QImage& image);
    void removeGroup(int groupId);
    // Faded groups stay faded when their items are replaced.
    void setFaded(int groupId, bool faded);
    bool isFaded(int groupId) const;
    // The notice shown until it is set again; empty: none.
    void setNotice(const QString& text);
    int count(int groupId) const;

    // Draws every item over a view of the given geometry.
    void paint(QPainter& painter, const TMapViewport& view) const;

private:
    struct TItem {
        int groupId;
        std::variant<TMapPoint, TMapTrack> shape;
    };
    struct TAreaImage {
        int groupId;
        TMercatorImage image;
    };
    struct TCornerImage {
        int groupId;
        QImage image;
    };
    void paintCorners(QPainter& painter, const TMapViewport& view) const;

    std::vector<TItem> items_;
    std::vector<TAreaImage> areaImages_;
    std::vector<TCornerImage> cornerImages_;
    std::vector<int> fadedGroups_;
    QString notice_;
    mutable TMarkerSprites markerSprites_;
};
