#pragma once
// "tav-calc model": one evaluation of the propagation model on a profile given
// as a CSV file (see profile_csv.h), with the climate taken from the ITU maps at
// one point for both stations.
//
//   tav-calc model --profile FILE.csv --frequency GHZ --hg1 M --hg2 M --pol V|H
//                  --lat DEG --lon DEG --availability PCT --geodata DIR [--json]
//
// The report holds, in this order: the model result (pathKm, basicLossDb,
// freeSpaceDb, diffractionDb, fadeDb, gasDb, vapourDb, vapourRainDb,
// rainVapourWeight), the path preparation of the model (n, d, f, lambda, pol,
// hg1, hg2, hmid, omega, hts, hrs, hhi, hlo, epsp, los, ilt, ilr, dlt, dlr,
// thetat, thetar, hst, hsr, hte, hre, Ao; ilr as left by the diffraction step)
// and the climate used (availAdj, p, midLat, midLon, pr6, mt, betaRain, h0,
// rhoSur, dN65m, ae, cp, ap).

#include "app/calc/calc_command.h"

const TCalcCommand& modelCommand();
