#include "climate/map_numbers.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string_view>

#include "core/tav_error.h"

namespace {

std::string quoted(const std::string& path) { return "«" + path + "»"; }

std::string readWholeFile(const std::string& path) {
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) {
        throw TavError("Не найден файл карты ITU " + quoted(path) + ".");
    }
    const auto unreadable = [&] {
        return TavError("Не удалось прочитать файл карты ITU " + quoted(path) + ".");
    };
    if (!std::filesystem::is_regular_file(path, ec)) throw unreadable();
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    if (ec) throw unreadable();
    std::ifstream file(path, std::ios::binary);
    std::string text(static_cast<std::size_t>(size), '\0');
    file.read(text.data(), static_cast<std::streamsize>(size));
    if (!file) throw unreadable();
    return text;
}

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// A number as the maps write it: optional sign, digits with a point, optional
// exponent. from_chars takes no leading '+', so it is stepped over here.
std::optional<double> parseNumber(std::string_view token) {
    std::string_view digits = token;
    if (digits.size() > 1 && digits.front() == '+' && digits[1] != '-' && digits[1] != '+') {
        digits.remove_prefix(1);
    }
    double value = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (ec != std::errc() || end != digits.data() + digits.size() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

[[noreturn]] void throwBadToken(const std::string& path, std::string_view text,
                                std::string_view token) {
    const auto line = 1 + std::count(text.data(), token.data(), '\n');
    constexpr std::size_t kShownChars = 40;
    std::string shown(token.substr(0, kShownChars));
    if (token.size() > kShownChars) shown += "…";
    throw TavError("Файл карты ITU " + quoted(path) + ", строка " + std::to_string(line) +
                   ": «" + shown + "» не является числом.");
}

}  // namespace

std::vector<double> readMapNumbers(const std::string& path, std::size_t count) {
    const std::string text = readWholeFile(path);
    std::vector<double> numbers;
    numbers.reserve(count);
    const char* pos = text.data();
    const char* const end = text.data() + text.size();
    while (numbers.size() < count) {
        while (pos != end && isBlank(*pos)) ++pos;
        if (pos == end) break;
        const char* const tokenEnd = std::find_if(pos, end, isBlank);
        const std::string_view token(pos, static_cast<std::size_t>(tokenEnd - pos));
        const auto value = parseNumber(token);
        if (!value) throwBadToken(path, text, token);
        numbers.push_back(*value);
        pos = tokenEnd;
    }
    if (numbers.size() < count) {
        throw TavError("Файл карты ITU " + quoted(path) + " содержит " +
                       std::to_string(numbers.size()) + " чисел, а для его сетки нужно " +
                       std::to_string(count) + ".");
    }
    return numbers;
}
