#pragma once
// The loaded height map as a coloured relief picture of 512 x 512 pixels
// (pixel (x, y) shows cell (x, y); cells of row or column 512 fall outside),
// and the widget Image1 that shows it in place of the map view.
//
// Colours: water cells (land-cover code 0) blue, every other cell by its height
// band. With hMin and hMax the lowest and highest height of all 513 x 513
// cells and step = (hMax - hMin) / 10, a cell is in the highest band l (0..9)
// whose lower edge hMin + l * step it reaches, so a height on a boundary goes
// to the upper band and equal heights everywhere give band 9.
// The stations are red circles (pen 3, white fill) labelled "1" and "2" beside
// them, joined by a straight red line. The legend of the height bands sits in
// a corner that hides neither station nor, if it can, the path line.
// GUI thread only.

#include "base/input_data.h"
#include "core/zone_marks.h"
#include "terrain/height_map.h"

#include <QImage>
#include <QPoint>
#include <QWidget>

inline constexpr int kHeightMapImageSide = 512;
inline constexpr int kHeightBandCount = 10;

// The lower edge of band 0 and the height of every band.
struct THeightBands {
    double hMin = 0;
    double step = 0;
};

THeightBands heightBands(const THeightMap& map);

// The band (0..9) of height v for the band geometry of hMin and step.
int heightBand(double v, double hMin, double step);
// The colour of a cell.
QColor heightMapColour(int band, bool water);

// The pixel of a position on the picture of the loaded area: x from the
// longitude between west and east, y from the latitude between south and north,
// each rounded to the nearest integer (halves to even).
QPoint heightMapPixel(const THeightMap& map, double latDeg, double lonDeg);

// The whole picture with both stations of `input`.
QImage renderHeightMap(const THeightMap& map, const TInputData& input);

// Draws both stations of `input` (markers, labels, path line) and the legend
// of the height bands over the picture, and the zone legend when one is given
// in another free corner: again after the zones were laid over the picture, so
// that they stay on top. Nothing when the loaded area has no extent.
void drawPictureMarks(QImage& picture, const THeightMap& map, const TInputData& input,
                      const QImage& zoneLegend = QImage());

// Draws the zone's circles onto the picture (pen of width 2 in the zone's
// colour, white fill).
void drawZoneCircles(QImage& picture, const TZoneMarks& marks);

// Image1: shows the picture and reports the pointer and released buttons in its
// pixels.
class THeightMapImage : public QWidget {
    Q_OBJECT
public:
    explicit THeightMapImage(QWidget* parent);

    const QImage& picture() const { return picture_; }
    void setPicture(QImage picture);
    QImage& editPicture() { return picture_; }  // call update() after editing
    // A faded picture is drawn pale, as out of date.
    void setFaded(bool faded);
    bool isFaded() const { return faded_; }

signals:
    void pointerMoved(int x, int y);
    void buttonReleased(Qt::MouseButton button, int x, int y);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QImage picture_;
    bool faded_ = false;
};
