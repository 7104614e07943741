#pragma once
// The line shown after "Стоп" ended a calculation: that it was stopped and
// what the window kept. The link results and the margin chart are shown as
// soon as each is computed, so a stop keeps those that arrived; zones under
// way are never taken, and the zones of an earlier calculation stay.

#include <QString>

#include <optional>

// What a calculation has handed to the window so far.
struct TCalcDelivered {
    bool trace = false;   // the link results and the profile chart
    bool margin = false;  // the margin chart
    bool zones = false;
};

// nullopt when the calculation gave everything it was asked for, so that a
// stop pressed at its very end says nothing.
std::optional<QString> stoppedCalculationLine(const TCalcDelivered& delivered, bool zonesWanted,
                                              bool earlierZonesKept);
