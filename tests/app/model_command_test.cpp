// tav-calc model, end to end: the report of a small profile against the model
// called directly, the JSON form, and bad input refused with status 2, a message
// naming the problem and nothing on standard output.

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "calc_runner.h"
#include "climate/complete_model_maps.h"
#include "climate/geo_clim.h"
#include "climate/itu_map_files.h"
#include "propagation/all2001.h"
#include "propagation/complete2001.h"

namespace {

using TNamedValues = std::vector<std::pair<std::string, std::string>>;

// Map names such as "ITU/DN_Median.txt" are appended to this string directly, so the folder it
// names has to end with a slash.
const std::string kGeoData = TAV_SHARED_GEODATA;

// A single map stands for the whole set here: a folder that has this file but lacks others makes
// the tests fail rather than skip.
bool haveItuMaps() { return std::filesystem::exists(kGeoData + "ITU/DN_Median.txt"); }

// The order counts as well as the names, since the report's names are compared with this list as
// whole vectors. A value added to the report, or moved within it, needs the same change here.
const std::vector<std::string> kReportNames = {
    "pathKm", "basicLossDb", "freeSpaceDb", "diffractionDb", "fadeDb", "gasDb", "vapourDb",
    "vapourRainDb", "rainVapourWeight",
    "n", "d", "f", "lambda", "pol", "hg1", "hg2", "hmid", "omega", "hts", "hrs", "hhi", "hlo",
    "epsp", "los", "ilt", "ilr", "dlt", "dlr", "thetat", "thetar", "hst", "hsr", "hte", "hre", "Ao",
    "availAdj", "p", "midLat", "midLon", "pr6", "mt", "betaRain", "h0", "rhoSur", "dN65m", "ae",
    "cp", "ap",
};

// A 6 km path: land with a hill in the middle, sea towards the far end.
const std::vector<double> kDist = {0, 0.75, 1.5, 2.25, 3, 3.75, 4.5, 5.25, 6};
// Heights and zones run parallel to kDist, one entry per point. The two points at height 0 are the
// ones with zone code 1.
const std::vector<double> kHgt = {120, 131.5, 160, 210.25, 180, 95, 0, 0, 12};
const std::vector<std::uint8_t> kZone = {4, 4, 4, 4, 4, 4, 1, 1, 4};

// std::to_string writes six decimals, so 131.5 becomes "131.500000" and reads back as the same
// double. A height or distance needing more decimals would give the command a different profile
// from the one passed to the model directly, and the exact comparisons would fail. The blank after
// the first comma also checks that the reader accepts blanks before a number.
std::string profileCsv(bool header, const char* lineEnd) {
    std::string text = header ? std::string("distance_km,height_m,zone") + lineEnd : "";
    for (std::size_t i = 0; i < kDist.size(); ++i) {
        text += std::to_string(kDist[i]) + ", " + std::to_string(kHgt[i]) + "," +
                std::to_string(kZone[i]) + lineEnd;
    }
    return text;
}

// Tests of this program may run at once in one working folder, so each names
// its files after itself.
std::string ownName(const std::string& name) {
    // In HeaderAndLineEndsOfTheProfileDoNotMatter, "bare.csv" becomes
    // "HeaderAndLineEndsOfTheProfileDoNotMatter_bare.csv". This needs a running test, because
    // current_test_info() is null outside one.
    return std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "_" + name;
}

std::string writeFile(const std::string& name, const std::string& text) {
    const std::string path = ownName(name);
    // Binary mode keeps "\r\n" and "\n" as the caller wrote them on any platform. The stream is a
    // temporary, closed at the end of this statement, so the text is on disk before the path is
    // handed to the command.
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

std::vector<std::string> modelArgs(const std::string& csv, const std::string& geoData) {
    // Valued options are written as a name followed by its value in the next element; withOption
    // and withoutOption depend on that layout. The numbers are repeated in
    // ReportsTheModelAsCalledDirectly, so both places must change together.
    return {"model", "--profile", csv, "--frequency", "6.4", "--hg1", "30", "--hg2", "20", "--pol", "V",
            "--lat", "55.75", "--lon", "-3.5", "--availability", "99.99", "--geodata", geoData};
}

// Splits each line at its first ": ", so "pathKm: 6" gives the pair pathKm and 6. Order and
// repeated names are kept, which lets callers compare whole reports. A line without the separator
// fails the test but the rest is still read.
TNamedValues parseTextReport(const std::string& out) {
    TNamedValues values;
    std::istringstream lines(out);
    std::string line;
    while (std::getline(lines, line)) {
        const auto colon = line.find(": ");
        if (colon == std::string::npos) {
            ADD_FAILURE() << "not a report line: " << line;
            continue;
        }
        values.emplace_back(line.substr(0, colon), line.substr(colon + 2));
    }
    return values;
}

std::vector<std::string> namesOf(const TNamedValues& values) {
    std::vector<std::string> names;
    for (const auto& [name, value] : values) names.push_back(name);
    return names;
}

// An absent name yields a text that is not a number, so numberOf then fails with the name in its
// message instead of passing on a default.
std::string valueOf(const TNamedValues& values, const std::string& name) {
    const auto it = std::find_if(values.begin(), values.end(), [&](const auto& v) { return v.first == name; });
    return it == values.end() ? std::string("(absent)") : it->second;
}

// The whole text must be a number: "6 km" stops from_chars before the end and fails. The failure
// does not stop the test, and the value returned for an unreadable text is 0.
double numberOf(const TNamedValues& values, const std::string& name) {
    const std::string text = valueOf(values, name);
    double number = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), number);
    EXPECT_TRUE(ec == std::errc() && end == text.data() + text.size()) << name << ": " << text;
    return number;
}

