#include "core/input_text.h"

#include <cstdio>

namespace {

bool isContinuationByte(unsigned char byte) { return (byte & 0xC0) == 0x80; }

bool isControl(char c)
{
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte == 0x7F;
}

// Length of the well-formed UTF-8 character at the start of `text` (RFC 3629:
// no overlong forms, no surrogates, nothing above U+10FFFF), or 0.
std::size_t utf8CharLength(std::string_view text)
{
    const auto at = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = at(0);
    if (lead < 0x80)
        return 1;
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;  // range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    if (text.size() < length || at(1) < low || at(1) > high)
        return 0;
    for (std::size_t k = 2; k < length; ++k)
        if (!isContinuationByte(at(k)))
            return 0;
    return length;
}

// U+FEFF, which editors put at the start of a file: invisible in a message.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The bytes as a reader sees them: UTF-8 characters as they are, control
// characters, byte-order marks and bytes that are not UTF-8 as \xNN, so no
// message carries an invisible or undecodable byte.
std::string visibleText(std::string_view text)
{
    std::string shown;
    shown.reserve(text.size());
    for (std::size_t k = 0; k < text.size();) {
        const std::size_t length = utf8CharLength(text.substr(k));
        if (length == 0 || isControl(text[k]) || text.substr(k).starts_with(kByteOrderMark)) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\x%02X", static_cast<unsigned>(static_cast<unsigned char>(text[k])));
            shown += escape;
            ++k;
        } else {
            shown.append(text.substr(k, length));
            k += length;
        }
    }
    return shown;
}

} // namespace

std::string quotedExcerpt(std::string_view text)
{
    if (text.size() <= kExcerptBytes)
        return "«" + visibleText(text) + "»";
    std::size_t cut = kExcerptBytes;
    while (cut > 0 && isContinuationByte(static_cast<unsigned char>(text[cut])))
        --cut;
    return "«" + visibleText(text.substr(0, cut)) + "…» (" + std::to_string(text.size()) + " байт)";
}

bool isValidUtf8(std::string_view text)
{
    for (std::size_t k = 0; k < text.size();) {
        const std::size_t length = utf8CharLength(text.substr(k));
        if (length == 0)
            return false;
        k += length;
    }
    return true;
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
