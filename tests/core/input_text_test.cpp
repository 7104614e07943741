// Text from outside: excerpts for messages, names without control characters,
// and line counters that refuse instead of wrapping.

#include "core/input_text.h"
#include "core/line_counter.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

// Regression: a 100 MB token in a file went whole into the message.
TEST(QuotedExcerpt, CutsLongInputWithoutSplittingACharacter)
{
    EXPECT_EQ(quotedExcerpt("55.75"), "«55.75»");
    EXPECT_EQ(quotedExcerpt(std::string(40, '9')), "«" + std::string(40, '9') + "»");
    EXPECT_EQ(quotedExcerpt(std::string(100'000'000, '9')), "«" + std::string(40, '9') + "…» (100000000 байт)");
    // 39 ASCII bytes and then two-byte letters: the letter across the cut is left out whole.
    const std::string cyrillic = std::string(39, 'a') + "ЖЖЖ";
    EXPECT_EQ(quotedExcerpt(cyrillic), "«" + std::string(39, 'a') + "…» (45 байт)");
}

// Regression: text in Windows-1251 was taken as it was and written into files
// that were then not UTF-8.
TEST(IsValidUtf8, AcceptsUtf8AndRefusesOtherEncodingsAndMalformedForms)
{
    const std::pair<std::string, bool> cases[] = {
        {"", true},
        {"Tower 1", true},
        {"Москва-Сити", true},
        {"\xF0\x9F\x93\xA1 mast", true},             // U+1F4E1, four bytes
        {"\xEF\xBB\xBFname", true},                    // a byte-order mark is UTF-8
        {"\xCC\xE0\xF7\xF2\xE0", false},              // "Мачта" in Windows-1251
        {"\xD0", false},                                 // cut short
        {"\xC0\x80", false},                            // overlong NUL
        {"\xED\xA0\x80", false},                       // a UTF-16 surrogate
        {"\xF4\x90\x80\x80", false},                   // beyond U+10FFFF
        {"\xFF", false},
    };
    for (const auto& [text, valid] : cases)
        EXPECT_EQ(isValidUtf8(text), valid) << quotedExcerpt(text);
}

// Regression: a byte-order mark or a control character went into a message as
// an invisible character; bytes that are not UTF-8 made the message itself
// undecodable.
TEST(QuotedExcerpt, ShowsControlAndForeignBytesByTheirCodes)
{
    EXPECT_EQ(quotedExcerpt("a\tb\r"), "«a\\x09b\\x0D»");
    EXPECT_EQ(quotedExcerpt("\xCC\xE0 Ж"), "«\\xCC\\xE0 Ж»");
    EXPECT_EQ(quotedExcerpt("\xEF\xBB\xBF" "1,4"), "«\\xEF\\xBB\\xBF1,4»") << "a byte-order mark, invisible otherwise";
    EXPECT_EQ(quotedExcerpt("\xEF\xBB"), "«\\xEF\\xBB»");
}

// A path keeps its end, the file's name, when it is cut.
TEST(QuotedPath, KeepsShortPathsWholeAndTheEndOfLongOnes)
{
    EXPECT_EQ(quotedPath("/data/ant/sector.msi"), "«/data/ant/sector.msi»");
    EXPECT_EQ(quotedPath("ant/\x01\xCC.msi"), "«ant/\\x01\\xCC.msi»");
    const std::string longPath = std::string(1'000'000, 'd') + "/sector.msi";
    EXPECT_EQ(quotedPath(longPath), "«…" + std::string(kPathExcerptBytes - 11, 'd') + "/sector.msi» (1000011 байт)");
    // A letter across the cut is left out whole.
    EXPECT_EQ(quotedPath("Ж" + std::string(kPathExcerptBytes - 1, 'a')), "«…" + std::string(kPathExcerptBytes - 1, 'a') + "» (257 байт)");
}

// Regression: a station name ending in a carriage return read back without it.
TEST(WithoutControlCharacters, KeepsLettersAndDropsControls)
{
    const std::pair<std::string, std::string> cases[] = {
        {"Москва", "Москва"},
        {"Tower 1\r", "Tower 1"},
        {"a\nb\tc", "abc"},
        {std::string("x\0y", 3), "xy"},
        {"del\x7f", "del"},
        {"", ""},
    };
    for (const auto& [typed, kept] : cases)
        EXPECT_EQ(withoutControlCharacters(typed), kept) << typed;
}

// Regression: the 32-bit line counters of the readers overflowed after 2^31
// lines (negative line numbers in messages). A counter of 8 bits shows the
// same edge in 255 lines.
TEST(LineCounter, StopsAtItsLargestNumberInsteadOfWrapping)
{
    TLineCounter<std::uint8_t> counter;
    EXPECT_EQ(counter.line(), 0);
    for (int k = 1; k <= 255; ++k) {
        ASSERT_TRUE(counter.advance()) << k;
        EXPECT_EQ(counter.line(), k);
    }
    EXPECT_FALSE(counter.advance());
    EXPECT_EQ(counter.line(), 255);
    EXPECT_EQ(counter.text(), "255");
    EXPECT_EQ(TLineCounter<std::uint8_t>::tooManyLines(), "в файле больше 255 строк");
    EXPECT_EQ(TLineCounter<>::tooManyLines(), "в файле больше 18446744073709551615 строк");
}
