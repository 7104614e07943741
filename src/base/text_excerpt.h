#pragma once
// Text that came from outside (a file, a table cell, the command line) as a
// message shows it: never longer than a bound, never an invisible or
// undecodable byte. Here, below every folder, so that each reader of outside
// input (pattern files included) quotes it alike. Pure functions, thread-safe.

#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>

// Quoted input in a message is cut to this many bytes: a 100 MB token must
// not become a 100 MB message.
inline constexpr std::size_t kExcerptBytes = 40;

// A file's path in a message keeps this many bytes, the end of it (the file's
// name and its nearest folders): enough to say which file was tried.
inline constexpr std::size_t kPathExcerptBytes = 256;

// Bytes below 32 and 127: line ends, tabs, carriage returns, NUL.
inline bool isControlCharacter(char c)
{
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte == 0x7F;
}

namespace text_excerpt_detail {

inline bool isContinuationByte(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// Length of the well-formed UTF-8 character at the start of `text` (RFC 3629:
// no overlong forms, no surrogates, nothing above U+10FFFF), or 0.
inline std::size_t utf8CharLength(std::string_view text)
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
inline constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The bytes as a reader sees them: UTF-8 characters as they are, control
// characters, byte-order marks and bytes that are not UTF-8 as \xNN, so no
// message carries an invisible or undecodable byte.
inline std::string visibleText(std::string_view text)
{
    std::string shown;
    shown.reserve(text.size());
    for (std::size_t k = 0; k < text.size();) {
        const std::size_t length = utf8CharLength(text.substr(k));
        if (length == 0 || isControlCharacter(text[k]) || text.substr(k).starts_with(kByteOrderMark)) {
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

} // namespace text_excerpt_detail

// «text», or «first bytes…» when longer than kExcerptBytes; never cuts a UTF-8
// character in two. Control characters, byte-order marks and bytes that are
// not UTF-8 (Windows-1251 letters) are shown as \xNN.
inline std::string quotedExcerpt(std::string_view text)
{
    using namespace text_excerpt_detail;
    if (text.size() <= kExcerptBytes)
        return "«" + visibleText(text) + "»";
    std::size_t cut = kExcerptBytes;
    while (cut > 0 && isContinuationByte(static_cast<unsigned char>(text[cut])))
        --cut;
    return "«" + visibleText(text.substr(0, cut)) + "…» (" + std::to_string(text.size()) + " байт)";
}

// «path», or «…last bytes» when longer than kPathExcerptBytes, shown as
// quotedExcerpt shows text.
inline std::string quotedPath(std::string_view path)
{
    using namespace text_excerpt_detail;
    if (path.size() <= kPathExcerptBytes)
        return "«" + visibleText(path) + "»";
    std::size_t start = path.size() - kPathExcerptBytes;
    while (start < path.size() && isContinuationByte(static_cast<unsigned char>(path[start])))
        ++start;
    return "«…" + visibleText(path.substr(start)) + "» (" + std::to_string(path.size()) + " байт)";
}

// Whether the text is well-formed UTF-8 (RFC 3629). Text in another encoding
// (Windows-1251, KOI8-R) almost never is: it is refused where it comes in, so
// every file the program writes stays UTF-8.
inline bool isValidUtf8(std::string_view text)
{
    for (std::size_t k = 0; k < text.size();) {
        const std::size_t length = text_excerpt_detail::utf8CharLength(text.substr(k));
        if (length == 0)
            return false;
        k += length;
    }
    return true;
}
