// readIDRecord on any bytes: a refused record leaves the caller's record as it
// was; an accepted one is written and read back unchanged.

#include <sstream>

#include "base/tav_error.h"
#include "io/id_record.h"
#include "support/fuzz_property.h"
#include "support/record_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const TInputData current = callerRecord();
    const std::string before = recordText(current);
    std::istringstream in(bytesText(data, size));
    TInputData read;
    try {
        read = readIDRecord(in, "fuzz.dat", current);
    } catch (const TavError&) {
        requireUnchanged(current, before);
        return 0;
    }
    std::ostringstream written;
    writeIDRecord(written, read);
    std::istringstream again(written.str());
    try {
        requireSameRecord(read, readIDRecord(again, "fuzz.dat", callerRecord()));
    } catch (const TavError& e) {
        requireProperty(false, std::string("a written record is refused: ") + e.what());
    }
    return 0;
}
