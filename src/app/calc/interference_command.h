#pragma once
// "tav-calc interference TABLE.csv": the interference between the links of a
// table, one result row per receiver (interference/interference_output.h).
//
//   tav-calc interference TABLE.csv --geodata DIR --out OUT.csv|OUT.jsonl
//            [--pairs PAIRS.csv] [--long-percent 20]
//            [--short-percent 0.01] [--radius-km 200] [--acr-db 30,50]
//            [--xpd-db 25] [--threads N] [--shard K/N] [--resume]
//            [--export FILE.geojson|FILE.kml|FILE.kmz]...
//
// TABLE.csv    the table of tav-calc batch (network/link_table_columns.h),
//              with the spectrum width of every link (spectrumWidthMHz) and
//              optionally signalBase, noiseFigureDb1, noiseFigureDb2.
// --long-percent, --short-percent  the time percentages (Tpc, 0.001 ... 99.999)
//              of the long-term aggregate and of the short-term worst case.
// --radius-km  transmitters further from a receiver are left out (1 ... 1000).
// --acr-db     the adjacent- and far-channel rejections, dB (0 ... 200).
// --xpd-db     the cross-polar discrimination, dB (0 ... 100).
// --pairs      the pairs whose long-term interference is above N - 30 dB.
// --export     the links of the run with their receivers' interference as GIS
//              files (interference_network_files.h; with --pairs, GeoJSON
//              also gets a line per pair); refused with --resume.
// --shard K/N  the receivers of whole groups of links (tile blocks), as batch
//              deals them; every task computes the budgets of the whole table
//              (the transmitters). "tav-calc merge" puts the parts together.
//
// Rows are written to OUT.partial in table order and renamed to OUT at the end;
// Ctrl-C and SIGTERM stop after the receivers under way (exit status 2), and
// --resume keeps the whole links of OUT.partial and computes the rest (the
// pairs file is then written anew for the rest only: it is refused with
// --resume). Exit status 1 when a row has an error.

#include "app/calc/calc_command.h"

const TCalcCommand& interferenceCommand();
