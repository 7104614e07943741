// The tav-calc command line on any arguments (one per line of the input), in
// the work folder of calc_work_folder.h: the outcome properties of every run,
// a report on success, and no NaN in the report of a model run.
// Arguments holding "/" are not tried, so that no file can be written outside
// the work folder.

#include <sstream>
#include <vector>

#include "support/calc_work_folder.h"
#include "support/fuzz_property.h"

namespace {

std::vector<std::string> argumentLines(const std::string& text)
{
    std::vector<std::string> args;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        args.push_back(line);
    return args;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text = bytesText(data, size);
    // A command line cannot hold a zero byte.
    if (text.find('/') != std::string::npos || text.find('\0') != std::string::npos)
        return -1;
    prepareCalcWorkFolder();
    const std::vector<std::string> args = argumentLines(text);
    const TCalcOutcome outcome = runCalcChecked(args);
    if (outcome.status == 0 && args.front() != "batch") {
        requireProperty(!outcome.out.empty(), "success without a report");
        if (args.front() == "model")
            requireProperty(outcome.out.find("nan") == std::string::npos, "the model reports NaN:\n" + outcome.out);
    }
    return 0;
}
