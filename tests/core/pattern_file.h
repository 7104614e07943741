#pragma once
// MSI pattern files written by the tests: each cut given as a function of the
// whole degree.

#include <fstream>
#include <functional>
#include <string>

inline void writePatternFile(const std::string& path, const std::function<double(int)>& horizontalDb,
                             const std::function<double(int)>& verticalDb)
{
    std::ofstream out(path, std::ios::binary);
    out << "NAME TEST\nGAIN 15 dBi\nHORIZONTAL 360\n";
    for (int deg = 0; deg < 360; ++deg)
        out << deg << ' ' << horizontalDb(deg) << '\n';
    out << "VERTICAL 360\n";
    for (int deg = 0; deg < 360; ++deg)
        out << deg << ' ' << verticalDb(deg) << '\n';
}

// Degrees off boresight either way, 0..180.
inline int offBoresightDeg(int deg) { return deg <= 180 ? deg : 360 - deg; }

inline double flatDb(int) { return 0; }