// A flat JSON object whose values are strings, numbers, true, false or null; the
// values are returned as written. Fails the test on anything else.
class TFlatJsonReader {
public:
    explicit TFlatJsonReader(const std::string& text) : text_(text) {}

    // Names and values keep their order and repeats, so the result can be compared directly with
    // parseTextReport. A syntax error throws std::runtime_error, which callers catch with
    // ASSERT_NO_THROW, while text after the closing brace is a plain test failure.
    TNamedValues read() {
        TNamedValues values;
        expect('{');
        if (peek() != '}') {
            // After a comma the loop goes round again and needs another name, so a trailing comma
            // as in {"n": 9,} throws.
            do {
                std::string name = stringToken();
                expect(':');
                values.emplace_back(unquoted(name), valueToken());
            } while (accept(','));
        }
        expect('}');
        skipBlanks();
        EXPECT_EQ(pos_, text_.size()) << "text after the object";
        return values;
    }

private:
    void skipBlanks() {
        while (pos_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[pos_]))) ++pos_;
    }
    // Returns '\0' at the end of the text. That matches none of the characters the reader asks
    // for, so a cut-off object ends in an exception and not in a read past the end.
    char peek() {
        skipBlanks();
        return pos_ < text_.size() ? text_[pos_] : '\0';
    }
    bool accept(char c) {
        if (peek() != c) return false;
        ++pos_;
        return true;
    }
    void expect(char c) {
        if (!accept(c)) throw std::runtime_error(std::string("JSON: expected ") + c + " at " + std::to_string(pos_));
    }
    // Drops the first and last character without looking at them, so it must be given a token from
    // stringToken, which has both quotes.
    static std::string unquoted(const std::string& token) { return token.substr(1, token.size() - 2); }
    std::string stringToken() {
        expect('"');
        // The next quote closes the string, so this reader is for strings without escaped quotes.
        const auto close = text_.find('"', pos_);
        if (close == std::string::npos) throw std::runtime_error("JSON: open string");
        // The token keeps its quotes. For "pol" at position 0, pos_ is 1 after the opening quote
        // and close is 4, so five characters are taken from position 0.
        std::string token = text_.substr(pos_ - 1, close - pos_ + 2);
        pos_ = close + 1;
        return token;
    }
    std::string valueToken() {
        if (peek() == '"') return stringToken();
        // If no delimiter follows, the token runs to the end of the text and pos_ becomes npos;
        // peek() then reports the end and the missing brace throws.
        const auto end = text_.find_first_of(",}\n ", pos_);
        std::string token = text_.substr(pos_, end - pos_);
        // JSON's own number form is demanded, so nan, inf, +1, .5 and 007 are refused even though
        // some C++ parsers would take them.
        static const std::regex literal(R"(-?(0|[1-9][0-9]*)(\.[0-9]+)?([eE][-+]?[0-9]+)?|true|false|null)");
        if (!std::regex_match(token, literal)) throw std::runtime_error("JSON: bad value " + token);
        pos_ = end;
        return token;
    }

    // Held by reference: the string must outlive the reader.
    const std::string& text_;
    std::size_t pos_ = 0;
};

