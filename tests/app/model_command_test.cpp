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
#include "climate/geo_clim.h"
#include "propagation/all2001.h"

namespace {

using TNamedValues = std::vector<std::pair<std::string, std::string>>;

const std::string kGeoData = TAV_SHARED_GEODATA;

bool haveItuMaps() { return std::filesystem::exists(kGeoData + "ITU/DN_Median.txt"); }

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
const std::vector<double> kHgt = {120, 131.5, 160, 210.25, 180, 95, 0, 0, 12};
const std::vector<std::uint8_t> kZone = {4, 4, 4, 4, 4, 4, 1, 1, 4};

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
    return std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "_" + name;
}

std::string writeFile(const std::string& name, const std::string& text) {
    const std::string path = ownName(name);
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

std::vector<std::string> modelArgs(const std::string& csv, const std::string& geoData) {
    return {"model", "--profile", csv, "--frequency", "6.4", "--hg1", "30", "--hg2", "20", "--pol", "V",
            "--lat", "55.75", "--lon", "-3.5", "--availability", "99.99", "--geodata", geoData};
}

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

std::string valueOf(const TNamedValues& values, const std::string& name) {
    const auto it = std::find_if(values.begin(), values.end(), [&](const auto& v) { return v.first == name; });
    return it == values.end() ? std::string("(absent)") : it->second;
}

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

    TNamedValues read() {
        TNamedValues values;
        expect('{');
        if (peek() != '}') {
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
    static std::string unquoted(const std::string& token) { return token.substr(1, token.size() - 2); }
    std::string stringToken() {
        expect('"');
        const auto close = text_.find('"', pos_);
        if (close == std::string::npos) throw std::runtime_error("JSON: open string");
        std::string token = text_.substr(pos_ - 1, close - pos_ + 2);
        pos_ = close + 1;
        return token;
    }
    std::string valueToken() {
        if (peek() == '"') return stringToken();
        const auto end = text_.find_first_of(",}\n ", pos_);
        std::string token = text_.substr(pos_, end - pos_);
        static const std::regex literal(R"(-?(0|[1-9][0-9]*)(\.[0-9]+)?([eE][-+]?[0-9]+)?|true|false|null)");
        if (!std::regex_match(token, literal)) throw std::runtime_error("JSON: bad value " + token);
        pos_ = end;
        return token;
    }

    const std::string& text_;
    std::size_t pos_ = 0;
};

class ModelCommandTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!haveItuMaps()) GTEST_SKIP() << "ITU maps not found in " << kGeoData;
        csv_ = writeFile("profile.csv", profileCsv(true, "\r\n"));
    }
    std::string csv_;
};

TEST_F(ModelCommandTest, ReportsTheModelAsCalledDirectly) {
    const TCalcRun run = runTavCalc(modelArgs(csv_, kGeoData));
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    EXPECT_EQ(run.err, "");
    const TNamedValues report = parseTextReport(run.out);
    EXPECT_EQ(namesOf(report), kReportNames);

    TInputData input;
    input.latitude = {0, 55.75, 55.75};
    input.longitude = {0, -3.5, -3.5};
    input.availabilityPercent = 99.99;
    const TClimateData climate = geoClim(input, kGeoData);
    TP2001Workspace work;
    const TP2001Result r = all2001(climate, kDist, kHgt, kZone, 6.4, 30, 20, "V", work);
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
    for (auto& [name, value] : fromText) {
        if (name == "pol") value = "\"" + value + "\"";
    }
    EXPECT_EQ(fromJson, fromText);
}

// Regressions: these profiles gave NaN or a loss of 1.36e6 dB with status 0.
TEST_F(ModelCommandTest, InputTheModelRefusesIsBadInputToo) {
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
    const TCalcRun run = runTavCalc(modelArgs(writeFile("long.csv", "0,100,4\n750,100,4\n1500,100,4\n"), kGeoData));
    EXPECT_EQ(run.exitStatus, 0) << run.err;
    EXPECT_NE(run.err.find("предупреждение: Трасса длиной 1500.0 км длиннее"), std::string::npos) << run.err;
    EXPECT_NE(run.out.find("basicLossDb: "), std::string::npos);
}

// --- bad input ---------------------------------------------------------------

struct TBadInputCase {
    const char* what;
    std::vector<std::string> args;
    std::string expectedPart;  // the message must contain it
};

std::vector<std::string> withOption(std::vector<std::string> args, const std::string& name,
                                    const std::string& value) {
    const auto it = std::find(args.begin(), args.end(), name);
    *(it + 1) = value;
    return args;
}

std::vector<std::string> withoutOption(std::vector<std::string> args, const std::string& name) {
    const auto it = std::find(args.begin(), args.end(), name);
    args.erase(it, it + 2);
    return args;
}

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
    std::filesystem::create_directories(emptyGeoData);
    const auto good = writeFile("good.csv", profileCsv(true, "\n"));
    const auto base = modelArgs(good, emptyGeoData);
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

TEST(ModelCommandHelp, ListsTheModelForm) {
    const TCalcRun run = runTavCalc({"--help"});
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_NE(run.out.find("tav-calc model --profile"), std::string::npos) << run.out;
    EXPECT_EQ(run.err, "");
}

}  // namespace
