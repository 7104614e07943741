#pragma once
// A class raster handed to the GeoData builder by the UI tests, which have no
// GDAL of their own: an ASCII grid (.asc) of square geographic pixels with its
// coordinate system beside it (.prj, WGS 84). Pixel (col, row) is centred at
// northLat - row * cellDeg, westLon + col * cellDeg and holds value(col, row).

#include <QFile>
#include <QString>
#include <QtGlobal>

#include <functional>

inline void writeAsciiGrid(const QString& path, double northLat, double westLon, int side, double cellDeg,
                           const std::function<int(int col, int row)>& value)
{
    QFile grid(path);
    if (!grid.open(QIODevice::WriteOnly))
        qFatal("cannot write %s", qPrintable(path));
    const auto number = [](double x) { return QString::number(x, 'g', 17); };
    grid.write(QString("ncols %1\nnrows %1\nxllcorner %2\nyllcorner %3\ncellsize %4\n")
                   .arg(side)
                   .arg(number(westLon - cellDeg / 2), number(northLat - (side - 0.5) * cellDeg), number(cellDeg))
                   .toUtf8());
    for (int row = 0; row < side; ++row) {
        QByteArray line;
        for (int col = 0; col < side; ++col)
            line += QByteArray::number(value(col, row)) + ' ';
        grid.write(line + '\n');
    }
    QFile prj(path.chopped(4) + ".prj");
    if (!prj.open(QIODevice::WriteOnly))
        qFatal("cannot write %s", qPrintable(prj.fileName()));
    prj.write(R"(GEOGCS["WGS 84",DATUM["WGS_1984",SPHEROID["WGS 84",6378137,298.257223563]],)"
              R"(PRIMEM["Greenwich",0],UNIT["degree",0.0174532925199433]])");
}
