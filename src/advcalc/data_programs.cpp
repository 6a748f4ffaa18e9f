// advcalc/data_programs.cpp — "Lagrange Unequal Interpolation", "Straight Line Fitting" and
// "Parabolic Curve Fitting": n data points as a 2 × n matrix, X in row 0 and Y in row 1.
// Degenerate data (equal X values, too few points) is not refused: the results are the
// infinities or NaN the arithmetic gives.
#include <cmath>
#include <cstdint>
#include <optional>

#include "advcalc/advcalc_input.h"
#include "advcalc/advcalc_matrix.h"
#include "advcalc/advcalc_programs.h"
#include "advcalc/linear_elimination.h"
#include "expr/number_read.h"
#include "input/expression_prompt.h"
#include "settings/layout.h"
#include "shell/output.h"

namespace {

// What a data program prints around its data: the dimension error (with the largest
// dimension the matrix input can take) and the two lines before the matrix is typed.
struct DataPrompts {
    // Takes a size_t because the message texts format the limit with %zu; a narrower argument type
    // would no longer match that format.
    void (*refuse_dimension)(std::size_t limit);
    void (*print_matrix_prompt)(std::uint16_t n);
};

// Typed data has at most one column per matrix column the input allows.
std::uint16_t typed_dimension_limit() { return current_layout().matrix_max_columns; }

// An empty result means the prompt was left, which read_data passes on as Left. The limit is
// looked up again for each check and each message, so both follow the layout in force at that
// moment.
std::optional<std::uint16_t> ask_data_dimension(const DataPrompts& prompts) {
    print_colored(ColorRole::Credits, "\nEnter Data DIMENSION.\n\n");
    const auto n = ask_one_number(
        "Inserted Data DIMENSION is:", SHOW_RESULT,
        [](double v) { return whole_in_range(v, 1, typed_dimension_limit()); },
        [&] { prompts.refuse_dimension(typed_dimension_limit()); });
    if (!n) return std::nullopt;
    // The cast loses nothing: the accepted number is whole and lies between 1 and a limit that is
    // itself a 16-bit value.
    return static_cast<std::uint16_t>(*n);
}

// Ready means that the matrix holds 2 rows of n columns. Usage means that the words did not fit,
// and Left that typing ended without a full matrix. Only Usage leads to the usage text.
enum class DataRead { Ready, Usage, Left };

// The dimension and the data, from the words (the dimension, then the data matrix when a
// second word is given) or asked.
DataRead read_data(const ProgramCall& call, const DataPrompts& prompts, Matrix& data) {
    std::uint16_t n = 0;
    if (call.interactive()) {
        const auto asked = ask_data_dimension(prompts);
        if (!asked) return DataRead::Left;
        n = *asked;
    } else {
        // The bound is the range of n itself, not the column limit of the prompt, so the narrowing
        // below cannot wrap.
        const auto word = word_whole(call.args[0], 1, 65535);
        if (!word) return DataRead::Usage;
        n = static_cast<std::uint16_t>(*word);
        // The second word must give exactly two rows of n columns: after a dimension of 3, a 2 × 2
        // matrix is a usage error. With the dimension alone, control falls through to the typing
        // step that the interactive form uses too.
        if (call.args.size() > 1)
            return matrix_from_word(call.args[1], data, {2, n}) ? DataRead::Ready : DataRead::Usage;
    }
    prompts.print_matrix_prompt(n);
    // Memory exhaustion also ends as Left, so the program stops without showing its usage.
    return fill_typed_matrix(data, {2, n}, call.entry) ? DataRead::Ready : DataRead::Left;
}

// True when the data is ready; after a usage error the interactive form has already run.
bool data_ready(const ProgramCall& call, const DataPrompts& prompts, Matrix& data) {
    switch (read_data(call, prompts, data)) {
    case DataRead::Ready: return true;
    // False even though the interactive form may have printed a result: that run used its own
    // data, and the caller must not go on to compute with this matrix.
    case DataRead::Usage: usage_error(call.entry); return false;
    case DataRead::Left: return false;
    }
    return false;
}

// Sums each Y times a fraction that is 1 at its own X and 0 at the other X values, so the curve
// passes through the points. For (1,1), (2,4), (3,9) and x = 4 the terms are 1·2/2 = 1, 4·3/(−1) =
// −12 and 9·6/2 = 27, together 16.
double lagrange(const Matrix& data, double x) {
    const MatrixRow& xs = data.data[0];
    const MatrixRow& ys = data.data[1];
    double y = 0;
    for (std::size_t i = 0; i < data.columns; ++i) {
        double numerator = 1;
        double denominator = 1;
        for (std::size_t j = 0; j < data.columns; ++j) {
            // Without this skip the denominator would take in xs[i] − xs[i] and be 0 for every
            // point. With a single point both products stay 1, and the result is its Y for any
            // finite x.
            if (j == i) continue;
            numerator *= x - xs[j];
            denominator *= xs[i] - xs[j];
        }
        y += ys[i] * numerator / denominator;
    }
    return y;
}

// A third word settles the matter: if it cannot be read, the result is empty and nothing is asked.
// With fewer words the user types x, and an empty result then means that the prompt was left.
std::optional<double> interpolation_x(const ProgramCall& call) {
    if (call.args.size() >= 3) {
        double x = 0;
        if (word_number(call.args[2], x)) return x;
        return std::nullopt;
    }
    print_colored(ColorRole::Credits, "Enter X VALUE to find Y one.\n");
    const auto x = ask_one_number("X VALUE | Y = F(X) is:", SHOW_RESULT, nullptr,
                                  [] { print_error(EIO, "Invalid inserted Value"); });
    return x;
}

// Sums over the points of the products that the least-squares equations need. The straight line
// uses x, y, xy and x2; the parabola uses all seven.
struct Sums {
    double x = 0, y = 0, xy = 0, x2 = 0, x3 = 0, x4 = 0, x2y = 0;
};

// For (1,1), (2,4), (3,9) this gives x = 6, y = 14, xy = 36, x2 = 14, x3 = 36, x4 = 98 and x2y =
// 98.
Sums data_sums(const Matrix& data) {
    Sums s;
    for (std::size_t i = 0; i < data.columns; ++i) {
        const double x = data.data[0][i];
        const double y = data.data[1][i];
        s.x += x;
        s.y += y;
        s.xy += x * y;
        s.x2 += x * x;
        s.x3 += std::pow(x, 3);
        s.x4 += std::pow(x, 4);
        s.x2y += x * x * y;
    }
    return s;
}

// The lambdas capture nothing, so they convert to the plain function pointers of DataPrompts and
// the object can be constexpr. A capture would break that conversion.
constexpr DataPrompts lagrange_prompts = {
    [](std::size_t limit) {
        print_error(EDOM, "Invalid inserted Data DIMENSION.\nMust be an integer between 1 and %zu", limit);
    },
    [](std::uint16_t n) {
        print_colored(ColorRole::Credits,
                      "\nEnter related Matrix filled with Data you want Interpolation to Process,\n");
        print_colored(ColorRole::Credits, "by putting on each raws the %hu X and Y Values.\n\n", n);
    },
};

constexpr DataPrompts straight_line_prompts = {
    [](std::size_t limit) {
        print_error(EDOM, "Invalid inserted Data DIMENSIOn.\nMust be an integer between 1 and %zu", limit);
    },
    [](std::uint16_t n) {
        print_colored(ColorRole::Credits, "\nEnter the Matrix filled with EQUATIONS DATA,\n");
        print_colored(ColorRole::Credits, "by putting on each RAWS the %hu X and Y VALUES.\n\n", n);
    },
};

constexpr DataPrompts parabola_prompts = {
    [](std::size_t limit) {
        print_error(EDOM, "Invalid inserted Data DIMENSIONM.\nMust be an integer between 1 and %zu", limit);
    },
    [](std::uint16_t n) {
        print_colored(ColorRole::Credits, "\nEnter the Matrix filled with EQUATIONS DATA,\n");
        print_colored(ColorRole::Credits, "by putting on each Raws the %hu X and Y VALUES.\n\n", n);
    },
};

}  // namespace

