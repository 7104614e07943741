#pragma once
// The tav-calc program without its main: picks the command named by the first
// argument, parses the rest against it, runs it and prints its report.
//
// Exit status: 0 on success (or --help), 2 on bad input (unknown command or
// option, missing or bad value, unreadable or malformed input file; the message
// goes to `err` and nothing is written to `out`), 1 on an unexpected failure.

#include <ostream>
#include <span>
#include <string>

int runCalc(std::span<const std::string> args, std::ostream& out, std::ostream& err);
