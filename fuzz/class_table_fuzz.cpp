// A land-cover class table of tav-geodata on any bytes. A table is either
// refused with a message that names the file, is valid UTF-8 and quotes no
// more than a short excerpt of the input, or read into codes 0 ... 15 for
// every class (15 beyond 0 ... 65535 and for values that are not numbers).

#include <limits>

#include "core/input_text.h"
#include "base/tav_error.h"
#include "geodata/class_table.h"
#include "support/fuzz_property.h"
#include "support/private_work_folder.h"

namespace {

const std::string kTableFile = "classes.csv";
// The message's own words, the file name and a 40-byte excerpt shown by codes.
constexpr std::size_t kLongestMessage = 600;

void requireSoundRefusal(const std::string& message)
{
    requireProperty(message.find(kTableFile) != std::string::npos, "the refusal does not name the file: " + message);
    requireProperty(isValidUtf8(message), "the refusal is not UTF-8");
    requireProperty(message.size() <= kLongestMessage, "the refusal quotes too much: " + message.substr(0, 200));
}

void requireCodes(const TClassTable& table)
{
    for (int sourceClass = 0; sourceClass <= 65535; ++sourceClass)
        requireProperty(table.code(sourceClass) <= 15, "class " + std::to_string(sourceClass) + " maps above 15");
    constexpr double kInf = std::numeric_limits<double>::infinity();
    for (double outside : {-1.0, 65536.0, std::numeric_limits<double>::quiet_NaN(), -kInf, kInf})
        requireProperty(table.code(outside) == 15, "a value outside the classes is not no data");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    writeWorkFile(kTableFile, bytesText(data, size));
    try {
        requireCodes(readClassTable(kTableFile));
    } catch (const TavError& error) {
        requireSoundRefusal(error.what());
    }
    return 0;
}
