#include "app/calc/profile_csv.h"

#include <cmath>
#include <fstream>
#include <optional>
#include <string_view>

#include "core/field_value.h"
#include "core/tav_error.h"

namespace {

struct TCsvPoint {
    int line;
    std::string distText;
    double distKm, heightM;
    std::uint8_t zone;
};

std::string_view trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

std::vector<std::string_view> splitFields(std::string_view line) {
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    for (auto comma = line.find(','); comma != std::string_view::npos; comma = line.find(',', start)) {
        fields.push_back(trimmed(line.substr(start, comma - start)));
        start = comma + 1;
    }
    fields.push_back(trimmed(line.substr(start)));
    return fields;
}

class TProfileReader {
public:
    explicit TProfileReader(const std::string& path) : path_(path) {}

    TProfileCsv read() {
        readPoints();
        checkPath();
        TProfileCsv profile;
        for (const TCsvPoint& point : points_) {
            profile.dist.push_back(point.distKm);
            profile.hgt.push_back(point.heightM);
            profile.zone.push_back(point.zone);
        }
        return profile;
    }

private:
    [[noreturn]] void fail(const std::string& what) const {
        throw TavError("Профиль «" + path_ + "»: " + what + ".");
    }
    [[noreturn]] void failAtLine(int line, const std::string& what) const {
        fail("строка " + std::to_string(line) + ": " + what);
    }

    void readPoints() {
        std::ifstream file(path_, std::ios::binary);
        if (!file) fail("не удалось открыть файл");
        std::string text;
        int line = 0;
        while (std::getline(file, text)) {
            ++line;
            const auto fields = splitFields(text);
            if (fields.size() == 1 && fields[0].empty()) continue;
            const bool header = points_.empty() && !sawHeader_ && !parseDecimalNumber(fields[0]);
            if (header) {
                sawHeader_ = true;
                continue;
            }
            points_.push_back(parsePoint(line, fields));
        }
        if (file.bad()) fail("ошибка чтения файла");
    }

    double numberField(int line, std::string_view field, const char* meaning) const {
        const auto value = parseDecimalNumber(field);
        if (!value) failAtLine(line, std::string(meaning) + " «" + std::string(field) + "» не является числом");
        return *value;
    }

    TCsvPoint parsePoint(int line, const std::vector<std::string_view>& fields) const {
        if (fields.size() != 3) {
            failAtLine(line, "ожидаются три значения через запятую (расстояние, км; высота, м; код зоны), а их " +
                                 std::to_string(fields.size()));
        }
        const double distKm = numberField(line, fields[0], "расстояние");
        const double heightM = numberField(line, fields[1], "высота");
        const double zone = numberField(line, fields[2], "код зоны");
        if (zone != std::floor(zone) || zone < 0 || zone > 255) {
            failAtLine(line, "код зоны «" + std::string(fields[2]) + "» должен быть целым числом от 0 до 255");
        }
        return {line, std::string(fields[0]), distKm, heightM, static_cast<std::uint8_t>(zone)};
    }

    // The model measures from the first point and needs a path with at least one
    // point between the two ends.
    void checkPath() const {
        if (points_.size() < 3) {
            fail("в профиле " + std::to_string(points_.size()) + " точек, а нужно не меньше трёх");
        }
        if (points_.back().distKm == points_.front().distKm) fail("длина трассы равна нулю");
        if (points_.front().distKm != 0) {
            failAtLine(points_.front().line,
                       "расстояние первой точки должно быть 0 км, а не " + points_.front().distText);
        }
        for (std::size_t i = 1; i < points_.size(); ++i) {
            if (points_[i].distKm <= points_[i - 1].distKm) {
                failAtLine(points_[i].line, "расстояние " + points_[i].distText +
                                                " км не больше предыдущего (" + points_[i - 1].distText +
                                                " км); расстояния должны возрастать");
            }
        }
    }

    const std::string& path_;
    bool sawHeader_ = false;
    std::vector<TCsvPoint> points_;
};

}  // namespace

TProfileCsv readProfileCsv(const std::string& path) { return TProfileReader(path).read(); }
