#pragma once
// "tav-calc batch LINKS.csv": many links from a table, one result row per link.
//
//   tav-calc batch LINKS.csv [--geodata DIR] [--defaults FILE.dat]
//            [--out RESULTS.csv|RESULTS.jsonl] [--threads N] [--shard K/N]
//            [--margins] [--zones 1|2|12 [--zone-grid G] --export-dir DIR] [--json]
//            [--export FILE.geojson|FILE.kml|FILE.kmz]...
//
// LINKS.csv   a header naming the columns (batch_columns.h), then one link
//             per row.
// --defaults  an input-data file whose values fill the columns the table
//             lacks (and the obstacles, which no column holds).
// --out       the result table (batch_output.h): CSV, or JSON lines for a
//             name ending in .jsonl; without it the rows go to standard
//             output (JSON lines with --json).
// --threads   worker threads (all cores when not given).
// --shard K/N only the links K, K + N, K + 2N, ... (counted from 0): N tasks
//             with K = 0 ... N - 1 cover the table once. Only shard 0 writes
//             the CSV header, so the N outputs concatenate to the whole table
//             (sorted by "row" it is the table's order).
// --margins   the margin chart of every link, in the JSON lines.
// --zones     the zones of every link over its map view (a zone grid of
//             --zone-grid points a side), written to --export-dir (created
//             when missing) as GeoTIFF and KMZ named by the row's line and
//             the station names (batch_coverage_files.h). A file that cannot
//             be written puts its error into the link's status.
//
// --export    the whole table as a GIS file (batch_network_files.h), once
//             per option; after a stop nothing is exported.
//
// Rows are written as links finish, in the table's order; a bad row gets its
// error in "status" and the others go on. Progress goes to standard error.
// Ctrl-C stops after the links under way: the rows written are whole, and the
// command ends with a TavError saying how many were written. With --out the
// report is a summary (links, rows written, rows with an error, tile areas
// loaded).

#include "app/calc/calc_command.h"

const TCalcCommand& batchCommand();
