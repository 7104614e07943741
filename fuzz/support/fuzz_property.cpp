/*
 * Ends the run through std::abort as soon as a checked condition is false, and builds the checks
 * of a refusal's message on that one function.
 */
#include "fuzz_property.h"

#include <algorithm>
#include <cstdlib>
#include <iostream>

#include "base/text_excerpt.h"

void requireProperty(bool holds, std::string_view what)
{
    if (holds)
        return;
    // std::endl flushes the text before abort, which runs no destructors.
    std::cerr << "\nProperty violated: " << what << std::endl;
    std::abort();
}

std::string bytesText(const std::uint8_t* data, std::size_t size)
{
    return std::string(reinterpret_cast<const char*>(data), size);
}

void requireReadableMessage(std::string_view message)
{
    requireProperty(message.size() <= kMaxMessageBytes, "a message is longer than its excerpts allow");
    requireProperty(isValidUtf8(message), "a message is not UTF-8");
    requireProperty(std::none_of(message.begin(), message.end(), isControlCharacter),
                    "a message holds a control character");
}
