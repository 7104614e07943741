#pragma once
// Reading the numbers of an ITU digital map: a plain text file of decimal
// numbers (point as separator) separated by spaces, tabs or line ends.

#include <cstddef>
#include <string>
#include <vector>

// Returns the first `count` numbers of the file at `path`, in file order; what
// follows them is not read at all (the file is read token by token, so a map
// with a long tail costs no more than its grid). A token longer than 64
// characters is refused as not a number.
// Throws TavError (Russian message naming the file) when the file is missing or
// unreadable, when a token among the first `count` is not a finite number (the
// message gives its line), or when the file holds fewer than `count` numbers.
std::vector<double> readMapNumbers(const std::string& path, std::size_t count);

// Whether anything but blanks follows the first `count` tokens of the map: a
// map of a finer grid than the one asked for. Reads the grid's tokens again
// without converting them, then only up to the next token.
bool tokensFollowGrid(const std::string& path, std::size_t count);

// A number of a map or a point on it in messages: the shortest form that reads
// back as the same double.
std::string mapNumberText(double value);
