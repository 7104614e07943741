// tav.cfg through the configuration functions, as the program reads it at
// start-up and writes it on closing: a refused file leaves the caller's record
// as it was; an accepted one is written and read back unchanged.

#include "base/tav_error.h"
#include "io/config_files.h"
#include "support/fuzz_property.h"
#include "support/private_work_folder.h"
#include "support/record_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    writeWorkFile(kTavConfigFile, bytesText(data, size));
    const TInputData current = callerRecord();
    const std::string before = recordText(current);
    std::optional<TInputData> read;
    try {
        read = readTavConfig(current);
    } catch (const TavError&) {
        requireUnchanged(current, before);
        return 0;
    }
    requireProperty(read.has_value(), "an existing tav.cfg reads as missing");
    try {
        writeTavConfig(*read);
        const std::optional<TInputData> reread = readTavConfig(callerRecord());
        requireProperty(reread.has_value(), "a written tav.cfg reads as missing");
        requireSameRecord(*read, *reread);
    } catch (const TavError& e) {
        requireProperty(false, std::string("a written tav.cfg is refused: ") + e.what());
    }
    return 0;
}
