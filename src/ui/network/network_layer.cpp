/*
 * Draws the links of a network onto a map view and finds the link under a pixel. Drawing and
 * picking both skip links without an input or rejected by the predicate, so with the same
 * predicate a hidden line cannot be picked. A line's colour goes from its margin through its class
 * to one palette, which the legend uses too. The selection has its own overlay group and is
 * replaced independently.
 */
#include "ui/network/network_layer.h"

#include "ui/pictures/line_legend.h"
#include "ui/mapview/map_view.h"

#include <QLineF>

#include <algorithm>
#include <array>
#include <cmath>

namespace {

constexpr double kLinkWidthPx = 3.0;
constexpr double kSelectedWidthPx = 7.0;
const QColor kSelectedColour(0, 90, 200, 160);
const QColor kSiteColour(40, 40, 40);
const QColor kWarningColour(230, 120, 0);
// Beyond this many sites their names cover each other and the lines, and
// drawing them would stall every pan: the sites are then bare points.
constexpr std::size_t kMostLabelledSites = 150;

struct TLegendRow {
    TMarginClass marginClass;
    const char* text;
};

constexpr std::array<TLegendRow, 4> kLegendRows{{
    {TMarginClass::strong, "≥ 10 дБ"},
    {TMarginClass::thin, "0 … 10 дБ"},
    {TMarginClass::failing, "< 0 дБ"},
    {TMarginClass::unknown, "не рассчитано / отказ"},
}};

// The input's station arrays are addressed by station number, so s is 1 or 2 here.
TLatLon stationPosition(const TInputData& in, std::size_t s) { return {in.latitude[s], in.longitude[s]}; }

double distanceToSegment(QPointF p, QPointF a, QPointF b)
{
    const QPointF ab = b - a;
    const double lengthSquared = QPointF::dotProduct(ab, ab);
    // Two stations on the same pixel make the length zero; t = 0 then avoids the division and
    // measures to a.
    const double t = lengthSquared > 0 ? std::clamp(QPointF::dotProduct(p - a, ab) / lengthSquared, 0.0, 1.0) : 0.0;
    const QPointF nearest = a + t * ab;
    return std::hypot(p.x() - nearest.x(), p.y() - nearest.y());
}

}  // namespace

QColor marginClassQColour(TMarginClass marginClass)
{
    const TMarginColour colour = marginClassColour(marginClass);
    return QColor(colour.red, colour.green, colour.blue);
}

QImage networkLegend(TNetworkColouring colouring)
{
    std::vector<TLineLegendRow> rows;
    for (const TLegendRow& row : kLegendRows)
        rows.push_back({marginClassQColour(row.marginClass), QString::fromUtf8(row.text)});
    return lineLegendImage(colouring == TNetworkColouring::marginAfterInterference ? QStringLiteral("Запас с помехами")
                                                                                   : QStringLiteral("Худший запас"),
                           rows, kLinkWidthPx);
}

// When colouring by the margin after interference, a link without interference has no margin here,
// even if its budget margin is known.
TMarginClass linkClass(const TNetworkLink& link, TNetworkColouring colouring)
{
    if (colouring == TNetworkColouring::marginAfterInterference)
        return marginClassOf(link.interference ? link.interference->worseMarginAfterDb() : std::nullopt);
    return marginClassOf(link);
}

void drawNetwork(TMapView& map, std::span<const TNetworkLink> links, const TLinkShown& shown,
                 TNetworkColouring colouring)
{
    map.removeGroup(kNetworkOverlayGroup);
    const auto drawn = [&](std::size_t k) { return links[k].input && (!shown || shown(k)); };
    for (std::size_t k = 0; k < links.size(); ++k)
        if (drawn(k))
            map.addTrack(kNetworkOverlayGroup, {stationPosition(*links[k].input, 1),
                                                stationPosition(*links[k].input, 2),
                                                marginClassQColour(linkClass(links[k], colouring)), kLinkWidthPx});
    // Site names before the warning marks, whose "!" gives way to a name.
    const std::vector<TNetworkSite> sites = networkSites(links, shown);
    // Exactly 150 sites still get names; with 151 all of them become bare points.
    const bool labelled = sites.size() <= kMostLabelledSites;
    for (const TNetworkSite& site : sites)
        map.addPoint(kNetworkOverlayGroup,
                     {{site.latitudeDeg, site.longitudeDeg},
                      labelled ? QString::fromStdString(site.name) : QString(), noElevationM, kSiteColour});
    for (std::size_t k = 0; k < links.size(); ++k) {
        const TNetworkLink& link = links[k];
        if (!drawn(k) || link.warnings.empty())
            continue;
        // The mark sits at the mean of the two latitudes and longitudes: 55.0 and 56.0 give 55.5.
        const TLatLon from = stationPosition(*link.input, 1);
        const TLatLon to = stationPosition(*link.input, 2);
        map.addPoint(kNetworkOverlayGroup, {{(from.latDeg + to.latDeg) / 2, (from.lonDeg + to.lonDeg) / 2},
                                            QStringLiteral("!"), noElevationM, kWarningColour});
    }
    map.setCornerImage(kNetworkOverlayGroup, networkLegend(colouring));
}

void drawNetworkSelection(TMapView& map, const TNetworkLink* link)
{
    // Cleared before the check, so null or a refused link leaves no old highlight behind.
    map.removeGroup(kNetworkSelectionGroup);
    if (link == nullptr || !link->input)
        return;
    map.addTrack(kNetworkSelectionGroup, {stationPosition(*link->input, 1), stationPosition(*link->input, 2),
                                          kSelectedColour, kSelectedWidthPx});
}

std::optional<std::size_t> linkNearPixel(const TMapView& map, std::span<const TNetworkLink> links, QPointF pixel,
                                         const TLinkShown& shown, double tolerancePx)
{
    std::optional<std::size_t> nearest;
    // Starts as the tolerance and shrinks to the nearest distance so far, so one comparison serves
    // both the limit and the search.
    double best = tolerancePx;
    for (std::size_t k = 0; k < links.size(); ++k) {
        if (!links[k].input || (shown && !shown(k)))
            continue;
        const TInputData& in = *links[k].input;
        const double distance = distanceToSegment(pixel, map.latLonToPixel(in.latitude[1], in.longitude[1]),
                                                  map.latLonToPixel(in.latitude[2], in.longitude[2]));
        // The limit is inclusive and a tie goes to the later link: with 6 px allowed, distances 7,
        // 4 and 4 pick the third.
        if (distance <= best) {
            best = distance;
            nearest = k;
        }
    }
    return nearest;
}
