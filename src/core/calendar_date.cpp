/*
 * Reads the system clock as a local date and joins the parts of a date into text.
 */
#include "core/calendar_date.h"

#include <ctime>

TCalendarDate todayLocalDate()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm_year counts from 1900 and tm_mon from 0: 125 and 2 become 2025 and 3.
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

std::string dashedDate(const TCalendarDate& date)
{
    return std::to_string(date.year) + "-" + std::to_string(date.month) + "-" +
           std::to_string(date.day);
}

std::string dottedDate(const TCalendarDate& date)
{
    return std::to_string(date.day) + "." + std::to_string(date.month) + "." +
           std::to_string(date.year);
}
