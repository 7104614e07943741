/*
 * Loads and stores the two mirror addresses, one per line. The position of a line alone tells
 * which mirror it is, so reading and writing must keep the same order.
 */
#include "io/fetch_mirror_config.h"

#include "base/tav_error.h"
#include "io/text_file.h"

#include <algorithm>
#include <cctype>

namespace {

// Longer than any base URL a mirror has.
constexpr std::size_t kMaxMirrorLineBytes = 4096;

// The tail is cut first, so a text of blanks alone is already empty at the second erase. A
// carriage return counts as a blank, while inner blanks stay: " a b \r" gives "a b".
std::string withoutBlanks(std::string text)
{
    const auto blank = [](unsigned char c) { return std::isspace(c) != 0; };
    text.erase(std::find_if_not(text.rbegin(), text.rend(), blank).base(), text.end());
    text.erase(text.begin(), std::find_if_not(text.begin(), text.end(), blank));
    return text;
}

// Takes the next line of the stream; `number` serves only the error message and must match the
// order of the calls.
std::string mirrorLine(std::istream& in, const std::filesystem::path& file, int number)
{
    std::string line;
    if (readBoundedLine(in, line, kMaxMirrorLineBytes) == TLineRead::tooLong)
        throw TavError("Файл «" + file.string() + "», строка " + std::to_string(number) + ": строка длиннее " +
                       std::to_string(kMaxMirrorLineBytes) + " байт — это не адрес зеркала.");
    return withoutBlanks(line);
}

}  // namespace

std::optional<TFetchMirrors> readFetchMirrorConfig(const std::filesystem::path& file)
{
    std::optional<std::ifstream> stream = openForReading(file);
    if (!stream)
        return std::nullopt;
    TFetchMirrors mirrors;
    mirrors.demBase = mirrorLine(*stream, file, 1);
    mirrors.landCoverBase = mirrorLine(*stream, file, 2);
    return mirrors;
}

void writeFetchMirrorConfig(const TFetchMirrors& mirrors, const std::filesystem::path& file)
{
    replaceFileContent(file, mirrors.demBase + "\n" + mirrors.landCoverBase + "\n");
}
