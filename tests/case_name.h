#pragma once
// Readable names for the cases of parameterised GoogleTest suites, which allow
// only ASCII letters, digits and '_' in a name: caseName("55,75") is
// "55_comma_75", caseName("Широта") is "Shirota", caseName(-0.001) is
// "minus_0_dot_001". Signs, points, commas and blanks become words, Russian
// letters Latin ones, any other character its code ("U661"); "" is "empty".
// Names are cut after about 48 characters.

#include <cstdio>
#include <string>
#include <string_view>

namespace caseNameParts {

struct TPart {
    std::string text;
    bool word;  // written with '_' on both sides
};

// The code point starting at text[at], moving at past it; a malformed byte
// stands for itself.
inline char32_t nextCodePoint(std::string_view text, std::size_t& at)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    const int length = lead < 0xC0 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    if (length == 1 || at + length > text.size()) {
        ++at;
        return lead;
    }
    char32_t code = lead & (0x3F >> (length - 1));
    for (int i = 1; i < length; ++i)
        code = (code << 6) | (byte(at + i) & 0x3F);
    at += length;
    return code;
}

inline std::string russianInLatin(char32_t letter)
{
    static const char* const kLetters[] = {"a", "b", "v", "g", "d", "e", "zh", "z", "i", "j", "k",
                                           "l", "m", "n", "o", "p", "r", "s", "t", "u", "f", "h",
                                           "ts", "ch", "sh", "sch", "", "y", "", "e", "yu", "ya"};
    const bool upper = letter < U'а';
    std::string latin = kLetters[letter - (upper ? U'А' : U'а')];
    if (upper && !latin.empty())
        latin[0] = static_cast<char>(latin[0] - 'a' + 'A');
    return latin;
}

inline TPart spelt(char32_t c)
{
    if ((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))
        return {std::string(1, static_cast<char>(c)), false};
    if (c >= U'А' && c <= U'я')
        return {russianInLatin(c), false};
    switch (c) {
    case '.': return {"dot", true};
    case ',': return {"comma", true};
    case '-': return {"minus", true};
    case '+': return {"plus", true};
    case ' ': return {"space", true};
    case '\t': return {"tab", true};
    }
    char code[16];
    std::snprintf(code, sizeof code, "U%X", static_cast<unsigned>(c));
    return {code, true};
}

}  // namespace caseNameParts

inline std::string caseName(std::string_view text)
{
    constexpr std::size_t kLongest = 48;
    std::string name;
    bool afterWord = false;
    for (std::size_t at = 0; at < text.size() && name.size() < kLongest;) {
        const caseNameParts::TPart part = caseNameParts::spelt(caseNameParts::nextCodePoint(text, at));
        if (!name.empty() && (part.word || afterWord))
            name += '_';
        name += part.text;
        afterWord = part.word;
    }
    return name.empty() ? "empty" : name;
}

// Fifteen significant digits, the shortest form that shows the value.
inline std::string caseName(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.15g", value);
    return caseName(std::string_view(text));
}
