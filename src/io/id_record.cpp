#include "io/id_record.h"

#include "core/field_value.h"
#include "core/input_text.h"
#include "core/line_counter.h"
#include "core/number_format.h"
#include "base/tav_error.h"
#include "io/text_file.h"

#include <charconv>
#include <cstdint>
#include <limits>
#include <string>

namespace {

// The layout, line by line: calls visitor.text, visitor.integer or visitor.real on
// the field of each line in file order. Record is TInputData or const TInputData.
template <class Record, class Visitor>
void forEachIDLine(Record& d, Visitor& v)
{
    v.text(d.mapProvider);
    v.integer(d.mapZoom);
    v.real(d.latitude[1]);
    v.real(d.longitude[1]);
    v.real(d.latitude[2]);
    v.real(d.longitude[2]);
    for (auto* perStation : {&d.frequencyGHz, &d.txPowerDbm, &d.antennaHeightM,
                             &d.antennaGainDbi, &d.sensitivityDbm}) {
        v.real((*perStation)[1]);
        v.real((*perStation)[2]);
    }
    v.integer(d.season);
    v.real(d.availabilityPercent);
    v.text(d.polarisation);
    // The obstacle table is stored column by column.
    for (auto& row : d.obstacles) v.real(row.startKm);
    for (auto& row : d.obstacles) v.real(row.heightM);
    for (auto& row : d.obstacles) v.real(row.endKm);
    for (auto& row : d.obstacles) v.real(row.kind);
    v.real(d.spectrumWidthMHz);
    v.real(d.signalBase);
    v.real(d.latitude[0]);
    v.real(d.longitude[0]);
    v.real(d.txPowerDbm[0]);
    v.real(d.antennaHeightM[0]);
    v.real(d.antennaGainDbi[0]);
    v.real(d.reservedValue);
    v.text(d.stationName[1]);
    v.text(d.stationName[2]);
}

class TRecordWriter {
public:
    explicit TRecordWriter(std::ostream& out) : out_(out) {}
    void text(const std::string& value) { out_ << value << '\n'; }
    template <class Integer>
    void integer(Integer value) { out_ << std::to_string(value) << '\n'; }
    void real(double value) { out_ << formatFileReal(value) << '\n'; }

private:
    std::ostream& out_;
};

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// Every line of the layout holds one number or one name; a longer line is
// refused rather than read into memory.
constexpr std::size_t kMaxRecordLineBytes = 4096;

class TRecordReader {
public:
    TRecordReader(std::istream& in, std::string_view fileName) : in_(in), fileName_(fileName) {}

    // Control characters are dropped: a name that ended in a carriage return
    // would otherwise be saved with it and read back without it.
    void text(std::string& value)
    {
        if (nextLine()) {
            if (!isValidUtf8(line_))
                fail(quotedExcerpt(line_) + " — текст не в кодировке UTF-8 (возможно, Windows-1251); "
                     "сохраните файл в UTF-8");
            value = withoutControlCharacters(line_);
        } else {
            value.clear();
            advanceLine();  // the missing line still holds its place in the layout
        }
    }

    template <class Integer>
    void integer(Integer& value)
    {
        const std::string_view token = nextToken();
        const bool explicitPlus = token.size() > 1 && token[0] == '+' && token[1] != '-';
        long long parsed = 0;
        const auto [end, ec] = std::from_chars(token.data() + (explicitPlus ? 1 : 0),
                                               token.data() + token.size(), parsed);
        if (ec != std::errc() || end != token.data() + token.size())
            fail(quotedExcerpt(token) + " не является целым числом");
        if (parsed < std::numeric_limits<Integer>::min() ||
            parsed > std::numeric_limits<Integer>::max())
            fail("число " + std::string(token) + " вне допустимого диапазона (от " +
                 std::to_string(std::numeric_limits<Integer>::min()) + " до " +
                 std::to_string(std::numeric_limits<Integer>::max()) + ")");
        value = static_cast<Integer>(parsed);
    }

    void real(double& value)
    {
        const std::string_view token = nextToken();
        const std::optional<double> parsed = parseDecimalNumber(token);
        if (!parsed)
            fail(quotedExcerpt(token) + " не является числом");
        value = *parsed;
    }

private:
    // Reads the next physical line without its line end; false at the end of the file.
    bool nextLine()
    {
        const TLineRead read = readBoundedLine(in_, line_, kMaxRecordLineBytes);
        if (read == TLineRead::end) {
            if (in_.bad()) {
                advanceLine();
                fail("ошибка чтения");
            }
            return false;
        }
        advanceLine();
        if (read == TLineRead::tooLong)
            fail("строка длиннее " + std::to_string(kMaxRecordLineBytes) + " байт");
        if (!line_.empty() && line_.back() == '\r')
            line_.pop_back();
        return true;
    }

    void advanceLine()
    {
        if (!lines_.advance())
            fail(lines_.tooManyLines());
    }

    // The first blank-delimited token of the next line that holds one.
    std::string_view nextToken()
    {
        while (true) {
            if (!nextLine()) {
                advanceLine();
                fail("файл закончился, а ожидалось число");
            }
            const std::string_view line(line_);
            std::size_t begin = 0;
            while (begin < line.size() && isBlank(line[begin]))
                ++begin;
            if (begin == line.size())
                continue;
            std::size_t end = begin;
            while (end < line.size() && !isBlank(line[end]))
                ++end;
            return line.substr(begin, end - begin);
        }
    }

    [[noreturn]] void fail(const std::string& what) const
    {
        throw TavError("Файл «" + std::string(fileName_) + "», строка " + lines_.text() + ": " + what + ".");
    }

    std::istream& in_;
    std::string_view fileName_;
    std::string line_;
    TLineCounter<> lines_;
};

} // namespace

void writeIDRecord(std::ostream& out, const TInputData& input)
{
    TRecordWriter writer(out);
    forEachIDLine(input, writer);
}

TInputData readIDRecord(std::istream& in, std::string_view fileName, const TInputData& current)
{
    TInputData result = current;
    TRecordReader reader(in, fileName);
    forEachIDLine(result, reader);
    return result;
}
