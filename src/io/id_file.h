#pragma once
// The input-data files (.dat) as the menu actions "Сохранить файл ИД" and
// "Открыть файл ИД" use them, without the dialogs: the caller asks for the file,
// shows the messages and refreshes the window.

#include "core/calendar_date.h"
#include "base/input_data.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

// The message the caller shows when a file cannot be opened for reading.
inline constexpr std::string_view kDamagedFileMessage = "Файл поврежден";

// The name proposed by the save dialog: stationName[1] + "-" + stationName[2] + "_"
// + year-month-day (no leading zeros) + ".dat", e.g. "A-B_2025-3-14.dat".
std::string defaultIDFileName(const TInputData& input, const TCalendarDate& today);

// Reads a record file (.dat or tav.cfg) over `current`, with the antenna
// settings beside it (antenna_file.h; none when there are none). nullopt when the file
// cannot be opened (missing, not a regular file, unreadable). Throws TavError
// naming the file and the line when the record is malformed (see readIDRecord).
std::optional<TInputData> readIDFile(const std::filesystem::path& file, const TInputData& current);

// What "Открыть файл ИД" leaves for the window to show.
struct TIDFileOpening {
    TInputData input;          // the input data after the action
    bool cannotOpen = false;   // show kDamagedFileMessage before refreshing
};

// "Открыть файл ИД" for the file chosen in the dialog (nullopt: the dialog was
// cancelled). The obstacle table is cleared in every case that returns, also on
// cancel and when the file cannot be opened, where nothing else changes. A malformed
// file throws TavError and the caller keeps `current` whole (obstacles included)
// and does not refresh the window.
TIDFileOpening openIDFile(const std::optional<std::filesystem::path>& chosen,
                          const TInputData& current);

// "Сохранить файл ИД": writes the record to `file`, creating its folder with any
// missing parents, and the antenna settings beside it. The old file, if any, stays whole when saving fails. Throws
// TavError naming the file.
void saveIDFile(const std::filesystem::path& file, const TInputData& input);
