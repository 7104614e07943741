// tav-calc: the link calculation from the command line.

#include <iostream>
#include <string>
#include <vector>

#include "app/calc/calc_dispatch.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    return runCalc(args, std::cout, std::cerr);
}