class ModelCommandTest : public ::testing::Test {
protected:
    void SetUp() override {
        // GTEST_SKIP returns from this function, so csv_ stays empty when the maps are absent, and
        // the test body is not run.
        if (!haveItuMaps()) GTEST_SKIP() << "ITU maps not found in " << kGeoData;
        csv_ = writeFile("profile.csv", profileCsv(true, "\r\n"));
    }
    // Path of the standard profile, written anew for each test with a header line and CR LF line
    // ends.
    std::string csv_;
};

TEST_F(ModelCommandTest, ReportsTheModelAsCalledDirectly) {
    const TCalcRun run = runTavCalc(modelArgs(csv_, kGeoData));
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    EXPECT_EQ(run.err, "");
    const TNamedValues report = parseTextReport(run.out);
    EXPECT_EQ(namesOf(report), kReportNames);

    TInputData input;
    // Element 0 is a filler, stations being numbered from 1. Both get the point of --lat and
    // --lon, so the midpoint of the path is that very point.
    input.latitude = {0, 55.75, 55.75};
    input.longitude = {0, -3.5, -3.5};
    input.availabilityPercent = 99.99;
    const TClimateData climate = geoClim(input, kGeoData);
    TP2001Workspace work;
    const TP2001Result r = all2001(climate, kDist, kHgt, kZone, 6.4, 30, 20, "V", work);
    // The context is a reference into work, read only after all2001 has filled it, so work has to
    // stay alive and must not be reused before the comparisons below.
    const TP2001Context& c = work.context();

    // Printed with 17 digits, every real reads back as the very same double.
    const std::pair<const char*, double> expected[] = {
        {"pathKm", r.pathKm}, {"basicLossDb", r.basicLossDb}, {"freeSpaceDb", r.freeSpaceDb},
        {"diffractionDb", r.diffractionDb}, {"fadeDb", r.fadeDb}, {"gasDb", r.gasDb},
        {"vapourDb", r.vapourDb}, {"vapourRainDb", r.vapourRainDb},
        {"rainVapourWeight", r.rainVapourWeight}, {"d", c.d}, {"f", c.f}, {"lambda", c.lambda},
        {"hg1", c.hg1}, {"hg2", c.hg2}, {"hmid", c.hmid}, {"omega", c.omega}, {"hts", c.hts},
        {"hrs", c.hrs}, {"hhi", c.hhi}, {"hlo", c.hlo}, {"epsp", c.epsp}, {"dlt", c.dlt},
        {"dlr", c.dlr}, {"thetat", c.thetat}, {"thetar", c.thetar}, {"hst", c.hst}, {"hsr", c.hsr},
        {"hte", c.hte}, {"hre", c.hre}, {"Ao", c.Ao}, {"availAdj", climate.availAdj},
        {"p", climate.p}, {"midLat", climate.midLat}, {"midLon", climate.midLon},
        {"pr6", climate.pr6}, {"mt", climate.mt}, {"betaRain", climate.betaRain},
        {"h0", climate.h0}, {"rhoSur", climate.rhoSur}, {"dN65m", climate.dN65m},
        {"ae", climate.ae}, {"cp", climate.cp}, {"ap", climate.ap},
    };
    for (const auto& [name, value] : expected) EXPECT_EQ(numberOf(report, name), value) << name;
    // Whole numbers, flags and the polarisation are compared as printed text, so "9.0" for n or
    // "1" for los would fail.
    EXPECT_EQ(valueOf(report, "n"), std::to_string(c.n));
    EXPECT_EQ(valueOf(report, "ilt"), std::to_string(c.ilt));
    EXPECT_EQ(valueOf(report, "ilr"), std::to_string(c.ilr));
    EXPECT_EQ(valueOf(report, "los"), c.los ? "true" : "false");
    EXPECT_EQ(valueOf(report, "pol"), "V");

    // Facts of this profile that do not need the model to check.
    EXPECT_EQ(valueOf(report, "n"), "9");
    EXPECT_EQ(numberOf(report, "pathKm"), 6);
    EXPECT_EQ(numberOf(report, "midLon"), -3.5);
    EXPECT_NEAR(numberOf(report, "omega"), 1.5 / 8, 1e-15);  // half a step onto the sea, one over it
}

TEST_F(ModelCommandTest, HeaderAndLineEndsOfTheProfileDoNotMatter) {
    const TCalcRun withHeader = runTavCalc(modelArgs(csv_, kGeoData));
    const auto bare = writeFile("bare.csv", profileCsv(false, "\n"));
    const TCalcRun withoutHeader = runTavCalc(modelArgs(bare, kGeoData));
    ASSERT_EQ(withoutHeader.exitStatus, 0) << withoutHeader.err;
    // The whole output is compared, so a header counted as a point or a CR left in the last field
    // would show up here. The points themselves are the same in both files.
    EXPECT_EQ(withoutHeader.out, withHeader.out);
}

