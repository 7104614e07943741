#pragma once
// The tav-geodata program without its main:
//   tav-geodata terrain --out DIR [--bounds N,S,E,W] [--replace] RASTER...
//   tav-geodata landcover --out DIR --classes worldcover|cgls|codes|FILE.csv
//                         [--bounds N,S,E,W] [--replace] RASTER...
//   tav-geodata itu --out DIR [FROM]
//   tav-geodata check DIR [--bounds N,S,E,W]
//   tav-geodata fetch --out DIR --bounds N,S,E,W [--dem glo30|glo90]
//                     [--dem-url URL] [--landcover-url URL] [--replace]
//                     (geodata/area_fetch.h; a line per tile on `err`, the
//                     sea and failed tiles and a total on `out`)
// Reports go to `out`, progress and messages to `err`.
//
// Exit status: 0 on success; 1 when `check` finds something the calculation
// needs missing or `fetch` left tiles unbuilt; 2 when Ctrl-C stopped `fetch`, on bad input or a failure to write (the message names the
// file and what is wrong; what the folder held stays).

#include <ostream>
#include <span>
#include <string>

int runGeoData(std::span<const std::string> args, std::ostream& out, std::ostream& err);
