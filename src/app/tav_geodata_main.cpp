// tav-geodata: builds and checks GeoData folders from public rasters.

#include <iostream>
#include <string>
#include <vector>

#include "app/geodata/geodata_commands.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    return runGeoData(args, std::cout, std::cerr);
}
