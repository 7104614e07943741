#pragma once
// One form of the tav-calc command line: the word that selects it, the options
// it accepts, a line of help, and the work it does. Every command returns its
// output as a report; it throws TavError for any bad input, before anything is
// printed.

#include <span>
#include <string_view>

#include "app/calc/calc_options.h"
#include "app/calc/calc_report.h"

struct TCalcCommand {
    std::string_view name;   // first argument that selects the command
    std::string_view usage;  // shown by --help
    std::span<const TOptionRule> options;
    TCalcReport (*run)(const TCalcOptions& options);
    std::string_view notes = {};  // what --help says below the usage lines; may be empty
};

// The flag every command accepts: write the report as JSON.
inline constexpr std::string_view kJsonFlag = "--json";
