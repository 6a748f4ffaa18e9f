// advcalc/integration.cpp — "Function Integration": a function from the list, a rule, the two
// extremes and the number of intervals; the integral by the chosen rule.
#include "advcalc/integration.h"

#include <array>
#include <cfloat>
#include <cmath>
#include <optional>

#include "advcalc/advcalc_input.h"
#include "advcalc/advcalc_programs.h"
#include "expr/number_read.h"
#include "input/expression_prompt.h"
#include "input/line_read.h"
#include "input/list_selector.h"
#include "platform/console.h"
#include "settings/layout.h"
#include "shell/output.h"
#include "shell/text_helpers.h"

namespace {

// Values beyond the float range become infinities (the plain conversion would be undefined).
float to_float(double x) {
    // Infinities and NaN skip this branch and keep their kind in the cast. A finite 1e39 becomes
    // infinity, and −1e39 negative infinity.
    if (std::isfinite(x) && std::fabs(x) > FLT_MAX) return x > 0 ? INFINITY : -INFINITY;
    return static_cast<float>(x);
}

// Weights the nodes 1, 4, 2, 4, 1 for n = 4 and multiplies the sum by h / 3. For x² from 0 to 2
// with n = 2, h is 1 and the sum is 0 + 4 + 4·1 = 8, which gives 8/3, the exact integral.
double simpson_one_third(IntegrableFunction f, double x0, double xn, std::uint16_t n) {
    const double h = (xn - x0) / n;
    double sum = f(x0) + f(xn) + 4 * f(x0 + h);
    // The first inner node is already counted above, so each pass adds the next pair: the even
    // node k − 1 with weight 2 and the odd node k with weight 4. With n = 2 the loop does not run.
    for (unsigned k = 3; k < n; k += 2) sum += 4 * f(x0 + k * h) + 2 * f(x0 + (k - 1) * h);
    return h / 3 * sum;
}

// Weights the nodes 1, 3, 3, 2, 3, 3, 1 for n = 6: every third inner node ends one group of three
// steps and begins the next, so it counts twice. For x² from 0 to 3 with n = 3 the sum is 0 + 9 +
// 3·1 + 3·4 = 24, and 3/8 of it is 9.
double simpson_three_eighths(IntegrableFunction f, double x0, double xn, std::uint16_t n) {
    const double h = (xn - x0) / n;
    double sum = f(x0) + f(xn);
    for (unsigned k = 1; k < n; ++k) sum += (k % 3 == 0 ? 2 : 3) * f(x0 + k * h);
    return 3 * h / 8 * sum;
}

// Step, nodes and running sum are floats, so the result differs in its last digits from the same
// rule in double. For x² from 0 to 2 with n = 2 the sum is 4 + 2·1 = 6 and the result 3.
double trapezoid(IntegrableFunction f, double x0, double xn, std::uint16_t n) {
    const float h = to_float((xn - x0) / n);
    const float start = to_float(x0);
    float sum = to_float(f(x0) + f(xn));
    // Each partial sum goes through to_float because the addition is done in double and may leave
    // the float range.
    for (unsigned k = 1; k < n; ++k) sum = to_float(sum + 2 * f(start + static_cast<float>(k) * h));
    return h / 2 * sum;
}

}  // namespace

double integrate(IntegrableFunction f, double x0, double xn, std::uint16_t intervals,
                 IntegrationMethod method) {
    switch (method) {
    case IntegrationMethod::Simpson13: return simpson_one_third(f, x0, xn, intervals);
    case IntegrationMethod::Simpson38: return simpson_three_eighths(f, x0, xn, intervals);
    case IntegrationMethod::Trapezoid: return trapezoid(f, x0, xn, intervals);
    // Leaves the switch for the 0 below without evaluating f.
    case IntegrationMethod::None: break;
    }
    return 0;
}

