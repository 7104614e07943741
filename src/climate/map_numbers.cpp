#include "climate/map_numbers.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string_view>

#include "base/tav_error.h"

namespace {

std::string quoted(const std::string& path) { return "«" + path + "»"; }

// Opens the map for reading; a missing file, a folder or a FIFO is refused
// before anything is read.
std::ifstream openMap(const std::string& path) {
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) {
        // The full path: a GeoData folder set relative to the working folder
        // says nothing to the user in a message.
        const std::filesystem::path full = std::filesystem::absolute(path, ec);
        throw TavError("Не найден файл карты МСЭ-R " + quoted(ec ? path : full.string()) + ".");
    }
    std::ifstream file;
    if (std::filesystem::is_regular_file(path, ec)) file.open(path, std::ios::binary);
    if (!file.is_open()) throw TavError("Не удалось прочитать файл карты МСЭ-R " + quoted(path) + ".");
    return file;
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

[[noreturn]] void throwBadToken(const std::string& path, std::uint64_t line, std::string_view token) {
    constexpr std::size_t kShownChars = 40;
    std::string shown(token.substr(0, kShownChars));
    if (token.size() > kShownChars) shown += "…";
    throw TavError("Файл карты МСЭ-R " + quoted(path) + ", строка " + std::to_string(line) +
                   ": «" + shown + "» не является числом.");
}

// No number of a map needs more characters than this; a longer token is
// refused without being read further.
constexpr std::size_t kMaxTokenChars = 64;

// The blank-separated tokens of a map, one at a time, read from the stream
// as they are needed: a tail after the grid costs neither memory nor time.
class TTokenReader {
public:
    TTokenReader(std::istream& in, const std::string& path) : buffer_(*in.rdbuf()), path_(path) {}

    // The next token, or false at the end of the file.
    bool next(std::string& token) {
        token.clear();
        int c = skipBlanks();
        tokenLine_ = line_;
        for (; c != std::char_traits<char>::eof() && !isBlank(static_cast<char>(c)); c = buffer_.sbumpc()) {
            if (token.size() == kMaxTokenChars) throwBadToken(path_, tokenLine_, token + "…");
            token += static_cast<char>(c);
        }
        if (c == '\n') ++line_;
        return !token.empty();
    }

    std::uint64_t tokenLine() const { return tokenLine_; }

private:
    int skipBlanks() {
        int c = buffer_.sbumpc();
        for (; c != std::char_traits<char>::eof() && isBlank(static_cast<char>(c)); c = buffer_.sbumpc())
            if (c == '\n') ++line_;
        return c;
    }

    std::streambuf& buffer_;
    const std::string& path_;
    std::uint64_t line_ = 1;
    std::uint64_t tokenLine_ = 1;
};

}  // namespace

std::vector<double> readMapNumbers(const std::string& path, std::size_t count) {
    std::ifstream file = openMap(path);
    TTokenReader tokens(file, path);
    std::vector<double> numbers;
    numbers.reserve(count);
    std::string token;
    while (numbers.size() < count && tokens.next(token)) {
        const auto value = parseNumber(token);
        if (!value) throwBadToken(path, tokens.tokenLine(), token);
        numbers.push_back(*value);
    }
    if (file.bad()) throw TavError("Не удалось прочитать файл карты МСЭ-R " + quoted(path) + ".");
    if (numbers.size() < count) {
        throw TavError("Файл карты МСЭ-R " + quoted(path) + " содержит " +
                       std::to_string(numbers.size()) + " чисел, а для его сетки нужно " +
                       std::to_string(count) + ".");
    }
    return numbers;
}

bool tokensFollowGrid(const std::string& path, std::size_t count) {
    std::ifstream file = openMap(path);
    TTokenReader tokens(file, path);
    std::string token;
    for (std::size_t k = 0; k < count && tokens.next(token); ++k) {
    }
    return tokens.next(token);
}

std::string mapNumberText(double value) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}
