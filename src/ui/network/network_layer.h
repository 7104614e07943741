#pragma once
// The network on the map: each link a line from station 1 to station 2 coloured
// by the class of its worse margin (green at least 10 dB, amber 0 to 10 dB, red
// below 0 dB, grey not computed or refused), a link with a warning marked "!"
// at its middle,
// each site once as a point labelled with its name (bare points beyond 150
// sites, whose names would only cover each other), and the legend in a free corner. The
// selected link is drawn again, wide, in a group of its own, so that selecting
// redraws one line only. GUI thread only.

#include <QColor>
#include <QImage>
#include <QPointF>

#include <optional>
#include <span>

#include "ui/network/network_link.h"

class TMapView;

// Overlay groups of the network and of its selected link.
inline constexpr int kNetworkOverlayGroup = 10;
inline constexpr int kNetworkSelectionGroup = 11;

// What the lines are coloured by: the worse margin of the budget, or the
// worse margin after interference (grey for a link without it).
enum class TNetworkColouring { margin, marginAfterInterference };

QColor marginClassQColour(TMarginClass marginClass);
QImage networkLegend(TNetworkColouring colouring = TNetworkColouring::margin);
TMarginClass linkClass(const TNetworkLink& link, TNetworkColouring colouring);

// Replaces the network's overlays by those of the links shown, coloured by
// `colouring`.
void drawNetwork(TMapView& map, std::span<const TNetworkLink> links, const TLinkShown& shown = {},
                 TNetworkColouring colouring = TNetworkColouring::margin);
// Replaces the highlight by that of `link` (none for null).
void drawNetworkSelection(TMapView& map, const TNetworkLink* link);

// The link shown whose line passes nearest view pixel `pixel`, within
// `tolerancePx`; nullopt when none does.
std::optional<std::size_t> linkNearPixel(const TMapView& map, std::span<const TNetworkLink> links, QPointF pixel,
                                         const TLinkShown& shown = {}, double tolerancePx = 6.0);
