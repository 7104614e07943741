/*
 * Turns the loaded heights and land cover into a coloured picture, marks it, and shows it in a
 * widget. renderHeightMap paints the cells first and then has drawPictureMarks add the stations
 * and the legends on top. The band geometry from heightBands is used both for the cells and for
 * the legend, so their edges agree. Station markers and legend placement share heightMapPixel,
 * which keeps the obstacles where the marks were drawn. The widget only stores a finished picture
 * and reports mouse positions in its pixels.
 */
#include "ui/pictures/height_map_image.h"

#include "ui/pictures/height_band_legend.h"
#include "ui/mapview/free_corner.h"
#include "ui/window/window_style.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <array>
#include <cmath>

namespace {

const QColor kWater(64, 102, 255);
const std::array<QColor, 10> kBands{
    QColor(51, 102, 0),    QColor(102, 153, 51),  QColor(153, 255, 102), QColor(204, 255, 153),
    QColor(204, 204, 0),   QColor(255, 255, 0),   QColor(255, 255, 153), QColor(255, 204, 153),
    QColor(255, 153, 102), QColor(204, 102, 51),
};

constexpr int kStationPen = 3;
constexpr int kStationRadius = 3;
constexpr int kLabelOffset = 5;
constexpr int kLabelFontPx = 12;
// How strongly an out-of-date picture is drawn.
constexpr double kFadedPictureOpacity = 0.35;

void paintCells(QImage& picture, const THeightMap& map)
{
    // Taken once before the loops, because heightBands scans every height.
    const THeightBands bands = heightBands(map);
    for (int x = 0; x < kHeightMapImageSide; ++x)
        for (int y = 0; y < kHeightMapImageSide; ++y) {
            const int band = heightBand(map.height(x, y), bands.hMin, bands.step);
            picture.setPixelColor(x, y, heightMapColour(band, map.landCover(x, y) == 0));
        }
}

// The label's top-left corner at `corner`, on the white of the canvas brush.
void paintStationLabel(QPainter& painter, QPoint corner, const QString& text)
{
    // The box is measured with the painter's current font, so the caller sets the font first.
    const QRect cell(corner, QSize(painter.fontMetrics().horizontalAdvance(text), painter.fontMetrics().height()));
    painter.fillRect(cell, Qt::white);
    painter.drawText(cell, Qt::AlignLeft | Qt::AlignTop, text);
}

void paintStations(QImage& picture, const THeightMap& map, const TInputData& input)
{
    const QPoint p1 = heightMapPixel(map, input.latitude[1], input.longitude[1]);
    const QPoint p2 = heightMapPixel(map, input.latitude[2], input.longitude[2]);
    QPainter painter(&picture);
    painter.setFont(pixelFont(kLabelFontPx));
    painter.setPen(Qt::black);
    // Both labels come before the circles and the line, so the white box of a label cannot cover a
    // marker when the stations lie close together.
    paintStationLabel(painter, p1 + QPoint(kLabelOffset, -kLabelOffset), "1");
    paintStationLabel(painter, p2 + QPoint(kLabelOffset, -kLabelOffset), "2");
    painter.setPen(QPen(windowStyle::red, kStationPen, Qt::SolidLine));
    painter.setBrush(Qt::white);
    // QRect built from two corners includes both, so radius 3 gives a box of 7 x 7 pixels centred
    // on the station.
    for (const QPoint p : {p1, p2})
        painter.drawEllipse(QRect(p - QPoint(kStationRadius, kStationRadius),
                                  p + QPoint(kStationRadius, kStationRadius)));
    // Drawn last, so the line runs over the white fill to the centres of both circles.
    painter.drawLine(p1, p2);
}

// Around a station: its circle and its label.
QRectF stationFootprint(QPoint station)
{
    return QRectF(station.x() - kStationRadius - kStationPen, station.y() - kLabelOffset - kLabelFontPx - 3, 26, 26);
}

// Repeats the pixel calculation of paintStations. If the marks are moved there, the boxes and the
// line here must follow, or a legend may be placed over them.
TCornerObstacles pictureStations(const THeightMap& map, const TInputData& input)
{
    const QPoint p1 = heightMapPixel(map, input.latitude[1], input.longitude[1]);
    const QPoint p2 = heightMapPixel(map, input.latitude[2], input.longitude[2]);
    return {{stationFootprint(p1), stationFootprint(p2)}, {QLineF(p1, p2)}};
}

// Places the legend in a corner clear of the obstacles, which it joins.
void drawLegend(QImage& picture, const QImage& legend, TCornerObstacles& obstacles)
{
    const QRectF corner = freeCorner(legend.size(), picture.size(), obstacles);
    QPainter(&picture).drawImage(corner.topLeft(), legend);
    // Without this entry a second legend could be given the corner just used.
    obstacles.boxes.push_back(corner);
}

}  // namespace

