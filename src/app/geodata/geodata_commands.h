#pragma once
// The tav-geodata program without its main:
//   tav-geodata terrain --out DIR [--bounds N,S,E,W] [--replace] RASTER...
//   tav-geodata landcover --out DIR --classes worldcover|cgls|codes|FILE.csv
//                         [--bounds N,S,E,W] [--replace] RASTER...
//   tav-geodata itu --out DIR [FROM]
//   tav-geodata check DIR [--bounds N,S,E,W]
// Reports go to `out`, progress and messages to `err`.
//
// Exit status: 0 on success; 1 when `check` finds something the calculation
// needs missing; 2 on bad input or a failure to write (the message names the
// file and what is wrong; what the folder held stays).

#include <ostream>
#include <span>
#include <string>

int runGeoData(std::span<const std::string> args, std::ostream& out, std::ostream& err);
