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

// A refusal's message as the user sees it: at most kMaxMessageBytes (input is
// quoted in excerpts), UTF-8, no control character (bytes shown as \xNN).
inline constexpr std::size_t kMaxMessageBytes = 1024;
void requireReadableMessage(std::string_view message);
