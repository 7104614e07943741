/*
 * Assembles the KML text from small functions that each return one feature as a string, nested
 * through element and joined by coverageKml. The overlays only refer to pictures by name; no image
 * is produced here. Names from the input are escaped where they are put into an element.
 */
#include "export/coverage_kml.h"

#include <cstddef>

#include "core/number_format.h"
#include "io/html_text.h"

namespace {

// The content goes in unchanged so that elements can be nested; plain text has to be escaped by
// the caller.
std::string element(const std::string& name, const std::string& content)
{
    return "<" + name + ">" + content + "</" + name + ">";
}

// KML wants longitude before latitude, then altitude: latitude 55.5 and longitude 37.25 become
// 37.25,55.5,0.
std::string coordinates(const TInputData& in, std::size_t s)
{
    return formatShortest(in.longitude[s]) + "," + formatShortest(in.latitude[s]) + ",0";
}

// Returns the name unescaped, with the station number standing in for an empty one; callers escape
// it after joining.
std::string stationName(const TInputData& in, std::size_t s)
{
    return in.stationName[s].empty() ? "Станция " + std::to_string(s) : in.stationName[s];
}

std::string groundOverlay(const TZoneGrid& g, const TInputData& in, std::size_t s)
{
    // The box reaches half a step beyond the outer grid points, as a picture with one pixel per
    // point needs: northLat 60 with latStep 0.5 gives 60.25.
    const std::string box = element("north", formatShortest(g.northLat + g.latStep / 2)) +
                            element("south", formatShortest(g.southLat - g.latStep / 2)) +
                            element("east", formatShortest(g.eastLon + g.lonStep / 2)) +
                            element("west", formatShortest(g.westLon - g.lonStep / 2));
    return element("GroundOverlay",
                   element("name", escapeHtml("Зона связи: " + stationName(in, s))) +
                       element("Icon", element("href", kZonePictureNames[s])) + element("LatLonBox", box)) +
           "\n";
}

std::string legendOverlay()
{
    // Pins the picture's top-left corner 10 pixels from the left and top of the screen: overlay y
    // = 1 is the picture's top, and insetPixels counts down from the screen's top.
    return element("ScreenOverlay", element("name", "Запас, дБ") +
                                        element("Icon", element("href", kLegendPictureName)) +
                                        "<overlayXY x=\"0\" y=\"1\" xunits=\"fraction\" yunits=\"fraction\"/>"
                                        "<screenXY x=\"10\" y=\"10\" xunits=\"pixels\" yunits=\"insetPixels\"/>"
                                        "<size x=\"0\" y=\"0\" xunits=\"pixels\" yunits=\"pixels\"/>") +
           "\n";
}

std::string stationPlacemark(const TInputData& in, std::size_t s)
{
    const std::string description = "Высота антенны " + formatGeneral(in.antennaHeightM[s]) + " м, частота " +
                                    formatGeneral(in.frequencyGHz[s]) + " ГГц";
    return element("Placemark", element("name", escapeHtml(stationName(in, s))) +
                                    element("description", escapeHtml(description)) +
                                    element("Point", element("coordinates", coordinates(in, s)))) +
           "\n";
}

std::string pathPlacemark(const TInputData& in)
{
    // KML colours are ordered alpha, blue, green, red, so ff0000ff is opaque red. With tessellate
    // the line follows the terrain instead of cutting through it.
    return element("Placemark",
                   element("name", escapeHtml(stationName(in, 1) + " — " + stationName(in, 2))) +
                       element("Style", element("LineStyle", element("color", "ff0000ff") + element("width", "2"))) +
                       element("LineString", element("tessellate", "1") +
                                                 element("coordinates", coordinates(in, 1) + " " + coordinates(in, 2)))) +
           "\n";
}

} // namespace

std::string coverageKml(const TZoneGrid& grid, const TInputData& input, TComputedZones zones)
{
    std::string body = element("name", escapeHtml(stationName(input, 1) + " — " + stationName(input, 2))) + "\n";
    // An overlay is added only for a computed zone, while the legend, both stations and the path
    // are written in any case.
    if (zones.zone1)
        body += groundOverlay(grid, input, 1);
    if (zones.zone2)
        body += groundOverlay(grid, input, 2);
    body += legendOverlay() + stationPlacemark(input, 1) + stationPlacemark(input, 2) + pathPlacemark(input);
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<kml xmlns=\"http://www.opengis.net/kml/2.2\">\n" +
           element("Document", "\n" + body) + "\n</kml>\n";
}
