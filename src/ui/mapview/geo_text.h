#pragma once
// Latitude and longitude as the read-out shows them: the absolute value with six
// decimals and a degree sign, then " N" / " S" (" E" / " W") by the sign, and no
// letter for exactly 0, e.g. "55.123456° N". The decimal separator is always the
// point. UTF-8. Pure functions, thread-safe, no Qt.

#include <string>

std::string latitudeText(double latDeg);
std::string longitudeText(double lonDeg);
