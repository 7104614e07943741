#pragma once
// How much of an interferer's power a victim receiver takes in, by frequency
// and by polarisation.
//
// Frequency-dependent rejection (FDR), both spectra flat over their width:
//   overlapping channels   10 log10(interferer width / overlapping width), dB
//   apart, centres closer than the sum of the widths   the adjacent-channel
//                          rejection (default 30 dB)
//   further apart          the far-channel rejection (default 50 dB)
//   beyond five times the sum of the widths   no interference: the pair is
//                          not evaluated at all
// Spacings within 1 Hz of a limit count as on it (a rounding remainder of
// channel plans written in GHz): edges that touch do not overlap.
//
// Polarisation discrimination (XPD): 0 dB co-polar, the cross-polar
// discrimination (default 25 dB) otherwise.
// Pure functions; thread-safe.

#include <optional>
#include <string>

struct TChannel {
    double centreGHz = 0;
    double widthMHz = 0;  // > 0
};

struct TRejectionRules {
    double adjacentChannelDb = 30;
    double farChannelDb = 50;
    double crossPolarDb = 25;
};

// FDR, dB; nullopt when the channels lie so far apart that the pair is skipped.
std::optional<double> frequencyRejectionDb(TChannel interferer, TChannel victim, const TRejectionRules& rules);

// XPD, dB, of two polarisations as the input record writes them ("V", else H).
double polarisationRejectionDb(const std::string& interferer, const std::string& victim,
                               const TRejectionRules& rules);
