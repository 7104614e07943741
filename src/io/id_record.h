#pragma once
// The 69-line layout of TInputData shared by the input-data files (.dat) and
// tav.cfg: one value per line, reals in the 17-digit file form, integers in plain
// decimal, strings as held (UTF-8). Lines end with a single line feed.

#include "base/input_data.h"

#include <istream>
#include <ostream>
#include <string_view>

// Writes the 69 lines of `input`. Stream errors are left in the stream's state.
void writeIDRecord(std::ostream& out, const TInputData& input);

// Reads the 69 lines and returns `current` with every field that the layout holds
// replaced by the file's value (station 0's frequency and sensitivity and
// stationName[0] are not in the layout and are kept).
// A number is the next blank-delimited token after skipping blanks and line ends
// (an empty line where a number is due is passed over); the rest of its line is
// ignored. A line end may be "\n" or "\r\n". A string is the whole next line
// without control characters; past the end of the file it reads as empty.
// Throws TavError naming `fileName` and the line when a number is malformed, not
// finite, out of range for its field's type, or missing because the file ended,
// when a string line is not UTF-8 (a name saved in Windows-1251),
// when a line is longer than 4096 bytes, and when the stream fails. Quoted
// tokens are cut to a short excerpt. Since the result is only returned whole, a failed read
// changes nothing for the caller.
TInputData readIDRecord(std::istream& in, std::string_view fileName, const TInputData& current);
