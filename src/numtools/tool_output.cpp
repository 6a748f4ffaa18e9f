// numtools/tool_output.cpp — complex values as text, their order and lines; ANS.
#include "numtools/tool_output.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <string>

#include "expr/current_varlist.h"
#include "platform/console.h"
#include "platform/interrupt.h"
#include "settings/layout.h"
#include "shell/output.h"

// Turns complex results into ordered, printable lines, and holds two steps the numeric tools
// share: keeping a result in ANS and reporting a stop. Sorting and formatting both pass values
// through as_printed, so an imaginary part too small to show cannot affect the order either. For
// example, 2 + 1e-15i counts as 2, because 1e-15 is below 1e-12 times its modulus.
std::complex<double> as_printed(std::complex<double> z) {
    if (std::fabs(z.imag()) <= real_tolerance * std::abs(z)) z.imag(0);
    return z;
}

std::vector<std::size_t> sorted_order(const std::vector<std::complex<double>>& values) {
    std::vector<std::size_t> order(values.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    // Equal values keep the order they came in. With equal real parts the negative imaginary part
    // goes first: 1 - 2i before 1 + 2i.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        const std::complex<double> x = as_printed(values[a]), y = as_printed(values[b]);
        if (x.real() != y.real()) return x.real() < y.real();
        return x.imag() < y.imag();
    });
    return order;
}

std::string complex_text(std::complex<double> z) {
    z = as_printed(z);
    const int precision = current_layout().precision;
    char re[fixed_text_size], im[fixed_text_size];
    // Negative zero compares equal to 0 and is replaced here, so it does not show a minus sign.
    std::string text(format_fixed(re, z.real() == 0 ? 0.0 : z.real(), precision));
    if (z.imag() == 0) return text;
    text += z.imag() < 0 ? " - " : " + ";
    // The separator already carries the sign, so only the magnitude is formatted.
    text += format_fixed(im, std::fabs(z.imag()), precision);
    text += 'i';
    return text;
}

void print_complex_lines(const std::vector<std::complex<double>>& values,
                         const std::vector<std::size_t>& order,
                         const std::vector<std::vector<std::complex<double>>>* vectors) {
    write_plain("\n");
    for (std::size_t k : order) {
        write_colored(ColorRole::User, complex_text(values[k]) + "\n");
        // A value beyond the end of the vectors gets its own line and nothing below it.
        if (!vectors || k >= vectors->size()) continue;
        std::string line = "  ";
        for (const std::complex<double>& c : (*vectors)[k]) line += complex_text(c) + "; ";
        // Replaces the blank after the last semicolon, so the line ends in ";" and a newline.
        line.back() = '\n';
        write_colored(ColorRole::User, line);
    }
    write_plain("\n");
}

void keep_in_ans(double value) {
    double* ans = current_ans_slot();
    if (!ans || !setting_on(BoolSetting::SaveLastResults)) return;
    *ans = value;
    if (loaded_varlist_count() > 0 && setting_on(BoolSetting::LazyExecution) &&
        setting_on(BoolSetting::ListsItemsAutosaving))
        save_current_varlist();
}

void report_stop(const char* message) {
    // Has to come first: a terminating signal ends the program here, before the request is
    // cleared.
    platform::stop_if_terminating();
    platform::clear_interrupt();
    print_system("%s", message);
}
