#pragma once
// "tav-calc FILE.dat": the whole link calculation of an input-data file (or of
// one of the four typical input sets) without a window, as "Загрузить базы"
// followed by "Рассчитать" would run it.
//
//   tav-calc [--geodata DIR] [--bounds N,S,E,W] [--zones 1|2|12]
//            [--zone-grid 65|129|257|513] [--threads N] [--json]
//            [--zones-csv FILE] [--export FILE ...] FILE.dat | --preset МВ|ДМВ|СМВ|ММВ
//
// --geodata   the GeoData folder; without it the first line of geoData.cfg in
//             the working folder.
// --bounds    the loaded area (and the zone grid's area), degrees, written
//             "--bounds=N,S,E,W" when it starts with a minus sign; without it
//             the area a 512 x 512 web-map view at the input's mapZoom,
//             centred on the midpoint of the stations, shows.
// --zones     the communication zones of station 1, station 2 or both.
// --zone-grid points per side of the zone grid (65 when not given); needs
//             --zones.
// --threads   worker threads of the margin chart and the zones (all cores
//             when not given).
// --zones-csv the zone grids as CSV (zone_csv.h); needs --zones.
// --export    a file for GIS or a spreadsheet, the format by its extension
//             (link_export.h); may be given several times. The coverage
//             formats (.tif, .kmz) need --zones.
// The report is link_report.h's. Every error is a TavError (exit status 2).

#include "app/calc/calc_command.h"

const TCalcCommand& linkCommand();
