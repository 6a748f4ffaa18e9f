// advcalc/difference_tables.cpp — "Newton Difference Tables": n couples (X, Y), then the
// forward and the backward table of the Y values.
#include "advcalc/difference_tables.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "advcalc/advcalc_input.h"
#include "advcalc/advcalc_programs.h"
#include "expr/number_read.h"
#include "input/expression_prompt.h"
#include "settings/layout.h"
#include "shell/output.h"

// Works in place, column by column, since each column is built from the one before it. From the Y
// values 1, 4, 9 the forward table gets 3, 5 in column 1 and 2 in column 2, so row 0 reads 1, 3,
// 2. The backward table ends with row 2 as 9, 5, 2.
void difference_table(DifferenceTable& table, bool forward) {
    const int n = static_cast<int>(table.size());
    if (forward) {
        // The column loop must be the outer one: column j reads two neighbouring rows of column j
        // − 1, which has to be complete. Cells outside the triangle are not written and keep what
        // they held.
        for (int j = 1; j < n; ++j)
            for (int k = 0; k <= n - 1 - j; ++k) table[k][j] = table[k + 1][j - 1] - table[k][j - 1];
        return;
    }
    // Starting at row i keeps j − 1 from falling below 0. The downward direction has no effect on
    // the result, because the cells of one column do not depend on each other.
    for (int i = 1; i < n; ++i)
        for (int j = n - 1; j >= i; --j) table[j][i] = table[j][i - 1] - table[j - 1][i - 1];
}

// The direction must be the one the table was last filled for, otherwise stale cells are shown.
// There must be an X value for each row.
void print_difference_table(const std::vector<double>& x, const DifferenceTable& table, bool forward) {
    const int precision = current_layout().precision;
    const int n = static_cast<int>(table.size());
    print_colored(ColorRole::System, "\n***********%s Difference Table ***********\n", forward ? "FORWARD" : "BACKWARD");
    for (int i = 0; i < n; ++i) {
        print_plain("\t");
        print_result_number(x[i]);
        print_colored(ColorRole::User, "\t%.*f", precision, x[i]);
        // Stops at the edge of the filled triangle: with n = 4, row 0 shows four cells forward and
        // one backward, and row 3 the reverse.
        const int last = forward ? n - 1 - i : i;
        for (int j = 0; j <= last; ++j) {
            print_plain("\t");
            print_result_number(table[i][j]);
        }
        print_plain("\n");
    }
}

namespace {

// The Y values have no vector of their own: they go straight into column 0 of the table, where
// difference_table expects them.
struct Couples {
    std::vector<double> x;
    DifferenceTable table;

    explicit Couples(std::size_t n) : x(n), table(n, std::vector<double>(n, 0.0)) {}
};

// Both limits are 8-bit values, so a dimension that passes them fits std::uint8_t in both the
// typed and the word form.
std::uint8_t min_dimension() { return current_layout().newton_min_dimension; }
std::uint8_t max_dimension() { return current_layout().newton_max_dimension; }

std::optional<std::uint8_t> ask_dimension() {
    print_colored(ColorRole::Credits, "\nEnter Difference Table DIMENSION.\n");
    print_exit_hint();
    const auto n = ask_one_number(
        "Inserted Difference Table DIMENSION is:", 0,
        [](double v) { return whole_in_range(v, min_dimension(), max_dimension()); },
        [] {
            print_error(EIO, "Invalid inserted Value.\nMust be a non-negative integer between %hu and %hu",
                        static_cast<unsigned short>(min_dimension()),
                        static_cast<unsigned short>(max_dimension()));
        });
    if (!n) return std::nullopt;
    return static_cast<std::uint8_t>(*n);
}

// Fills one row per couple, numbered from 0 on screen. Leaving at any couple gives false with the
// earlier ones already stored, and the caller then drops the whole set.
bool ask_couples(Couples& couples) {
    constexpr std::array<const char*, 2> labels = {"Inserted X is:", "Inserted Y is:"};
    for (std::size_t i = 0; i < couples.x.size(); ++i) {
        print_colored(ColorRole::Credits, "Enter couple No. %hu as expected format:\n[X%sY]\n",
                      static_cast<unsigned short>(i), hint_separator());
        std::array<double, 2> xy{};
        if (!ask_numbers(xy, labels, SHOW_RESULT, [](std::span<const double>) { return true; },
                         [] { print_error(EIO, "Invalid inserted Value"); }))
            return false;
        couples.x[i] = xy[0];
        couples.table[i][0] = xy[1];
    }
    return true;
}

// "x,y" split at its one comma outside parentheses, so either part may be an expression
// with a function call of several arguments.
bool couple_from_word(std::string_view word, double& x, double& y) {
    // npos marks that no separating comma has been seen yet. In "f(1,2),3" the first comma lies at
    // depth 1 and is passed over, so the parts are "f(1,2)" and "3".
    std::size_t comma = std::string_view::npos;
    int depth = 0;
    for (std::size_t i = 0; i < word.size(); ++i) {
        const char c = word[i];
        if (c == '(') ++depth;
        else if (c == ')') --depth;
        else if (c == ',' && depth == 0) {
            // A second comma at depth 0 leaves the split undecided, so "1,2,3" is refused.
            if (comma != std::string_view::npos) return false;
            comma = i;
        }
    }
    if (comma == std::string_view::npos) return false;
    return word_number(word.substr(0, comma), x) && word_number(word.substr(comma + 1), y);
}

bool couples_from_words(const ProgramArgs& words, Couples& couples) {
    // The count must match the dimension before the loop, which indexes the couples by word
    // number.
    if (words.size() != couples.x.size()) return false;
    for (std::size_t i = 0; i < words.size(); ++i)
        if (!couple_from_word(words[i], couples.x[i], couples.table[i][0])) return false;
    return true;
}

}  // namespace

void difference_tables(const ProgramCall& call) {
    std::optional<std::uint8_t> n;
    if (call.interactive()) {
        n = ask_dimension();
        if (!n) return;
    } else {
        const auto word = word_whole(call.args[0], min_dimension(), max_dimension());
        if (!word) {
            usage_error(call.entry);
            return;
        }
        n = static_cast<std::uint8_t>(*word);
    }
    Couples couples(*n);
    // The couples are asked both when there are no words and when the dimension is the only one.
    if (call.args.size() > 1) {
        if (!couples_from_words(call.args.subspan(1), couples)) {
            usage_error(call.entry);
            return;
        }
    } else if (!ask_couples(couples)) {
        return;
    }
    // One table serves both directions. Each fill leaves column 0 intact, so the backward pass can
    // start from the same Y values, but it overwrites forward differences; the forward table
    // therefore has to be printed first.
    difference_table(couples.table, true);
    print_difference_table(couples.x, couples.table, true);
    difference_table(couples.table, false);
    print_difference_table(couples.x, couples.table, false);
}