void lagrange_interpolation(const ProgramCall& call) {
    Matrix data;
    if (!data_ready(call, lagrange_prompts, data)) return;
    const auto x = interpolation_x(call);
    if (!x) {
        // An empty x has two causes. Only the unreadable third word deserves the usage text; a
        // user who left the prompt just returns.
        if (call.args.size() >= 3) usage_error(call.entry);
        return;
    }
    const double y = lagrange(data, *x);
    print_result_text("\nRequested Y VALUE is: ");
    print_result_number(y);
    print_result_text(".\n\n");
}

void straight_line_fitting(const ProgramCall& call) {
    Matrix data;
    if (!data_ready(call, straight_line_prompts, data)) return;
    const Sums s = data_sums(data);
    const double n = data.columns;
    // Least-squares slope, then the intercept from the sums. With the points (1,1), (2,4), (3,9),
    // b = (3·36 − 6·14) / (3·14 − 6·6) = 24 / 6 = 4 and a = (14 − 6·4) / 3, about −3.33. The slope
    // must come first because the intercept uses it.
    const double b = (n * s.xy - s.x * s.y) / (n * s.x2 - s.x * s.x);
    const double a = (s.y - s.x * b) / n;
    print_result_text("\na = ");
    print_result_number(a);
    print_result_text("; b = ");
    print_result_number(b);
    print_result_text(".\nThe Equation is ");
    print_result_number(a);
    print_result_text(" + ");
    print_result_number(b);
    print_result_text("X.\n\n");
}

void parabolic_curve_fitting(const ProgramCall& call) {
    Matrix data;
    if (!data_ready(call, parabola_prompts, data)) return;
    const Sums s = data_sums(data);
    const double n = data.columns;
    // The normal equations of y = a + b·x + c·x², one row per unknown, with the right-hand side as
    // fourth column. The points (1,1), (2,4), (3,9) give 3 6 14 | 14, then 6 14 36 | 36, then 14
    // 36 98 | 98, solved by a = 0, b = 0, c = 1.
    MatrixData normal = {
        {n, s.x, s.x2, s.y},
        {s.x, s.x2, s.x3, s.xy},
        {s.x2, s.x3, s.x4, s.x2y},
    };
    // The sums and n are already taken, so the points are not needed any more.
    matrix_free(data.data);
    // Without row exchange the solver has no failing path and returns true, so its result can be
    // ignored. It works in place and leaves the solution in column 3.
    solve_augmented(normal, 3, false);
    print_result_text("\nPARABOLIC CURVE Fitting is:\n");
    print_plain("%s", SEPARATOR_LINE);
    for (int i = 0; i < 3; ++i) {
        // The labels a, b and c stand for the constant, the linear and the quadratic coefficient,
        // in the column order of the equations.
        print_colored(ColorRole::User, "%c => ", 'a' + i);
        print_result_number(normal[i][3]);
        print_result_text(";\n");
    }
    print_plain("%s", SEPARATOR_LINE);
    print_plain("\n");
}
