// numlib/calendar_tables.cpp — day names (0 = Sunday), month names (January first) and the
// month offsets of Sakamoto's method, with the routines that read them.
#include "numlib/calendar.h"

namespace {

// Turns a date into a weekday number, and weekday and month numbers into English names, by
// indexing constant tables. Each index is checked first: valid_month guards both month lookups,
// and day_name tests its own range.
constexpr std::string_view day_names[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                          "Thursday", "Friday", "Saturday"};
constexpr std::string_view month_names[] = {"January", "February", "March",     "April",
                                            "May",     "June",     "July",      "August",
                                            "September", "October", "November", "December"};
constexpr std::uint64_t month_offsets[] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
static_assert(std::size(day_names) == 7 && std::size(month_names) == 12 &&
              std::size(month_offsets) == 12);

bool valid_month(std::uint8_t month) { return month >= 1 && month <= 12; }

}  // namespace

std::uint8_t day_of_week(std::uint8_t day, std::uint8_t month, std::uint64_t year) {
    if (!valid_month(month)) return 0;
    // January and February count with the previous year, which puts the leap day at the end of the
    // counted year. For 1 January 2000, y is 1999 and 1999 + 499 − 19 + 4 + 0 + 1 = 2484 leaves 6,
    // Saturday.
    const std::uint64_t y = month <= 2 ? year - 1 : year;
    return static_cast<std::uint8_t>((y + y / 4 - y / 100 + y / 400 + month_offsets[month - 1] + day) % 7);
}

std::string_view day_name(std::uint8_t index) { return index < 7 ? day_names[index] : std::string_view(); }

std::string_view month_name(std::uint8_t month) {
    return valid_month(month) ? month_names[month - 1] : std::string_view();
}