TEST_F(ModelCommandTest, JsonHoldsTheSameNamesAndValues) {
    const TCalcRun text = runTavCalc(modelArgs(csv_, kGeoData));
    auto args = modelArgs(csv_, kGeoData);
    args.push_back("--json");
    const TCalcRun json = runTavCalc(args);
    ASSERT_EQ(json.exitStatus, 0) << json.err;

    TNamedValues fromJson;
    ASSERT_NO_THROW(fromJson = TFlatJsonReader(json.out).read()) << json.out;
    TNamedValues fromText = parseTextReport(text.out);
    // The polarisation is the one text value: bare in the report, quoted in JSON. With quotes
    // added to it, the two lists must agree in names, order and the digits of every number.
    for (auto& [name, value] : fromText) {
        if (name == "pol") value = "\"" + value + "\"";
    }
    EXPECT_EQ(fromJson, fromText);
}

// Regressions: these profiles gave NaN or a loss of 1.36e6 dB with status 0.
TEST_F(ModelCommandTest, InputTheModelRefusesIsBadInputToo) {
    // The third distance is so small that a double holds it only as a multiple of about 4.94e-324:
    // 3.1e-321 becomes 627 such steps, about 3.0978e-321, which is the value the message prints.
    // It is greater than the previous 0, so what refuses it is the minimum spacing of 1 mm and not
    // the check for rising distances.
    const std::pair<std::string, std::string> cases[] = {
        {"0,10,4\n1,1e12,4\n2,10,4\n", "Высота точки 1 профиля трассы 1000000000000 м вне пределов модели"},
        {"0,10,4\n1,1e-310,4\n690000,10,4\n", "Длина трассы 690000 км больше половины окружности Земли"},
        {"0,14,4\n3.1e-321,160,1\n0.4,158,4\n", "строка 2: расстояние 3.09779159942462E-321 км отстоит от предыдущего (0 км) меньше чем на 1 мм"},
    };
    for (const auto& [profile, expected] : cases) {
        const TCalcRun run = runTavCalc(modelArgs(writeFile("refused.csv", profile), kGeoData));
        EXPECT_EQ(run.exitStatus, 2) << profile;
        EXPECT_EQ(run.out, "");
        EXPECT_NE(run.err.find(expected), std::string::npos) << run.err;
    }
}

TEST_F(ModelCommandTest, PathLongerThanTheModelIsMeantForIsCalculatedWithAWarning) {
    // The warning goes to standard error and the report still goes to standard output with status
    // 0, so a script reading the output is not disturbed.
    const TCalcRun run = runTavCalc(modelArgs(writeFile("long.csv", "0,100,4\n750,100,4\n1500,100,4\n"), kGeoData));
    EXPECT_EQ(run.exitStatus, 0) << run.err;
    EXPECT_NE(run.err.find("предупреждение: Трасса длиной 1500.0 км длиннее"), std::string::npos) << run.err;
    EXPECT_NE(run.out.find("basicLossDb: "), std::string::npos);
}

// --- bad input ---------------------------------------------------------------

struct TBadInputCase {
    const char* what;
    // Arguments after the program's name; an empty list runs the command with none.
    std::vector<std::string> args;
    std::string expectedPart;  // the message must contain it
};

// Takes the list by value, so the caller's base arguments stay as they were. The name must be
// present with a value after it, as nothing checks that find succeeded.
std::vector<std::string> withOption(std::vector<std::string> args, const std::string& name,
                                    const std::string& value) {
    const auto it = std::find(args.begin(), args.end(), name);
    *(it + 1) = value;
    return args;
}

// Removes the name together with its value, two elements, so it is for options that take one. The
// name must be in the list.
std::vector<std::string> withoutOption(std::vector<std::string> args, const std::string& name) {
    const auto it = std::find(args.begin(), args.end(), name);
    args.erase(it, it + 2);
    return args;
}

