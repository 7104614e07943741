#include "fuzz_property.h"

#include <cstdlib>
#include <iostream>

void requireProperty(bool holds, std::string_view what)
{
    if (holds)
        return;
    std::cerr << "\nProperty violated: " << what << std::endl;
    std::abort();
}

std::string bytesText(const std::uint8_t* data, std::size_t size)
{
    return std::string(reinterpret_cast<const char*>(data), size);
}
