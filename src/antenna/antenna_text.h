#pragma once
// A number in an antenna message: shortest exact form, decimal point whatever
// the locale.

#include <string>

std::string antennaNumberText(double value);
