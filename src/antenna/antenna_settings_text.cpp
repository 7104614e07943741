/*
 * Converts antenna settings between their text form and TStationAntenna. The pattern is one text
 * that stands for both the kind and the file path; the two angles share one parser and differ only
 * in their limits. Empty text is a valid value throughout and means that nothing is stated, while
 * malformed text throws TavError.
 */
#include "antenna/antenna_settings_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "antenna/antenna_text.h"
#include "base/tav_error.h"
#include "base/text_excerpt.h"

namespace {

// Strips spaces and tabs only and returns a view into `text`, which must outlive it. Once a
// non-blank character is found, the search from the end finds one too.
std::string_view trimmed(std::string_view text)
{
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// Both limits are accepted, so an azimuth of 360 passes.
std::optional<double> angleFromText(std::string_view text, double lowDeg, double highDeg)
{
    const std::string_view v = trimmed(text);
    if (v.empty())
        return std::nullopt;
    double value = 0;
    const auto [end, error] = std::from_chars(v.data(), v.data() + v.size(), value);
    // from_chars stops at the first character it cannot use, so "12,5" ends at the comma and is
    // refused by the `end` test. It also accepts "nan" and "inf"; a NaN would slip through both
    // range comparisons below, so isfinite has to come first.
    if (error != std::errc{} || end != v.data() + v.size() || !std::isfinite(value))
        throw TavError(quotedExcerpt(text) + " не является числом (десятичный разделитель — точка)");
    if (value < lowDeg || value > highDeg)
        throw TavError("угол " + antennaNumberText(value) + " вне допустимого диапазона (от " + antennaNumberText(lowDeg) +
                       " до " + antennaNumberText(highDeg) + " гр.)");
    return value;
}

} // namespace

std::string patternText(const TStationAntenna& antenna)
{
    switch (antenna.kind) {
    case TPatternKind::none:
        return "";
    case TPatternKind::f699:
        return std::string(kF699PatternText);
    case TPatternKind::file:
        return antenna.patternFile;
    }
    return "";
}

void setPatternFromText(TStationAntenna& antenna, std::string_view text)
{
    const std::string_view v = trimmed(text);
    // Cleared up front, so the kinds without a file never keep an old path.
    antenna.patternFile.clear();
    if (v.empty())
        antenna.kind = TPatternKind::none;
    else if (v == kF699PatternText)
        antenna.kind = TPatternKind::f699;
    else {
        // The system cuts a path at a NUL: another file would be read.
        if (std::any_of(v.begin(), v.end(), isControlCharacter))
            throw TavError("путь к файлу диаграммы " + quotedExcerpt(v) + " содержит управляющие символы");
        antenna.kind = TPatternKind::file;
        antenna.patternFile = std::string(v);
    }
}

// Changes only relative paths, so an absolute one stays as it is. With a relative `folder` the
// result is still relative, and a second call would prepend the folder again.
void resolvePatternFile(TStationAntenna& antenna, const std::filesystem::path& folder)
{
    if (antenna.kind == TPatternKind::file && std::filesystem::path(antenna.patternFile).is_relative())
        antenna.patternFile = (folder / antenna.patternFile).string();
}

std::string angleText(const std::optional<double>& angleDeg)
{
    return angleDeg ? antennaNumberText(*angleDeg) : std::string();
}

std::optional<double> azimuthFromText(std::string_view text) { return angleFromText(text, 0, 360); }

std::optional<double> downtiltFromText(std::string_view text) { return angleFromText(text, -90, 90); }
