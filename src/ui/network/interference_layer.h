#pragma once
// The interferers of the selected link on the network's map: a line from each
// transmitter listed at the link's two receivers (long-term I above N - 30 dB)
// to the receiving station it disturbs, over a dark casing that tells it
// from the network's lines, coloured by the pair's I/N (the
// protection criterion of fixed links is I/N <= -10 dB), the strongest drawn
// last, with the legend "I/N, дБ" while any line is shown. The lines are a
// group of their own above the network's. GUI thread only.

#include <QColor>
#include <QImage>

#include <span>

#include "ui/network/network_link.h"

class TMapView;

inline constexpr int kInterferenceOverlayGroup = 12;

QColor iOverNColour(double iOverNDb);
QImage interferenceLegend();

// Replaces the interferer lines by those of `link` (none for null or for a
// link without interference); returns how many interferer lines were drawn.
int drawInterferers(TMapView& map, std::span<const TNetworkLink> links, const TNetworkLink* link);
