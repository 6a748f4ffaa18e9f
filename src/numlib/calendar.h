// numlib/calendar.h — the weekday of a date (Sakamoto's method) and the day and month names.
#pragma once
#include <cstdint>
#include <string_view>

// 0 = Sunday … 6 = Saturday, in unsigned 64-bit arithmetic. A month outside 1 … 12 reads no
// table entry and gives 0.
std::uint8_t day_of_week(std::uint8_t day, std::uint8_t month, std::uint64_t year);
std::string_view day_name(std::uint8_t index);    // "" outside 0 … 6
std::string_view month_name(std::uint8_t month);  // "" outside 1 … 12
