#pragma once
// "tav-calc model": one evaluation of the propagation model on a profile given
// as a CSV file (see profile_csv.h), with the climate taken from the ITU maps at
// the --lat/--lon point for both stations, or else at the plain mean of --tx
// and --rx.
//
//   tav-calc model --profile FILE.csv --frequency GHZ --hg1 M --hg2 M --pol V|H
//                  --lat DEG --lon DEG --availability PCT --geodata DIR [--json]
//   tav-calc model --profile FILE.csv --frequency GHZ --hg1 M --hg2 M --pol V|H
//                  --tx LAT,LON --rx LAT,LON --gain1 DBI --gain2 DBI
//                  --time-percent TPC --geodata DIR --complete [--lat DEG --lon DEG] [--json]
//
// --time-percent is --availability under the complete model's name (the
// percentage of time the loss is not exceeded, 0.001 ... 99.999); one of them.
// With --complete the complete model (complete2001.h) runs and the report ends
// with the object "complete": Lb, Lbm1, Lbm2, Lbm3, Lbm4, Lbm12, Tpcp, Tpcq,
// Lba, Aac, Aad, Aat, Lbs, A2, Ags, Ztropo, Lbe, Foes1, Foes2, Lbes1, Lbes2
// ("complete.Lb: ..." lines in the text form). A folder without the complete
// model's maps is refused with the command that installs them.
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
