/*
 * Turns text into HTML-escaped form and paths into file URLs, byte by byte in a single pass.
 */
#include "io/html_text.h"

namespace {

// Explicit ASCII ranges keep the result independent of the locale. The slash is let through
// because it separates the folders.
bool isUrlSafe(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
           c == '-' || c == '.' || c == '_' || c == '~' || c == '/';
}

} // namespace

std::string escapeHtml(std::string_view text)
{
    std::string escaped;
    escaped.reserve(text.size());
    // Only the input is scanned, so the '&' of a reference just written is not escaped again.
    for (char c : text) {
        switch (c) {
        case '&': escaped += "&amp;"; break;
        case '<': escaped += "&lt;"; break;
        case '>': escaped += "&gt;"; break;
        case '"': escaped += "&quot;"; break;
        case '\'': escaped += "&#39;"; break;
        default: escaped += c;
        }
    }
    return escaped;
}

std::string fileUrl(const std::filesystem::path& absolutePath)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string url = "file://";
    for (char byte : absolutePath.native()) {
        // Without the cast, a byte above 0x7F could be negative and index outside kHex. The letter
        // "я", bytes D1 8F, becomes "%D1%8F".
        const auto c = static_cast<unsigned char>(byte);
        if (isUrlSafe(c)) {
            url += static_cast<char>(c);
        } else {
            url += '%';
            url += kHex[c >> 4];
            url += kHex[c & 0x0F];
        }
    }
    return url;
}
