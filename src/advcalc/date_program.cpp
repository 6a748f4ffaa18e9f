// advcalc/date_program.cpp — "Formatted Date by Numeric One": a numeric date written out with
// its weekday and month name. Days are not compared with the length of the month.
#include <array>
#include <cstdint>
#include <string>

#include "advcalc/advcalc_input.h"
#include "advcalc/advcalc_programs.h"
#include "expr/number_read.h"
#include "input/expression_prompt.h"
#include "numlib/calendar.h"
#include "shell/output.h"

namespace {

// 2^64 is exactly representable as a double, while 2^64 − 1 is not and would round up to this
// value. That is why whole_year adds a strict comparison to the range check.
constexpr double two64 = 18446744073709551616.0;

struct NumericDate {
    std::uint8_t day = 0;
    std::uint8_t month = 0;
    std::uint64_t year = 0;
};

// Every year below 2^64 converts exactly; 2^64 and above do not fit the year.
bool whole_year(double value, double low) { return whole_in_range(value, low, two64) && value < two64; }

// Both callers check the ranges first. Converting a double that does not fit the target integer
// type is undefined, so a new caller must check as well.
NumericDate to_date(double day, double month, double year) {
    return {static_cast<std::uint8_t>(day), static_cast<std::uint8_t>(month),
            static_cast<std::uint64_t>(year)};
}

// Expects a month from 1 to 12, which both ways of input ensure.
void print_date(const NumericDate& d) {
    // The string copies give the %s conversions null-terminated text.
    const std::string weekday(day_name(day_of_week(d.day, d.month, d.year)));
    const std::string month(month_name(d.month));
    // The casts here and in the call match %llu and %hu exactly, whatever type the platform uses
    // for a 64-bit integer.
    const auto year = static_cast<unsigned long long>(d.year);
    print_colored(ColorRole::User,
                  "\nFormatted DATE correxpondant to the Inserted Numeric ONE:\n%hu/%hu/%llu is: %s "
                  "%hu %s %llu.\n\n",
                  static_cast<unsigned short>(d.day), static_cast<unsigned short>(d.month), year,
                  weekday.c_str(), static_cast<unsigned short>(d.day), month.c_str(), year);
}

// Day and month whole numbers 0 … 255, the month 1 … 12, the year 0 … 2^64 − 1.
bool date_from_words(const ProgramArgs& args, NumericDate& date) {
    // The words are day, month and year in that order, and any other count is refused.
    if (args.size() != 3) return false;
    double v[3] = {};
    for (int i = 0; i < 3; ++i)
        if (!word_number(args[i], v[i])) return false;
    if (!whole_in_range(v[0], 0, 255) || !whole_in_range(v[1], 1, 12) || !whole_year(v[2], 0))
        return false;
    // Written only after the three words have been read and checked, so a refusal leaves the
    // caller's date untouched.
    date = to_date(v[0], v[1], v[2]);
    return true;
}

// Returns false when the user leaves the prompt, with the date unchanged.
bool ask_date(NumericDate& date) {
    const char* separator = hint_separator();
    print_colored(ColorRole::Credits, "\nEnter Numeric DATE as expected format:\n");
    print_colored(ColorRole::Credits, "[DD%sMM%sYYYY]\n", separator, separator);
    print_exit_hint();
    std::array<double, 3> v{};
    constexpr std::array<const char*, 3> labels = {"Inserted DAY is", "Inserted MONTH is",
                                                   "Inserted YEAR is"};
    const bool asked = ask_numbers(
        v, labels, SHOW_RESULT,
        [](std::span<const double> d) {
            // Narrower than the word form: the day must be 1 to 31 and the year at least 1,
            // whereas words may give day 0 or year 0. A date such as 31/2 passes both.
            return whole_in_range(d[0], 1, 31) && whole_in_range(d[1], 1, 12) && whole_year(d[2], 1);
        },
        [] {
            print_error(EDOM,
                        "Invalid [DD MM YYYY] format.\nYou have to insert DAY, MONTH and YEAR as "
                        "non-negative and non-zero integers.\nand the first two Params must "
                        "respectively be less than %hu and %hu",
                        static_cast<unsigned short>(31), static_cast<unsigned short>(12));
        });
    if (!asked) return false;
    date = to_date(v[0], v[1], v[2]);
    return true;
}

}  // namespace

void formatted_date(const ProgramCall& call) {
    NumericDate date;
    if (!call.interactive()) {
        if (!date_from_words(call.args, date)) {
            // The return matters: the date is still 0/0/0 here and must not reach print_date.
            usage_error(call.entry);
            return;
        }
    } else if (!ask_date(date)) {
        return;
    }
    print_date(date);
}