// Appends at the end without looking for repeats, which is how the "option twice" case gets its
// second --hg1.
std::vector<std::string> plus(std::vector<std::string> args, const std::vector<std::string>& more) {
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

// "0,0,4", "1,0,4", ...: a profile of n points one km apart.
std::string manyPoints(int n) {
    std::string text;
    for (int i = 0; i < n; ++i) text += std::to_string(i) + ",0,4\n";
    return text;
}

TEST(ModelCommandBadInput, IsRefusedWithStatus2AndAMessageOnly) {
    // Everything here is refused before a map is read, so an empty GeoData folder
    // is enough, except where the case says otherwise.
    const std::string emptyGeoData = ownName("geodata");
    // The folder has to exist, or the check of --geodata would refuse the run before the problem a
    // case is about.
    std::filesystem::create_directories(emptyGeoData);
    const auto good = writeFile("good.csv", profileCsv(true, "\n"));
    const auto base = modelArgs(good, emptyGeoData);
    // The file is written while the table of cases is being built, before the first run. Each case
    // therefore needs a file name of its own; a repeated name would leave both cases with the
    // later text.
    const auto csvCase = [&](const char* name, const std::string& text) {
        return withOption(base, "--profile", writeFile(name, text));
    };

    const TBadInputCase cases[] = {
        {"no arguments", {}, "не задана команда"},
        {"unknown command", plus({"modle"}, {}), "Неизвестная команда «modle»"},
        {"unknown option", plus(base, {"--height", "3"}), "Неизвестный параметр «--height»"},
        {"option twice", plus(base, {"--hg1", "4"}), "«--hg1» задан дважды"},
        {"value missing at the end", plus(withoutOption(base, "--pol"), {"--pol"}),
         "Для параметра «--pol» не указано значение"},
        {"value missing before an option", plus(withoutOption(base, "--pol"), {"--pol", "--json"}),
         "Для параметра «--pol» не указано значение"},
        {"required option missing", withoutOption(base, "--frequency"), "«--frequency»"},
        {"non-numeric", withOption(base, "--hg1", "abc"), "«--hg1»: «abc» не является числом"},
        {"decimal comma", withOption(base, "--lat", "55,75"), "«--lat»: «55,75» не является числом"},
        {"not finite", withOption(base, "--hg2", "inf"), "«--hg2»: «inf» не является числом"},
        {"frequency zero", withOption(base, "--frequency", "0"), "«--frequency»: значение 0 вне"},
        // Regressions: outside the fields' ranges these gave NaN or a loss of -77 dB.
        {"frequency 1e-300", withOption(base, "--frequency", "1e-300"), "«--frequency»: значение 1e-300 вне"},
        {"frequency 1e-10", withOption(base, "--frequency", "1e-10"), "не меньше 0.03 и не больше 50"},
        {"frequency 60", withOption(base, "--frequency", "60"), "«--frequency»: значение 60 вне"},
        {"antenna 1e12 m", withOption(base, "--hg1", "1e12"), "«--hg1»: значение 1e12 вне"},
        {"frequency negative", withOption(base, "--frequency", "-6"), "«--frequency»: значение -6 вне"},
        {"antenna below ground", withOption(base, "--hg2", "-1"), "«--hg2»: значение -1 вне"},
        {"antenna on the ground", withOption(base, "--hg1", "0"), "«--hg1»: значение 0 вне"},
        {"latitude", withOption(base, "--lat", "91"), "«--lat»: значение 91 вне"},
        {"longitude", withOption(base, "--lon", "180.5"), "«--lon»: значение 180.5 вне"},
        {"availability 100", withOption(base, "--availability", "100"), "«--availability»: значение 100 вне"},
        {"polarisation", withOption(base, "--pol", "v"), "«--pol»: «v»"},
        {"flag with a value", plus(base, {"--json=yes"}), "«--json» не принимает значения"},
        {"stray argument", plus(base, {"extra.csv"}), "Лишний аргумент «extra.csv»"},
        {"GeoData folder missing", withOption(base, "--geodata", "no_such_folder"), "«--geodata»: папка «no_such_folder»"},
        {"profile missing", withOption(base, "--profile", "no_such.csv"), "Профиль «no_such.csv»: не удалось открыть"},
        {"text in a profile line", csvCase("bad1.csv", "0,10,4\n1,x,4\n2,10,4\n"), "строка 2: высота «x»"},
        {"two fields", csvCase("bad2.csv", "d,h,z\n0,10,4\n1,10\n2,10,4\n"), "строка 3: ожидаются три значения"},
        {"zone not whole", csvCase("bad3.csv", "0,10,4\n1,10,1.5\n2,10,4\n"), "строка 2: код зоны «1.5»"},
        {"zone too large", csvCase("bad4.csv", "0,10,4\n1,10,256\n2,10,4\n"), "строка 2: код зоны «256»"},
        {"two points", csvCase("bad5.csv", "0,10,4\n1,10,4\n"), "в профиле 2 точек, а нужно не меньше трёх"},
        {"empty", csvCase("bad6.csv", ""), "в профиле 0 точек"},
        {"zero length", csvCase("bad7.csv", "0,10,4\n0,10,4\n0,10,4\n"), "длина трассы равна нулю"},
        {"first distance not 0", csvCase("bad8.csv", "0.5,10,4\n1,10,4\n2,10,4\n"), "строка 1: расстояние первой точки"},
        {"distances go back", csvCase("bad9.csv", "d,h,z\r\n0,10,4\r\n2,10,4\r\n1.5,10,4\r\n3,1,1\r\n"),
         "строка 4: расстояние 1.5 км не больше предыдущего (2 км)"},
        // Regressions: a huge token was quoted whole, a huge file read whole.
        {"long line", csvCase("bad10.csv", "0,10,4\n1," + std::string(100'000, '9') + ",4\n2,10,4\n"),
         "строка 2: строка длиннее 1024 байт"},
        {"long number", csvCase("bad11.csv", "0,10,4\n1,10,4\n2,10," + std::string(1000, 'x') + "\n"),
         "строка 3: код зоны «xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx…» (1000 байт) не является числом"},
        {"too many points", csvCase("bad12.csv", manyPoints(1'000'001)), "строка 1000001: в профиле больше 1000000 точек"},
        // Named by its full path, whatever folder --geodata gave.
        {"no ITU maps", base,
         "Не найден файл карты МСЭ-R «" + std::filesystem::absolute(emptyGeoData).string() + "/ITU/ESARAIN_PR6_v5.txt»"},
    };
    for (const auto& c : cases) {
        const TCalcRun run = runTavCalc(c.args);
        EXPECT_LT(run.err.size(), 2000u) << c.what;  // the usage at most, never the input whole
        EXPECT_EQ(run.exitStatus, 2) << c.what;
        EXPECT_EQ(run.out, "") << c.what;
        EXPECT_NE(run.err.find(c.expectedPart), std::string::npos) << c.what << ": " << run.err;
    }
}

// --- the complete model ------------------------------------------------------

// The 6 km profile between two points about 6 km apart on the Scottish coast.
const TLatLon kTx{55.75, -3.55}, kRx{55.76, -3.455};

// Like modelArgs but with the two ends in place of one climate point and --time-percent in place
// of --availability. The flag --complete takes no value, so it is removed with withoutFlag and not
// withoutOption. The ends, gains and percentage are repeated in direct().
std::vector<std::string> completeArgs(const std::string& csv, const std::string& geoData) {
    return {"model", "--profile", csv, "--frequency", "6.4", "--hg1", "30", "--hg2", "20", "--pol", "V",
            "--tx", "55.75,-3.55", "--rx", "55.76,-3.455", "--gain1", "12", "--gain2", "-20",
            "--time-percent", "0.01", "--geodata", geoData, "--complete"};
}

// Checked by one file of the complete model's set, apart from haveItuMaps, since a folder may hold
// the older maps alone.
bool haveCompleteModelMaps() { return std::filesystem::exists(kGeoData + "ITU/TropoClim.txt"); }

class CompleteModelCommandTest : public ModelCommandTest {
protected:
    void SetUp() override {
        // A skip in the base class returns only from the base's SetUp, so the check below still
        // runs after it.
        ModelCommandTest::SetUp();
        if (!haveCompleteModelMaps()) GTEST_SKIP() << "the complete model's maps are not in " << kGeoData;
    }

    // The complete model called directly, with the climate at `climatePoint`
    // for both stations, or else at the stations.
    TComplete2001Result direct(const TLatLon* climatePoint) const {
        TInputData input;
        // The choice affects only the climate: the stations passed to complete2001 below remain
        // kTx and kRx in both cases.
        const TLatLon one = climatePoint ? *climatePoint : kTx, two = climatePoint ? *climatePoint : kRx;
        input.latitude = {0, one.latDeg, two.latDeg};
        input.longitude = {0, one.lonDeg, two.lonDeg};
        // The same number as --time-percent in completeArgs, put in the field that holds 99.99
        // when the command is given --availability.
        input.availabilityPercent = 0.01;
        const TClimateData climate = geoClim(input, kGeoData);
        const TClimateMaps maps = readClimateMaps(kGeoData);
        const TCompleteModelMaps complete = readCompleteModelMaps(kGeoData);
        TP2001Workspace work;
        return complete2001(climate, {maps, complete}, kDist, kHgt, kZone, 6.4, 30, 20, "V", {kTx, kRx, 12, -20}, work);
    }
};

// Expects names with the prefix "complete.", as the text report prints them; values read from JSON
// must be given that prefix first. Reals must match exactly, and Ztropo is compared as printed
// text.
void expectCompleteValues(const TNamedValues& report, const TComplete2001Result& r) {
    const std::pair<const char*, double> expected[] = {
        {"complete.Lb", r.Lb},     {"complete.Lbm1", r.Lbm1},   {"complete.Lbm2", r.Lbm2}, {"complete.Lbm3", r.Lbm3},
        {"complete.Lbm4", r.Lbm4}, {"complete.Lba", r.Lba},     {"complete.Aac", r.Aac},   {"complete.Aad", r.Aad},
        {"complete.Aat", r.Aat},   {"complete.Lbs", r.Lbs},     {"complete.Lbe", r.Lbe},   {"complete.Foes1", r.Foes1},
        {"complete.Foes2", r.Foes2}, {"complete.Tpcp", r.Tpcp},
    };
    for (const auto& [name, value] : expected) EXPECT_EQ(numberOf(report, name), value) << name;
    EXPECT_EQ(valueOf(report, "complete.Ztropo"), std::to_string(r.Ztropo));
}

TEST_F(CompleteModelCommandTest, ReportsTheCompleteModelAsCalledDirectly) {
    const TCalcRun run = runTavCalc(completeArgs(csv_, kGeoData));
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    EXPECT_EQ(run.err, "");
    const TNamedValues report = parseTextReport(run.out);
    // Sub-model 1's report as before, then the complete model's.
    const std::vector<std::string> names = namesOf(report);
    // Must stop the test on failure: the next line steps kReportNames.size() places into names,
    // which would run past the end of a shorter report.
    ASSERT_GT(names.size(), kReportNames.size());
    EXPECT_EQ(std::vector<std::string>(names.begin(), names.begin() + static_cast<long>(kReportNames.size())), kReportNames);
    const TComplete2001Result r = direct(nullptr);
    expectCompleteValues(report, r);
    EXPECT_EQ(numberOf(report, "basicLossDb"), r.subModel1.basicLossDb);
    // Sub-model 1's climate at the plain mean of the stations.
    EXPECT_EQ(numberOf(report, "midLat"), (kTx.latDeg + kRx.latDeg) / 2);
    // With the ends used here the mean is latitude 55.755 and longitude -3.5025. It is computed
    // the same way as the expected value must be printed, so equality is exact.
    EXPECT_EQ(numberOf(report, "midLon"), (kTx.lonDeg + kRx.lonDeg) / 2);
    // Sub-model 1 itself is the engine's, bit for bit.
    EXPECT_EQ(numberOf(report, "complete.Lbm1"), numberOf(report, "basicLossDb"));
}

TEST_F(CompleteModelCommandTest, LatLonGivesSubModel1ItsClimatePoint) {
    auto args = completeArgs(csv_, kGeoData);
    // The point lies well away from both stations, so a command that ignored it and used the
    // stations' mean would give different climate inputs from those of direct(&point).
    args.insert(args.end(), {"--lat", "56.5", "--lon", "-4"});
    const TCalcRun run = runTavCalc(args);
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    const TLatLon point{56.5, -4};
    expectCompleteValues(parseTextReport(run.out), direct(&point));
}

TEST_F(CompleteModelCommandTest, JsonNestsTheCompleteObject) {
    auto args = completeArgs(csv_, kGeoData);
    args.push_back("--json");
    const TCalcRun run = runTavCalc(args);
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    const auto open = run.out.find("\"complete\": {");
    ASSERT_NE(open, std::string::npos) << run.out;
    // The nested object reads as a flat object of its own.
    const std::string object = run.out.substr(open + 12, run.out.rfind('}') - open - 12);
    TNamedValues complete;
    ASSERT_NO_THROW(complete = TFlatJsonReader(object).read()) << object;
    // Inside the nested object the names are bare, so Lb becomes complete.Lb to suit
    // expectCompleteValues.
    for (auto& [name, value] : complete) name = "complete." + name;
    expectCompleteValues(complete, direct(nullptr));
    for (const char* name : {"Lb", "Lbm1", "Lbm2", "Lbm3", "Lbm4", "Lba", "Lbs", "Lbe", "Aac", "Aad", "Aat", "Foes1",
                             "Foes2", "Ztropo"})
        EXPECT_NE(valueOf(complete, std::string("complete.") + name), "(absent)") << name;
}

TEST_F(CompleteModelCommandTest, EndsFarFromTheProfileAreWarnedAbout) {
    // Moves the receiver to 0.2 degrees of latitude north of the transmitter, about 22 km, while
    // the profile is 6 km long. The mismatch is reported but does not stop the calculation.
    auto args = withOption(completeArgs(csv_, kGeoData), "--rx", "55.95,-3.455");
    const TCalcRun run = runTavCalc(args);
    EXPECT_EQ(run.exitStatus, 0) << run.err;
    EXPECT_NE(run.err.find("предупреждение: расстояние между «--tx» и «--rx» по дуге большого круга"), std::string::npos)
        << run.err;
}

// Removes a single element, for a flag without a value. The flag must be in the list, since
// erasing at end() is undefined.
std::vector<std::string> withoutFlag(std::vector<std::string> args, const std::string& name) {
    args.erase(std::find(args.begin(), args.end(), name));
    return args;
}

// A GeoData folder of an earlier version: the nine maps, not the complete model's five.
std::string nineMapFolder() {
    const std::string folder = ownName("nine");
    std::filesystem::create_directories(folder + "/ITU");
    for (const TItuMapFile& map : kItuMapFiles) {
        std::error_code ec;
        // Errors are ignored, so links left by an earlier run in the same folder do no harm. A
        // symbolic link with a relative target is resolved from the link's own folder, so kGeoData
        // has to be an absolute path for these links to work.
        std::filesystem::create_symlink(kGeoData + map.name, folder + "/" + map.name, ec);
    }
    return folder;
}

TEST_F(CompleteModelCommandTest, BadInputIsRefusedWithStatus2) {
    const auto base = completeArgs(csv_, kGeoData);
    const std::string nine = nineMapFolder();
    // The cases start from a command line that the complete model accepts, and so do those that
    // drop an option. Removing --complete leaves the gains behind, and it is --gain1 that the
    // message then names. The percentage 0.0001 is above zero but under the lower limit of 0.001.
    const TBadInputCase cases[] = {
        {"time percent 0", withOption(base, "--time-percent", "0"), "«--time-percent»: значение 0 вне"},
        {"time percent 100", withOption(base, "--time-percent", "100"), "«--time-percent»: значение 100 вне"},
        {"time percent 1e-4", withOption(base, "--time-percent", "0.0001"), "не меньше 0.001 и не больше 99.999"},
        {"time percent and availability", plus(base, {"--availability", "99.99"}),
         "«--availability» и «--time-percent» задают один и тот же процент"},
        {"no receiver", withoutOption(base, "--rx"), "не задан параметр «--rx»"},
        {"gain without --complete", withoutFlag(base, "--complete"), "«--gain1» нужен только полной модели"},
        {"gain missing", withoutOption(base, "--gain2"), "«--gain2»"},
        {"gain 150", withOption(base, "--gain1", "150"), "«--gain1»: значение 150 вне"},
        {"one number", withOption(base, "--tx", "55.75"), "«--tx»: «55.75» — ожидаются широта и долгота"},
        {"text", withOption(base, "--tx", "55.75,east"), "«--tx»: «55.75,east»"},
        {"latitude 91", withOption(base, "--rx", "91,-3.5"), "«--rx»: точка 91,-3.5 вне допустимого диапазона"},
        {"maps of an earlier version", withOption(base, "--geodata", nine),
         "нет карты МСЭ-R «ITU/TropoClim.txt»"},
    };
    for (const auto& c : cases) {
        const TCalcRun run = runTavCalc(c.args);
        EXPECT_EQ(run.exitStatus, 2) << c.what << ": " << run.err;
        EXPECT_EQ(run.out, "") << c.what;
        EXPECT_NE(run.err.find(c.expectedPart), std::string::npos) << c.what << ": " << run.err;
    }
    // The refusal must also give the command that fetches the maps, with the folder written just
    // as --geodata gave it.
    const TCalcRun old = runTavCalc(withOption(base, "--geodata", nine));
    EXPECT_NE(old.err.find("tav-geodata itu --out " + nine + " --replace"), std::string::npos) << old.err;
}

TEST(ModelCommandHelp, ListsTheModelForm) {
    // Help that was asked for goes to standard output with status 0, unlike the refusals above,
    // which leave standard output empty.
    const TCalcRun run = runTavCalc({"--help"});
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_NE(run.out.find("tav-calc model --profile"), std::string::npos) << run.out;
    EXPECT_EQ(run.err, "");
}

}  // namespace
