#pragma once
// The data shipped with TAV: the nine ITU maps, the land-cover class tables and
// the manual. A package installs them under "share/tav/" beside the "bin/" of
// the programs, so a program looks in "../share/tav/" next to its own
// executable first; a package unpacked anywhere then uses its own files. A
// developer's build has no such folder and falls back to the source tree it
// was built from ("data/ITU/", "data/landcover/", "help/").

#include <filesystem>
#include <string>

struct TShippedData {
    std::string ituFolder;         // the nine maps, ending with "/"
    std::string classTableFolder;  // worldcover.csv, cgls.csv, codes.csv, ending with "/"
    std::string manualPage;        // the manual, an absolute HTML file path
};

// The shipped data of the running program.
TShippedData shippedData();

// The shipped data of a program whose executable is `executable`: under its
// "../share/tav/" when that folder exists, else under `sourceTree` (a
// checkout, ending with "/").
TShippedData shippedDataOf(const std::filesystem::path& executable, const std::string& sourceTree);
