#pragma once
// "tav-calc batch LINKS.csv": many links from a table, one result row per link.
//
//   tav-calc batch LINKS.csv [--geodata DIR] [--defaults FILE.dat]
//            [--out RESULTS.csv|RESULTS.jsonl] [--threads N] [--shard K/N]
//            [--resume] [--margins] [--zones 1|2|12 [--zone-grid G] --export-dir DIR] [--json]
//            [--export FILE.geojson|FILE.kml|FILE.kmz]...
//
// LINKS.csv   a header naming the columns (network/link_table_columns.h),
//             then one link per row, as spreadsheets save it
//             (network/link_table.h).
// --defaults  an input-data file whose values fill the columns the table
//             lacks (and the obstacles, which no column holds).
// --out       the result table (batch_output.h): CSV, or JSON lines for a
//             name ending in .jsonl; without it the rows go to standard
//             output (JSON lines with --json).
// --threads   worker threads (all cores when not given).
// --shard K/N whole groups of links that share a block of tiles, dealt to N
//             tasks by link count (network/link_groups.h): N tasks with
//             K = 0 ... N - 1 cover the table once and load each block once.
//             Each writes a complete result of its rows; "tav-calc merge"
//             (batch_merge.h) puts them together.
// --resume    keeps the whole rows of a stopped run's OUT.partial and
//             computes the rest.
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
// Rows are written as links finish, in the table's order, to OUT.partial,
// renamed to OUT when every row is there (batch_result_file.h); a bad row
// gets its error in "status" and the others go on. Progress goes to standard
// error. Ctrl-C or SIGTERM stops after the links under way: the rows written
// are whole, and the command ends with a TavError saying how many were
// written (exit status 2). A finished run with rows in error says how many on
// standard error and exits with status 1. With --out the report is a summary
// (links, rows written, rows with an error, tile areas loaded).

#include "app/calc/calc_command.h"

const TCalcCommand& batchCommand();
