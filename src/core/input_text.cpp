/*
 * Copies the text byte by byte, dropping control characters and keeping the order of the rest.
 */
#include "core/input_text.h"

std::string withoutControlCharacters(std::string_view text)
{
    std::string kept;
    kept.reserve(text.size());
    for (char c : text)
        if (!isControlCharacter(c))
            kept += c;
    return kept;
}
