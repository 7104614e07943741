/*
 * Opens and saves an input-data file as a pair: the record itself and the antenna settings beside
 * it. Opening works on a copy of the current data, so a thrown error leaves the caller's data as
 * it was.
 */
#include "io/id_file.h"

#include "io/antenna_file.h"
#include "io/id_record.h"
#include "io/text_file.h"

#include <sstream>

std::string defaultIDFileName(const TInputData& input, const TCalendarDate& today)
{
    return input.stationName[1] + "-" + input.stationName[2] + "_" + dashedDate(today) + ".dat";
}

std::optional<TInputData> readIDFile(const std::filesystem::path& file, const TInputData& current)
{
    std::optional<std::ifstream> stream = openForReading(file);
    if (!stream)
        return std::nullopt;
    TInputData input = readIDRecord(*stream, file.string(), current);
    // Replaces the antennas taken over from `current` even when there is no settings file, so
    // those of an earlier link do not carry over.
    input.antennas = readAntennaFile(file);
    return input;
}

TIDFileOpening openIDFile(const std::optional<std::filesystem::path>& chosen,
                          const TInputData& current)
{
    TInputData withoutObstacles = current;
    withoutObstacles.obstacles.fill(TObstacle{});
    if (!chosen)
        return {withoutObstacles, false};
    std::optional<TInputData> read = readIDFile(*chosen, withoutObstacles);
    if (!read)
        return {withoutObstacles, true};
    return {*read, false};
}

void saveIDFile(const std::filesystem::path& file, const TInputData& input)
{
    // The record is formatted in memory first, so the file is replaced with a complete text.
    std::ostringstream text;
    writeIDRecord(text, input);
    replaceFileContent(file, text.str(), TMissingFolders::create);
    saveAntennaFile(file, input.antennas);
}
