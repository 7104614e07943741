#pragma once
// Gaseous absorption on a troposcatter path: oxygen and water vapour, without
// and with rain, on the two segments between the terminals and the common
// volume (Recommendation ITU-R P.2001, Attachments F.3 to F.6; f below 54 GHz).
//
// Symbols (GHz, g/m^3, m above sea, mrad, km, dB):
//   rhoSur       surface water-vapour density at the terminal
//   hsur         ground height at the terminal
//   thetael      elevation of the segment (the terminal's horizon angle, at least 0)
//   dcv          horizontal length of the segment
//   rhosea, rhorsea  sea-level densities without and with rain
//   gammao, gammaw, gammawr  specific attenuations, dB/km
//   do_, dw      effective vertical extents of oxygen and water vapour
//   deo, dew     effective path lengths
//   Ao, Aw, Awr  absorption of one segment
//   Aos, Aws, Awrs  totals of the two segments; Ags = Aos + Aws

struct TSegmentGasInput {
    double rhoSur = 0, hsur = 0, thetael = 0, dcv = 0;
};

struct TSegmentGases {
    double Ao = 0, Aw = 0, Awr = 0;
};

struct TTroposcatterGases {
    TSegmentGases t, r;
    double Aos = 0, Aws = 0, Awrs = 0, Ags = 0;
};

TTroposcatterGases troposcatterGases(double f, const TSegmentGasInput& t, const TSegmentGasInput& r);
