#pragma once
// A calendar date as the file names and the report print it (plain numbers, no
// leading zeros).

#include <string>

struct TCalendarDate {
    int year = 0;
    int month = 0;  // 1..12
    int day = 0;    // 1..31
};

// Today's date in the local time zone. Thread-safe.
TCalendarDate todayLocalDate();

// "2025-3-14": the form of the proposed file names.
std::string dashedDate(const TCalendarDate& date);

// "14.3.2025": the form of the report heading.
std::string dottedDate(const TCalendarDate& date);
