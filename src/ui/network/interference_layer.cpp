/*
 * Shows what disturbs the selected link as coloured lines on the map. drawInterferers() empties
 * its overlay group and redraws it, so each call replaces the last picture. interfererLines()
 * turns the pairs listed at the link's receivers into coordinates, using the sites collected from
 * the whole network. Lines and legend both take their colours from iOverNColour(), which keeps
 * them in agreement.
 */
#include "ui/network/interference_layer.h"

#include "interference/interference_class.h"
#include "ui/mapview/map_view.h"
#include "ui/pictures/line_legend.h"

#include <algorithm>
#include <array>
#include <map>
#include <utility>

namespace {

constexpr double kInterfererWidthPx = 2.5;
// A dark casing under each line tells it from the network's lines.
constexpr double kCasingWidthPx = 5.5;
const QColor kCasingColour(30, 30, 30, 170);

struct TInterfererLine {
    TLatLon from, to;
    double iOverNDb;
};

// The site of each station of the links with an input, by line and station.
std::map<std::pair<int, int>, TLatLon> stationSites(std::span<const TNetworkLink> links)
{
    // The coordinate arrays are indexed by station number, 1 and 2. A link without an input adds
    // no sites, so lines to or from it cannot be placed.
    std::map<std::pair<int, int>, TLatLon> sites;
    for (const TNetworkLink& link : links)
        if (link.input)
            for (const int s : {1, 2})
                sites[{link.line, s}] = {link.input->latitude[s], link.input->longitude[s]};
    return sites;
}

// The victim's interference must be present, as it is dereferenced here unchecked;
// drawInterferers() tests it first.
std::vector<TInterfererLine> interfererLines(std::span<const TNetworkLink> links, const TNetworkLink& victim)
{
    const auto sites = stationSites(links);
    std::vector<TInterfererLine> lines;
    for (const TReceiverRecord& receiver : victim.interference->receivers) {
        const auto to = sites.find({victim.line, receiverOf(receiver.direction)});
        for (const TKeptPair& pair : receiver.listed) {
            const auto from = sites.find({pair.interfererLine, pair.interfererStation});
            // A pair with an unknown end is left out. I/N is the difference of two dBm levels: -95
            // dBm over a noise of -100 dBm gives 5 dB.
            if (from != sites.end() && to != sites.end())
                lines.push_back({from->second, to->second, pair.interferenceDbm - receiver.noiseDbm});
        }
    }
    // Ascending order puts the strongest interferer last, over the weaker ones.
    std::sort(lines.begin(), lines.end(), [](const auto& a, const auto& b) { return a.iOverNDb < b.iOverNDb; });
    return lines;
}

}  // namespace

QColor iOverNColour(double iOverNDb)
{
    const TMarginColour colour = iOverNClassOf(iOverNDb).colour;
    return QColor(colour.red, colour.green, colour.blue);
}

QImage interferenceLegend()
{
    std::vector<TLineLegendRow> rows;
    for (const TIOverNClass& c : kIOverNClasses)
        rows.push_back({iOverNColour(c.fromDb), QString::fromUtf8(c.text)});
    return lineLegendImage(QStringLiteral("Помехи, I/N, дБ"), rows, kInterfererWidthPx);
}

int drawInterferers(TMapView& map, std::span<const TNetworkLink> links, const TNetworkLink* link)
{
    // Comes before the early return, so that selecting nothing, or a link without interference,
    // clears the old lines.
    map.removeGroup(kInterferenceOverlayGroup);
    if (link == nullptr || !link->interference)
        return 0;
    const std::vector<TInterfererLine> lines = interfererLines(links, *link);
    for (const TInterfererLine& line : lines) {
        // The casing goes first and the colour over it, leaving (5.5 - 2.5) / 2 = 1.5 pixels of
        // dark on each side.
        map.addTrack(kInterferenceOverlayGroup, {line.from, line.to, kCasingColour, kCasingWidthPx});
        map.addTrack(kInterferenceOverlayGroup, {line.from, line.to, iOverNColour(line.iOverNDb), kInterfererWidthPx});
    }
    if (!lines.empty())
        map.setCornerImage(kInterferenceOverlayGroup, interferenceLegend());
    return int(lines.size());
}
