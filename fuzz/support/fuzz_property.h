#pragma once
// What a harness checks beyond "no crash". A property that does not hold ends
// the run like a crash, so libFuzzer keeps the input as a finding.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// Prints `what` to standard error and aborts when `holds` is false.
void requireProperty(bool holds, std::string_view what);

// The fuzzer's bytes as text.
std::string bytesText(const std::uint8_t* data, std::size_t size);
