/*
 * Turns a CSV profile into three parallel vectors in two phases: readPoints checks each line by
 * itself as it arrives, and checkPath then judges the distances as a whole. The refusals go
 * through fail, which names the file, and the line of each point is kept so that the late checks
 * can name it too.
 */
#include "app/calc/profile_csv.h"

#include <cmath>
#include <fstream>
#include <optional>
#include <string_view>

#include "core/field_value.h"
#include "core/input_text.h"
#include "core/line_counter.h"
#include "core/number_format.h"
#include "base/tav_error.h"
#include "io/text_file.h"
#include "propagation/all2001.h"

namespace {

// Carriage returns are cut along with blanks and tabs, so a CR left at the end of a line does not
// spoil the zone code.
std::string_view trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

// The fields are views into the line, so its buffer must stay unchanged while they are used. Empty
// fields are kept: "0,120," gives three, and an empty line gives one empty field, by which addLine
// knows it.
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

// The file is read line by line and only the numbers are kept (25 bytes a
// point), so its size bounds neither memory nor time beyond these limits.
class TProfileReader {
public:
    explicit TProfileReader(const std::string& path) : path_(path) {}

    // checkPath has to run before the profile is moved out; after that the reader is spent, so it
    // serves one call.
    TProfileCsv read() {
        readPoints();
        checkPath();
        return std::move(profile_);
    }

private:
    [[noreturn]] void fail(const std::string& what) const {
        throw TavError("Профиль «" + path_ + "»: " + what + ".");
    }
    [[noreturn]] void failAtLine(std::uint64_t line, const std::string& what) const {
        fail("строка " + std::to_string(line) + ": " + what);
    }

    void readPoints() {
        std::ifstream file(path_, std::ios::binary);
        if (!file) fail("не удалось открыть файл");
        TLineCounter<> counter;
        std::string text;
        for (;;) {
            const TLineRead read = readBoundedLine(file, text, kMaxProfileLineBytes);
            if (read == TLineRead::end) break;
            // Blank and header lines are counted as well, so the numbers in messages match the
            // file.
            if (!counter.advance()) fail(counter.tooManyLines());
            if (read == TLineRead::tooLong)
                failAtLine(counter.line(), "строка длиннее " + std::to_string(kMaxProfileLineBytes) + " байт");
            addLine(counter.line(), splitFields(text));
        }
        // Tested before checkPath runs, so a failed read is reported as such and not as a short
        // profile.
        if (file.bad()) fail("ошибка чтения файла");
    }

    void addLine(std::uint64_t line, const std::vector<std::string_view>& fields) {
        if (fields.size() == 1 && fields[0].empty()) return;
        // One header is allowed, and only before the first point; a second line of words goes on
        // to addPoint and is refused there. Just the first field decides, so "0,height,zone" is
        // taken as a point and fails on its height.
        const bool header = lines_.empty() && !sawHeader_ && !parseDecimalNumber(fields[0]);
        if (header) {
            sawHeader_ = true;
            return;
        }
        // Tested before the point is added, so exactly kMaxProfilePoints points are still
        // accepted.
        if (lines_.size() == kMaxProfilePoints)
            failAtLine(line, "в профиле больше " + std::to_string(kMaxProfilePoints) + " точек");
        addPoint(line, fields);
    }

    double numberField(std::uint64_t line, std::string_view field, const char* meaning) const {
        const auto value = parseDecimalNumber(field);
        if (!value) failAtLine(line, std::string(meaning) + " " + quotedExcerpt(field) + " не является числом");
        return *value;
    }

    void addPoint(std::uint64_t line, const std::vector<std::string_view>& fields) {
        if (fields.size() != 3) {
            failAtLine(line, "ожидаются три значения через запятую (расстояние, км; высота, м; код зоны), а их " +
                                 std::to_string(fields.size()));
        }
        const double distKm = numberField(line, fields[0], "расстояние");
        const double heightM = numberField(line, fields[1], "высота");
        const double zone = numberField(line, fields[2], "код зоны");
        // The range is tested on the double, before the cast: 256 would not fit the byte, and 1.5
        // would silently lose its fraction.
        if (zone != std::floor(zone) || zone < 0 || zone > 255) {
            failAtLine(line, "код зоны " + quotedExcerpt(fields[2]) + " должен быть целым числом от 0 до 255");
        }
        // The four vectors grow together, and only after the whole line has passed, so index i
        // means the same point in each.
        lines_.push_back(line);
        profile_.dist.push_back(distKm);
        profile_.hgt.push_back(heightM);
        profile_.zone.push_back(static_cast<std::uint8_t>(zone));
    }

    // The model measures from the first point and needs a path with at least one
    // point between the two ends.
    void checkPath() const {
        const std::vector<double>& dist = profile_.dist;
        if (dist.size() < 3) {
            fail("в профиле " + std::to_string(dist.size()) + " точек, а нужно не меньше трёх");
        }
        if (dist.back() == dist.front()) fail("длина трассы равна нулю");
        if (dist.front() != 0) {
            failAtLine(lines_.front(), "расстояние первой точки должно быть 0 км, а не " + formatGeneral(dist.front()));
        }
        // Equal distances fail too: 0, 0.5, 0.5 stops at i = 2 with the line of the third point.
        for (std::size_t i = 1; i < dist.size(); ++i) {
            if (dist[i] <= dist[i - 1]) {
                failAtLine(lines_[i], "расстояние " + formatGeneral(dist[i]) + " км не больше предыдущего (" +
                                          formatGeneral(dist[i - 1]) + " км); расстояния должны возрастать");
            }
            if (dist[i] - dist[i - 1] < minProfileStepKm) {
                failAtLine(lines_[i], "расстояние " + formatGeneral(dist[i]) + " км отстоит от предыдущего (" +
                                          formatGeneral(dist[i - 1]) + " км) меньше чем на 1 мм");
            }
        }
    }

    // A reference, so the string must outlive the reader; readProfileCsv uses both within one
    // call.
    const std::string& path_;
    bool sawHeader_ = false;
    TProfileCsv profile_;
    std::vector<std::uint64_t> lines_;  // the line of each point, for messages
};

}  // namespace

TProfileCsv readProfileCsv(const std::string& path) { return TProfileReader(path).read(); }
