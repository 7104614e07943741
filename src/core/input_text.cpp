#include "core/input_text.h"

namespace {

bool isContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

bool isControl(char c)
{
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte == 0x7F;
}

} // namespace

std::string quotedExcerpt(std::string_view text)
{
    if (text.size() <= kExcerptBytes)
        return "«" + std::string(text) + "»";
    std::size_t cut = kExcerptBytes;
    while (cut > 0 && isContinuationByte(text[cut]))
        --cut;
    return "«" + std::string(text.substr(0, cut)) + "…» (" + std::to_string(text.size()) + " байт)";
}

std::string withoutControlCharacters(std::string_view text)
{
    std::string kept;
    kept.reserve(text.size());
    for (char c : text)
        if (!isControl(c))
            kept += c;
    return kept;
}