THeightBands heightBands(const THeightMap& map)
{
    // The starting values only give way to heights below 10000 and above -10000. With no heights
    // they remain and the step becomes -2000, which is why renderHeightMap returns early for an
    // empty map.
    double hMin = 10000;
    double hMax = -10000;
    for (const std::int16_t h : map.height.values()) {
        hMin = std::min(hMin, static_cast<double>(h));
        hMax = std::max(hMax, static_cast<double>(h));
    }
    // Heights from 100 to 300 give hMin 100 and a step of 20.
    return {hMin, (hMax - hMin) / kHeightBandCount};
}

int heightBand(double v, double hMin, double step)
{
    // Goes from the top down so that the highest edge reached wins. With hMin 100 and step 20, a
    // height of 140 fails the edges 280 down to 160 and meets 140 at band 2. A height below hMin
    // falls through to band 0.
    for (int band = 9; band > 0; --band)
        if (hMin + band * step <= v)
            return band;
    return 0;
}

QColor heightMapColour(int band, bool water)
{
    // Water hides the band altogether; for land the clamp keeps the index inside the table, so
    // at() does not throw.
    return water ? kWater : kBands.at(static_cast<std::size_t>(std::clamp(band, 0, 9)));
}

QPoint heightMapPixel(const THeightMap& map, double latDeg, double lonDeg)
{
    // Divides by the extent of the area, so the caller must rule out equal edges, as
    // drawPictureMarks does. With west 30 and east 31, longitude 30.25 gives x = 128.
    const double x = std::nearbyint((lonDeg - map.west) * kHeightMapImageSide / (map.east - map.west));
    // Subtracted from the side because y grows downwards: with south 50 and north 51, latitude
    // 50.25 gives 512 - 128 = 384.
    const double y = std::nearbyint(kHeightMapImageSide - (latDeg - map.south) * kHeightMapImageSide /
                                                              (map.north - map.south));
    // A station far outside the area stays far outside without overflowing an int.
    constexpr double kFar = 100000;
    return {static_cast<int>(std::clamp(x, -kFar, kFar)), static_cast<int>(std::clamp(y, -kFar, kFar))};
}

QImage renderHeightMap(const THeightMap& map, const TInputData& input)
{
    QImage picture(kHeightMapImageSide, kHeightMapImageSide, QImage::Format_RGB32);
    // A new QImage has undefined pixels, so it is filled even though the cells normally cover it;
    // for an empty map this white is the result.
    picture.fill(Qt::white);
    if (map.height.empty() || map.landCover.empty())
        return picture;
    paintCells(picture, map);
    drawPictureMarks(picture, map, input);
    return picture;
}

void drawPictureMarks(QImage& picture, const THeightMap& map, const TInputData& input, const QImage& zoneLegend)
{
    // Guards the divisions in heightMapPixel and also rejects swapped edges.
    if (map.north <= map.south || map.east <= map.west)
        return;
    paintStations(picture, map, input);
    TCornerObstacles obstacles = pictureStations(map, input);
    // The height legend is placed first and so has the first choice of corner; the zone legend
    // then has to avoid it as well.
    drawLegend(picture, heightBandLegend(heightBands(map)), obstacles);
    if (!zoneLegend.isNull())
        drawLegend(picture, zoneLegend, obstacles);
}

void drawZoneCircles(QImage& picture, const TZoneMarks& marks)
{
    QPainter painter(&picture);
    painter.setPen(QPen(QColor(marks.colour.red, marks.colour.green, marks.colour.blue), kImageMarkPenWidth,
                        Qt::SolidLine));
    painter.setBrush(Qt::white);
    for (const TImageBox& box : marks.imageCircles)
        painter.drawEllipse(QRect(QPoint(box.left, box.top), QPoint(box.right, box.bottom)));
}

THeightMapImage::THeightMapImage(QWidget* parent) : QWidget(parent)
{
    setObjectName("Image1");
    // Same size as the picture, which is drawn at (0, 0), so widget coordinates in the mouse
    // handlers are picture pixels without conversion.
    setFixedSize(kHeightMapImageSide, kHeightMapImageSide);
    // Without tracking, Qt sends move events only while a button is held.
    setMouseTracking(true);
    setCursor(Qt::CrossCursor);
}

void THeightMapImage::setPicture(QImage picture)
{
    picture_ = std::move(picture);
    update();
}

void THeightMapImage::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // The white shows through a faded picture: at opacity 0.35 a black pixel turns into a grey of
    // about 166. It also blanks the widget while no picture is set.
    painter.fillRect(rect(), Qt::white);
    if (faded_) painter.setOpacity(kFadedPictureOpacity);
    painter.drawImage(0, 0, picture_);
}

void THeightMapImage::setFaded(bool faded)
{
    faded_ = faded;
    update();
}

void THeightMapImage::mouseMoveEvent(QMouseEvent* event)
{
    // While a button is held Qt keeps sending events from outside the widget, so receivers may get
    // coordinates below 0 or above 511.
    const QPoint p = event->position().toPoint();
    emit pointerMoved(p.x(), p.y());
}

void THeightMapImage::mouseReleaseEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    emit buttonReleased(event->button(), p.x(), p.y());
}