namespace {

struct Extremes {
    double x0 = 0;
    double xn = 0;
    std::uint16_t intervals = 0;
};

// The selector takes bare names, so they are copied in table order and the chosen position is also
// the index into integrable_functions. A negative or too large answer counts as no choice.
std::optional<std::size_t> choose_function() {
    std::array<const char*, integrable_count> names{};
    for (std::size_t i = 0; i < integrable_count; ++i) names[i] = integrable_functions[i].name;
    const int chosen =
        select_from_list(names, true, "Select desired Function you want to Integrate");
    if (chosen < 0 || static_cast<std::size_t>(chosen) >= integrable_count) return std::nullopt;
    return static_cast<std::size_t>(chosen);
}

// One key: D leaves, A, B and C name the rules, any other key the method without a rule.
// Ctrl+C is no key: it goes back as D does, rather than computing with no rule.
std::optional<IntegrationMethod> ask_method() {
    {
        // The inner block ends the life of this object before the key is read.
        const QuietHidden menu;
        print_colored(ColorRole::Credits, "\nSelect Defined Integration Calculus Mode:\n");
        print_colored(ColorRole::Credits,
                      "- A for Simpsons' 1/3 method,\n- B for Simpsons' 3/8 method,\n- C per "
                      "Trapezoidal Method;\n");
        print_colored(ColorRole::Credits, "- D to go Back...\n\n");
    }
    const int raw = read_any_key();
    // Drops input waiting behind the key, so that it does not end up in the prompt for the
    // extremes.
    platform::discard_pending_input();
    const bool leave = raw < 0 || raw == platform::interrupt_key;
    // Leaving is turned into 'D' before the cast, so a negative code is never treated as a
    // character. Upper-casing lets a, b, c and d work as well.
    switch (leave ? 'D' : ascii_upper(static_cast<char>(raw))) {
    case 'A': return IntegrationMethod::Simpson13;
    case 'B': return IntegrationMethod::Simpson38;
    case 'C': return IntegrationMethod::Trapezoid;
    case 'D': return std::nullopt;
    // None is not the same as an empty result: the program goes on to ask the extremes and prints
    // 0, whereas an empty result ends it.
    default: return IntegrationMethod::None;
    }
}

// The method word is range-checked to 0 … 255 before it is truncated (2.5 is method 2); only
// 0, 1 and 2 name a rule.
std::optional<IntegrationMethod> method_from_word(std::string_view word) {
    double value = 0;
    // Written as a negated range so that NaN, which fails every comparison, is refused too.
    if (!word_number(word, value) || !(value >= 0 && value < 256)) return std::nullopt;
    const auto method = static_cast<std::uint8_t>(value);
    if (method > 2) return std::nullopt;
    // Relies on the order of the enumerators: 0 is Simpson13, 1 is Simpson38 and 2 is Trapezoid.
    // Reordering them would change what the command words mean.
    return static_cast<IntegrationMethod>(method);
}

// Reads words 1 to 3, so the caller must have made sure that there are four. Zero intervals are
// accepted here, while the prompt starts at 1.
bool extremes_from_words(const ProgramArgs& words, Extremes& e) {
    const auto intervals = word_whole(words[3], 0, 65535);
    if (!word_number(words[1], e.x0) || !word_number(words[2], e.xn) || !intervals) return false;
    e.intervals = static_cast<std::uint16_t>(*intervals);
    return true;
}

bool ask_extremes(Extremes& e) {
    const char* separator = hint_separator();
    print_colored(ColorRole::Credits,
                  "\nEnter INTEGRATIONE Extremes and Intervals NUMBER as expected format:\n");
    print_colored(ColorRole::Credits, "[x0%sxN%sNo]\n", separator, separator);
    std::array<double, 3> v{};
    constexpr std::array<const char*, 3> labels = {"First INTEGRATION Extreme is:",
                                                   "Second INTEGRATION Extreme is:",
                                                   "Il Numero di INTERVALLI inserito e'"};
    const bool asked = ask_numbers(
        v, labels, SHOW_RESULT,
        [](std::span<const double> d) { return whole_in_range(d[2], 1, 65535); },
        [] {
            print_error(EDOM, "Invalid inserted Intervals NUMBER.\nMust be an integer between 1 and %zu",
                        std::size_t{2147483647});
        });
    if (!asked) return false;
    e = {v[0], v[1], static_cast<std::uint16_t>(v[2])};
    return true;
}

void print_integral(const IntegrableEntry& entry, const Extremes& e, double result) {
    const int precision = current_layout().precision;
    print_colored(ColorRole::User, "%s(x) Function Integral Value calculated between: x0 = ", entry.name);
    print_result_number(e.x0);
    print_result_text(" and xN = ");
    print_result_number(e.xn);
    print_colored(ColorRole::User, ",\nwith %hu Intervals NUMBER is: %6.*f\n\n",
                  static_cast<unsigned short>(e.intervals), precision, result);
}

}  // namespace

void function_integration(const ProgramCall& call) {
    // The function is chosen from the list in both forms.
    const auto index = choose_function();
    // Leaving the list ends the program before the words are looked at.
    if (!index) return;
    const std::size_t words = call.args.size();
    std::optional<IntegrationMethod> method;
    Extremes extremes;
    if (call.interactive()) {
        method = ask_method();
        if (!method) return;
    } else {
        method = method_from_word(call.args[0]);
        // One word gives the method alone and four give everything; two or three are refused. The
        // count is tested before extremes_from_words, which indexes up to the fourth word.
        if (!method || (words != 1 && words != 4) ||
            (words == 4 && !extremes_from_words(call.args, extremes))) {
            usage_error(call.entry);
            return;
        }
    }
    // Reached with no words or with the method alone; four words have already filled the extremes.
    if (words != 4 && !ask_extremes(extremes)) return;
    const IntegrableEntry& entry = integrable_functions[*index];
    // The method holds a value here, since both branches above return when it is empty.
    const double integral = integrate(entry.function, extremes.x0, extremes.xn, extremes.intervals, *method);
    platform::stop_if_terminating();  // the prime scans stop early for SIGTERM and SIGHUP
    print_integral(entry, extremes, integral);
}
