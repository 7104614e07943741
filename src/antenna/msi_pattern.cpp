/*
 * Reads an antenna pattern file into memory and parses it line by line into header values and two
 * cuts of attenuation by whole degree. The parser sorts each line by its first word: a number goes
 * to the open block, HORIZONTAL or VERTICAL opens a block, and anything else is a header key,
 * allowed only before the first block. The state kept between lines is the open block, which
 * blocks have been opened and the line number for messages. The first broken rule throws, so a
 * pattern is returned only when both blocks are complete.
 */
#include "antenna/msi_pattern.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <fstream>
#include <iterator>
#include <vector>

#include "antenna/antenna_text.h"
#include "base/tav_error.h"
#include "base/text_excerpt.h"

namespace {

// The words are views into `line`, so they live only as long as the parsed text. The casts matter
// because isspace is undefined for negative char values, which bytes of non-ASCII names can give.
std::vector<std::string_view> words(std::string_view line)
{
    std::vector<std::string_view> result;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i])))
            ++i;
        const std::size_t start = i;
        while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i])))
            ++i;
        if (i > start)
            result.push_back(line.substr(start, i - start));
    }
    return result;
}

std::string upper(std::string_view word)
{
    std::string result(word);
    std::transform(result.begin(), result.end(), result.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return result;
}

// The whole word must be a number: "12x" gives nullopt. "nan" and "inf" do parse, so callers test
// the range or isfinite themselves.
std::optional<double> number(std::string_view word)
{
    double value = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (error != std::errc{} || end != word.data() + word.size())
        return std::nullopt;
    return value;
}

// Only chooses the route of a line: "-abc" is taken for data and then refused by addDataLine.
// `word` must not be empty, which words() ensures.
bool startsNumber(std::string_view word)
{
    const char c = word.front();
    return std::isdigit(static_cast<unsigned char>(c)) || c == '-' || c == '+' || c == '.';
}

// `firstWord` must be a view into `line`, as its end is found by pointer difference. Blanks inside
// the rest are kept, so "NAME  Dish 0.6 m " gives "Dish 0.6 m".
std::string_view restAfter(std::string_view line, std::string_view firstWord)
{
    std::string_view rest = line.substr(static_cast<std::size_t>(firstWord.data() + firstWord.size() - line.data()));
    while (!rest.empty() && std::isspace(static_cast<unsigned char>(rest.front())))
        rest.remove_prefix(1);
    while (!rest.empty() && std::isspace(static_cast<unsigned char>(rest.back())))
        rest.remove_suffix(1);
    return rest;
}

// One HORIZONTAL or VERTICAL block being read.
struct TBlock {
    // Refers to a string literal, never to the local upper-case key, which is gone after its line.
    std::string_view keyword;
    // Points into the parser's own pattern_; null means that no block is open.
    std::array<double, kPatternCutDegrees>* cut = nullptr;
    // Marks the angles already read, so that a repeated one is refused instead of overwriting.
    std::array<bool, kPatternCutDegrees> seen{};
    int lines = 0;
};

class TMsiParser {
public:
    TMsiParser(const std::string& fileName) : fileName_(fileName) {}

    // Counts a line before handling it, so messages number lines from 1. A final newline adds no
    // extra line, and a trailing '\r' is dropped so that it does not end up in a quoted line.
    TMsiPattern parse(std::string_view text)
    {
        while (!text.empty()) {
            ++line_;
            const std::size_t end = text.find('\n');
            std::string_view current = text.substr(0, end);
            text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
            if (!current.empty() && current.back() == '\r')
                current.remove_suffix(1);
            addLine(current);
        }
        // Nothing follows the last block to close it, so a short one is caught here.
        closeBlock();  // messages about the end name the last line
        // When both blocks are missing, the message names HORIZONTAL.
        if (!horizontalOpened_ || !verticalOpened_)
            fail(std::string("нет блока ") + (horizontalOpened_ ? "VERTICAL" : "HORIZONTAL") + " 360");
        return pattern_;
    }

private:
    // Never returns, which lets the callers dereference an optional right after their check.
    [[noreturn]] void fail(const std::string& what) const
    {
        // An empty file fails on its first line.
        throw TavError("Файл диаграммы антенны " + quotedPath(fileName_) + ", строка " +
                       std::to_string(std::max<std::uint64_t>(line_, 1)) + ": " + what + ".");
    }

    void addLine(std::string_view line)
    {
        const std::vector<std::string_view> w = words(line);
        if (w.empty())
            return;
        // Numbers are tested before keywords, so a data line outside a block gets its own message
        // from addDataLine.
        if (startsNumber(w.front()))
            return addDataLine(w);
        const std::string key = upper(w.front());
        if (key == "HORIZONTAL" || key == "VERTICAL")
            return openBlock(key, w);
        if (block_.cut || horizontalOpened_ || verticalOpened_)
            fail("после начала блоков ожидаются только строки «угол ослабление», а не " + quotedExcerpt(w.front()));
        addKey(key, line, w);
    }

    // Unknown keys fall through without effect. A repeated NAME, MAKE, FREQUENCY or GAIN replaces
    // the earlier value.
    void addKey(const std::string& key, std::string_view line, const std::vector<std::string_view>& w)
    {
        if (key == "NAME")
            pattern_.name = restAfter(line, w.front());
        else if (key == "MAKE")
            pattern_.make = restAfter(line, w.front());
        else if (key == "FREQUENCY")
            pattern_.frequencyMHz = positiveValue(w, "частота");
        else if (key == "GAIN")
            pattern_.gainDbi = gainDbi(w);
    }

    double positiveValue(const std::vector<std::string_view>& w, const std::string& what) const
    {
        const std::optional<double> value = w.size() >= 2 ? number(w[1]) : std::nullopt;
        if (!value || !std::isfinite(*value) || *value <= 0)
            fail(what + " должна быть положительным числом");
        return *value;
    }

    // Without a unit the value counts as dBd: "GAIN 16" and "GAIN 16 dBd" give 18.15 dBi, "GAIN 16
    // dBi" gives 16. Unlike a frequency, a gain may be zero or negative.
    double gainDbi(const std::vector<std::string_view>& w) const
    {
        const std::optional<double> value = w.size() >= 2 ? number(w[1]) : std::nullopt;
        if (!value || !std::isfinite(*value))
            fail("усиление GAIN должно быть числом");
        const std::string unit = w.size() >= 3 ? upper(w[2]) : "DBD";
        if (w.size() > 3 || (unit != "DBD" && unit != "DBI"))
            fail("после усиления GAIN допустимо только dBd или dBi");
        return unit == "DBI" ? *value : *value + kDbiPerDbd;
    }

    void openBlock(const std::string& key, const std::vector<std::string_view>& w)
    {
        // First of all, because the reset below would otherwise hide that the previous block is
        // short.
        closeBlock();
        const bool horizontal = key == "HORIZONTAL";
        if (horizontal ? horizontalOpened_ : verticalOpened_)
            fail("блок " + key + " повторяется");
        // The size is tested before w[1] is touched. An empty optional differs from every number,
        // so a count that does not parse is refused too, while "360.0" passes.
        if (w.size() != 2 || number(w[1]) != double(kPatternCutDegrees))
            fail("блок " + key + " должен содержать 360 строк («" + key + " 360»)");
        block_ = TBlock{};
        block_.keyword = horizontal ? "HORIZONTAL" : "VERTICAL";
        block_.cut = horizontal ? &pattern_.cuts.horizontalDb : &pattern_.cuts.verticalDb;
        (horizontal ? horizontalOpened_ : verticalOpened_) = true;
    }

    // Does nothing harmful when no block is open, so openBlock and parse call it unconditionally.
    // Only too few lines need a test, since addDataLine refuses a surplus one.
    void closeBlock()
    {
        if (block_.cut && block_.lines < kPatternCutDegrees)
            fail("в блоке " + std::string(block_.keyword) + " " + std::to_string(block_.lines) +
                 " строк вместо 360");
        block_ = TBlock{};
    }

    // Each accepted line has a new whole angle in 0..359, so 360 of them fill every element of the
    // cut exactly once. That is why closeBlock can judge completeness by the line count alone.
    void addDataLine(const std::vector<std::string_view>& w)
    {
        if (!block_.cut)
            fail("строка данных вне блоков HORIZONTAL и VERTICAL");
        if (block_.lines == kPatternCutDegrees)
            fail("лишняя строка: в блоке " + std::string(block_.keyword) + " уже 360 строк");
        if (w.size() != 2)
            fail("ожидаются два числа: угол и ослабление");
        const std::optional<double> angle = number(w[0]);
        const std::optional<double> attenuation = number(w[1]);
        if (!angle || !attenuation)
            fail("ожидаются два числа: угол и ослабление");
        // Written as a negated range so that NaN fails as well; 12.5 fails the floor test. This
        // has to precede the cast to an index, which is undefined for values that do not fit.
        if (!(*angle >= 0 && *angle < kPatternCutDegrees) || *angle != std::floor(*angle))
            fail("угол " + antennaNumberText(*angle) + " вне целых градусов 0..359");
        if (!std::isfinite(*attenuation) || *attenuation < 0)
            fail("ослабление " + antennaNumberText(*attenuation) + " дБ должно быть неотрицательным числом");
        if (*attenuation > kMaxPatternAttenuationDb)
            fail("ослабление " + antennaNumberText(*attenuation) + " дБ больше " +
                 antennaNumberText(kMaxPatternAttenuationDb) + " дБ: такого ослабления у антенны не бывает");
        const auto index = static_cast<std::size_t>(*angle);
        if (block_.seen[index])
            fail("угол " + antennaNumberText(*angle) + " повторяется");
        block_.seen[index] = true;
        (*block_.cut)[index] = *attenuation;
        ++block_.lines;
    }

    // A reference, so the name must outlive the parser; parseMsiPattern uses the parser only
    // within one expression.
    const std::string& fileName_;
    TMsiPattern pattern_;
    TBlock block_;
    bool horizontalOpened_ = false;
    bool verticalOpened_ = false;
    std::uint64_t line_ = 0;
};

} // namespace

