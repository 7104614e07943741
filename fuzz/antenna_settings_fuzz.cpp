// The antenna settings beside an input-data file ("link.dat.antennas") on any
// bytes: a refused file gets a readable message of bounded size; accepted
// settings are saved and read back unchanged.

#include "base/tav_error.h"
#include "io/antenna_file.h"
#include "support/fuzz_property.h"
#include "support/private_work_folder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    writeWorkFile(antennaFileBeside("link.dat"), bytesText(data, size));
    TStationAntennas read;
    try {
        read = readAntennaFile("link.dat");
    } catch (const TavError& e) {
        requireReadableMessage(e.what());
        return 0;
    }
    try {
        saveAntennaFile("saved.dat", read);
        requireProperty(readAntennaFile("saved.dat") == read, "saved antenna settings read back differently");
    } catch (const TavError& e) {
        requireProperty(false, std::string("saved antenna settings are refused: ") + e.what());
    }
    return 0;
}
