#pragma once
// TClimateData: the time percentage of the link and the climate parameters at the
// midpoint of the two stations, read from the ITU digital maps.

struct TClimateData {
    double availAdj = 0;  // required availability moved towards 50, %
    double p = 0;         // time percentage handed to the model, 100 - availAdj, %
    double midLat = 0, midLon = 0;  // plain means of the station coordinates, degrees
    double pr6 = 0;       // probability of rain in 6 hours, %
    double mt = 0;        // mean annual rainfall, mm
    double betaRain = 0;  // fraction of convective rain
    double h0 = 0;        // height of the zero-degree isotherm, km
    double rhoSur = 0;    // surface water-vapour density, g/m^3
    double dN65m = 0;     // refractivity gradient in the lowest 65 m exceeded 1 % of time
    double ae = 0;        // median effective Earth radius, km
    double cp = 0;        // effective Earth curvature for p %, 1/km
    double ap = 0;        // effective Earth radius for p %, km
};