TMsiPattern parseMsiPattern(std::string_view text, const std::string& fileName)
{
    return TMsiParser(fileName).parse(text);
}

TMsiPattern readMsiPatternFile(const std::filesystem::path& file)
{
    const std::string name = quotedPath(file.string());
    // With an error code, a path that cannot be examined yields false and is reported as not found
    // instead of throwing a filesystem error; a folder ends here too.
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error))
        throw TavError("Файл диаграммы антенны " + name + " не найден.");
    std::ifstream in(file, std::ios::binary);
    std::string text;
    if (in) {
        // One byte more than allowed tells a file of exactly the limit, 1048576 bytes, from a
        // larger one without reading the larger one whole.
        text.resize(kMaxPatternFileBytes + 1);
        in.read(text.data(), static_cast<std::streamsize>(text.size()));
        text.resize(static_cast<std::size_t>(in.gcount()));
    }
    // A file shorter than the buffer sets both the fail and the end-of-file state, which is the
    // normal case. A failure without end of file means that opening or reading went wrong.
    if (!in && !in.eof())
        throw TavError("Файл диаграммы антенны " + name + " не удалось прочитать.");
    if (text.size() > kMaxPatternFileBytes)
        throw TavError("Файл диаграммы антенны " + name + " больше 1 МиБ: это не файл диаграммы.");
    // Passes the plain path rather than `name`, because the parser quotes it in its own messages.
    return parseMsiPattern(text, file.string());
}
