#pragma once
// The number of the line a reader of a text file stands on, for its messages.
// It counts in TCount and never wraps: a file with more lines than TCount can
// number makes advance() return false, and the reader refuses the file
// instead of naming a wrong (or negative) line.

#include <concepts>
#include <cstdint>
#include <limits>
#include <string>

template <std::unsigned_integral TCount = std::uint64_t>
class TLineCounter {
public:
    // Moves to the next line; false (and the number unchanged) when the next
    // line has no number in TCount.
    [[nodiscard]] bool advance()
    {
        if (line_ == std::numeric_limits<TCount>::max())
            return false;
        ++line_;
        return true;
    }

    TCount line() const { return line_; }
    std::string text() const { return std::to_string(line_); }
    // "больше 18446744073709551615 строк": what a refusal says about the file.
    static std::string tooManyLines() { return "в файле больше " + std::to_string(std::numeric_limits<TCount>::max()) + " строк"; }

private:
    TCount line_ = 0;
};
