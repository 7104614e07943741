/*
 * Splits the text at its first slash and accepts two plain decimal numbers.
 */
#include "app/calc/shard_option.h"

#include <optional>

#include "base/tav_error.h"

TShard readShard(const std::string& text) {
    const auto slash = text.find('/');
    const auto number = [](const std::string& digits) -> std::optional<std::size_t> {
        // At most nine digits keep stoul within range, and signs or blanks, which it would accept,
        // are refused.
        if (digits.empty() || digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string::npos)
            return std::nullopt;
        return std::stoul(digits);
    };
    const auto k = slash == std::string::npos ? std::nullopt : number(text.substr(0, slash));
    // A second slash falls into this part and fails the digit test.
    const auto n = slash == std::string::npos ? std::nullopt : number(text.substr(slash + 1));
    if (!k || !n || *n == 0 || *k >= *n)
        throw TavError("Параметр «--shard»: «" + text + "» — нужно K/N, целые, 0 ≤ K < N (например, 0/4).");
    return {*k, *n};
}
