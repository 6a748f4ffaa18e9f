// linalg/matrix_products.cpp — the programs of two operands: the sum (or difference), the
// five products (or quotients) and the two scalar programs. "Inverse Operations" turns each
// into its inverse; the row's mode picks the product or scalar variant.
#include <cmath>
#include <limits>
#include <optional>
#include <utility>

#include "expr/number_input.h"
#include "expr/number_read.h"
#include "input/expression_prompt.h"
#include "input/line_read.h"
#include "input/number_prompt.h"
#include "items/item_lists.h"
#include "items/matrix_input.h"
#include "items/matrix_payload.h"
#include "linalg/first_matrix.h"
#include "linalg/linalg_programs.h"
#include "matrix/matrix_algorithms.h"
#include "matrix/matrix_text.h"
#include "platform/console.h"
#include "settings/layout.h"
#include "shell/output.h"
#include "shell/shell_state.h"

namespace {

using u16 = unsigned short;

// Runs the matrix programs that need a second operand: the first matrix comes from first_matrix,
// then a matrix, exponent or scalar comes from argument word 1 or a prompt, and print_result shows
// the outcome. A typed second matrix travels as a SecondInput: in automatic mode its first row
// fixes the column count, then read_second_rows fills the rest, and the current matrix may take
// its place along the way. print_result may clear the inverse setting, so a program has to read
// that setting before calling it.
constexpr double max_power = 2147483647.0;

int precision() { return static_cast<int>(current_layout().precision); }
bool inverse_on() { return setting_on(BoolSetting::InverseOperations); }

void print_result(const MatrixData& data, MatrixDims dims) {
    apply_io_deactivator();
    print_plain("%s", SEPARATOR_LINE);
    matrix_print(stdout, data, dims);
}

// --- The second matrix of a product: its rows are the first matrix's columns. ---

struct SecondInput {
    // The caller's matrix, filled in place; take_current replaces its elements and both counts.
    Matrix& b;
    std::uint16_t rows;  // the first matrix's columns
    // Here it only picks the wording of take_current's error; second_matrix_typed branches on it
    // for the input order.
    bool automatic;
    bool zero_guard;
};

// "set": the current matrix when it has the rows B needs. Refused: the same element again.
enum class Take { Taken, Refused, Failed };
// Refused leaves B as it was, so elements already typed survive and input goes on. Failed means
// the copy did not succeed, and both callers then end the input.
Take take_current(SecondInput& in) {
    const Matrix* current = current_matrix();
    // The null test has to come first, since the others read through the pointer. For a 2 x 3
    // first matrix, a 3 x 5 current matrix fits and a 2 x 3 one is refused.
    if (!current || !current->has_storage() || current->rows != in.rows || current->columns == 0) {
        if (in.automatic)
            print_error(EPERM, "You cannot use Current Matrix because\nit doesn't have %hu Raws right as First Matrix",
                        static_cast<u16>(in.rows));
        else
            print_error(EPERM, "You cannot use Current Matrix because\nit doesn't have %hu Columns Right as First Matrix",
                        static_cast<u16>(in.rows));
        return Take::Refused;
    }
    // The counts change only after the copy has succeeded, so they do not describe elements that
    // were not copied.
    if (!matrix_copy(in.b.data, current->data, current->dims())) return Take::Failed;
    in.b.rows = current->rows;
    in.b.columns = current->columns;
    print_colored(ColorRole::User, "\nYou're correctly using Current Matrix.\n\n");
    return Take::Taken;
}

// The answer to one refused element or a "set" without a matrix item: move on ("Matrixes Chars
// Insert"), say so and ask again, or leave when the element lies beyond the layout's limits.
enum class Step { Next, Again, Leave };
Step not_a_number(MatrixDims at) {
    if (setting_on(BoolSetting::MatrixesCharsInsert)) return Step::Next;
    // Tested before the message, so leaving at the limit prints no complaint about characters.
    if (element_at_limit(at, false)) return Step::Leave;
    print_error(EPERM, "You cannot enter characters");
    return Step::Again;
}

// B's first row in the automatic mode: its elements until one is refused. 0: the user left.
std::uint16_t discover_second_columns(SecondInput& in, bool& taken) {
    ElementCursor at;
    const ElementStep end = enter_elements(
        in.b.data, at, {1, 0, false, in.zero_guard}, [&in](const ElementCursor& here, ElementResult result) {
            if (result == ElementResult::Refused) return ElementStep::Finish;
            if (item_count(ItemType::Matrix) > 0) {
                const Take take = take_current(in);
                if (take == Take::Refused) return ElementStep::AskAgain;
                return take == Take::Taken ? ElementStep::Taken : ElementStep::Leave;
            }
            // The same element again even where "Matrixes Chars Insert" would move on.
            return not_a_number({0, here.c}) == Step::Leave ? ElementStep::Leave : ElementStep::AskAgain;
        });
    taken = end == ElementStep::Taken;
    return end == ElementStep::Finish ? at.c : 0;
}

// Reads B's elements from row `from` on, every row in full. False when the user left.
bool read_second_rows(SecondInput& in, std::uint16_t from, bool& taken) {
    ElementCursor at;
    at.r = from;
    const ElementStep end = enter_elements(
        in.b.data, at, {in.rows, in.b.columns, false, in.zero_guard},
        [&in](const ElementCursor& here, ElementResult result) {
            if (result == ElementResult::UseCurrent && item_count(ItemType::Matrix) > 0 &&
                !setting_on(BoolSetting::MatrixesCharsInsert)) {
                const Take take = take_current(in);
                if (take == Take::Failed) return ElementStep::Leave;
                return take == Take::Taken ? ElementStep::Taken : ElementStep::AskAgain;
            }
            const Step step = not_a_number({here.r, here.c});
            if (step == Step::Leave) return ElementStep::Leave;
            return step == Step::Again ? ElementStep::AskAgain : ElementStep::Next;
        });
    taken = end == ElementStep::Taken;
    return end != ElementStep::Leave;
}

// B typed in: columns discovered from its first row (a single one for a column vector), or
// asked first when "Matrixes Automatic Inserting" is off.
bool second_matrix_typed(Matrix& b, std::uint16_t rows, bool column_vector, bool zero_guard) {
    SecondInput in{b, rows, setting_on(BoolSetting::MatrixesAutomaticInserting), zero_guard};
    bool taken = false;
    std::uint16_t from = 0;
    if (in.automatic) {
        print_colored(ColorRole::Credits, "Enter second Matrix Elements.\n");
        print_colored(ColorRole::Credits, "And when you reach desired columns number, %s.\n\n",
                      setting_on(BoolSetting::MatrixesItemsInsertingParser) ? "press ENTER"
                                                                           : "enter an alphanumeric value");
        // A column vector has its width settled here, so discovery is skipped and reading starts
        // at row 0.
        b.columns = 1;
        if (!column_vector) {
            // Discovery works on one empty row, because the column count is not known until it
            // ends.
            b.data.assign(1, MatrixRow{});
            const std::uint16_t columns = discover_second_columns(in, taken);
            // Must be tested before the zero check: taking the current matrix also returns 0
            // columns, and B is then already complete.
            if (taken) return true;  // B is the current matrix, its columns included
            if (columns == 0) return false;
            b.columns = columns;
            // Row 0 was read during discovery, so reading goes on with the second row.
            from = 1;
        }
    } else {
        std::uint16_t columns = 0;
        if (!dimension_prompt(columns, DimensionMode::Columns)) return false;
        b.columns = columns;
    }
    b.rows = rows;
    // resize keeps the row typed during discovery and adds empty ones. The loop then brings every
    // row to exactly b.columns elements, padding with zeros, so read_second_rows can address any
    // position.
    b.data.resize(rows);
    for (MatrixRow& row : b.data) row.resize(b.columns, 0.0);
    return read_second_rows(in, from, taken);
}

// N of the power: a whole number from 1 to 2³¹ − 1, checked before any conversion.
bool valid_power(double n) { return whole_in_range(n, 1, max_power); }

// Empty both when the word cannot be read and when the number is out of range; only the second
// case calls usage_error from here. Either way the program stops.
std::optional<unsigned long long> power_word(const ProgramCall& call) {
    double n = 0;
    if (!argument_number(call.args[1], n, BoolSetting::MatrixesItemsInsertingParser)) return std::nullopt;
    // The range is settled before the cast below, so 0 or 2.5 ends in the usage and is not turned
    // into another exponent.
    if (!valid_power(n)) {
        usage_error(call.entry);
        return std::nullopt;
    }
    return static_cast<unsigned long long>(n);
}

std::optional<unsigned long long> power_typed() {
    print_colored(ColorRole::Credits, "\nEnter N Power that you want to raise the Inserted Quad Matrix.\n");
    print_exit_hint();
    print_plain("\n\n");
    const std::optional<double> n = ask_number({BoolSetting::SystemInputParser, "", 0}, valid_power, [] {
        print_error(EPERM, "Invalid inserted Value.\nExponent must be a non-negative and > 1 integer");
    });
    if (!n) return std::nullopt;
    return static_cast<unsigned long long>(*n);
}

// A^n by n − 1 products; B and C are separate storages swapped after each product. False
// when the user stopped it with Ctrl+C.
bool raise_to_power(const Matrix& a, unsigned long long n, MatrixData& result) {
    // One count is enough, because product_program asks first_matrix for a square matrix when the
    // mode is a power.
    const std::uint16_t size = a.rows;
    // Starting from A itself makes n = 1 a plain copy without a product, while n = 4 takes three
    // products.
    result = a.data;
    MatrixData next;
    for (unsigned long long k = 1; k < n; ++k) {
        matrix_product(a.data, result, next, {size, size, size});
        // The product is written to `next` while `result` is read, so no element is overwritten
        // while still needed. The swap then exchanges the storages without copying elements.
        std::swap(result, next);
        // Looked at after each product, because n may be as large as 2147483647. A stopped run
        // leaves an intermediate power in `result`, which the caller does not print.
        if (check_stop_request()) return false;
    }
    return true;
}

// --- The scalar of the scalar programs. ---

bool zero_scalar_refused(double s) {
    // While the inverse setting is on, scalar_program may use 1 / s as its factor, so a typed zero
    // is refused then. With "Domains Checks" off it is accepted.
    return s == 0 && setting_on(BoolSetting::DomainsChecks) && inverse_on();
}

// With the parser on a prompt without a value leaves; with it off a line without one asks again.
std::optional<double> scalar_typed() {
    const bool parser = setting_on(BoolSetting::SystemInputParser);
    for (;;) {
        const NumberRead read = read_number({BoolSetting::SystemInputParser, "Inserted Scalar", SHOW_RESULT});
        if (parser && !read.value) return std::nullopt;
        platform::discard_pending_input();
        if (read.value && !zero_scalar_refused(*read.value)) return read.value;
        print_error(EINVAL, "Invalid inserted Value");
    }
}

}  // namespace

void sum_program(const ProgramCall& call) {
    Matrix a, b;
    if (!first_matrix(call, a, false)) return;
    if (call.args.size() >= 2) {
        if (!parse_matrix_word(call, 1, b)) return;
        // Both counts must match, so a 3 x 2 matrix cannot be added to a 2 x 3 one although they
        // hold equally many elements.
        if (b.rows != a.rows || b.columns != a.columns) return usage_error(call.entry);
    } else {
        // The first matrix fixes both dimensions, so storage is allocated in full before typing
        // and no column discovery is needed.
        if (!matrix_alloc(b.data, a.dims())) return;
        b.rows = a.rows;
        b.columns = a.columns;
        print_colored(ColorRole::Credits, "Enter second [%hu x %hu] Matrix Elements.\n", static_cast<u16>(a.rows),
                      static_cast<u16>(a.columns));
        print_colored(ColorRole::Credits,
                      "Elements Inserting Carriage will be automatically redirected on second scansion "
                      "(for RAWS Scanning).\n\n");
        if (!matrix_fill(b.data, b.dims(), call.entry.zero_guard)) return;
    }
    print_colored(ColorRole::User, "\nSecond Matrix correctly inserted:\n\n");
    matrix_print(stdout, b.data, b.dims());
    // Read once, so the heading and the arithmetic agree, and before print_result may switch the
    // setting off.
    const bool difference = inverse_on();
    print_colored(ColorRole::System, "\nMatrix %s between First and Second Matrix is:\n",
                  difference ? "Difference" : "Sum");
    // Each result element depends only on the two operands at its own position, so the first
    // matrix can hold the result.
    for (std::size_t i = 0; i < a.rows; ++i)
        for (std::size_t j = 0; j < a.columns; ++j)
            a.data[i][j] = difference ? a.data[i][j] - b.data[i][j] : a.data[i][j] + b.data[i][j];
    print_result(a.data, a.dims());
}

void product_program(const ProgramCall& call) {
    const ProgramMode mode = call.entry.mode;
    const bool power = mode == ProgramMode::MatrixPower;
    Matrix a, b;
    // The power flag doubles as the demand for a square matrix, since only a square one can be
    // multiplied by itself.
    if (!first_matrix(call, a, power)) return;
    unsigned long long n = 0;
    if (power) {
        const std::optional<unsigned long long> read = call.args.size() >= 2 ? power_word(call) : power_typed();
        if (!read) return;
        n = *read;
        // In a power B holds no elements; its counts are set only so that the final print can use
        // b.columns in both branches.
        b.rows = b.columns = a.rows;
    } else if (call.args.size() >= 2) {
        if (!parse_matrix_word(call, 1, b)) return;
        // A 2 x 3 matrix needs a second one with 3 rows: with a 3 x 4 matrix the result is 2 x 4.
        if (b.rows != a.columns) return usage_error(call.entry);
    } else {
        // Both modes take a single column as the second operand, so automatic input need not
        // discover a width.
        const bool column_vector = mode == ProgramMode::MatrixVector || mode == ProgramMode::VectorsScalar;
        if (!second_matrix_typed(b, a.columns, column_vector, call.entry.zero_guard)) return;
    }
    if (!power) {
        print_colored(ColorRole::User, "\n\nSecond Matrix correctly inserted:\n\n");
        matrix_print(stdout, b.data, b.dims());
    }
    print_plain("\n\n");
    const char* what = inverse_on() ? "Quotient" : "Product";
    if (power)
        print_colored(ColorRole::System, "Matrix %s [%hu x %hu] raisen to the Power of: %llu is:", what,
                      static_cast<u16>(a.rows), static_cast<u16>(a.rows), n);
    else
        print_colored(ColorRole::System, "Matrix %s [%hu x %hu] between First and Second Matrix is:", what,
                      static_cast<u16>(a.rows), static_cast<u16>(b.columns));
    print_plain("\n\n");
    if (mode == ProgramMode::VectorsScalar)
        print_colored(ColorRole::System,
                      "Whose unique element is the Scalar Product between two inserted Vectors is:");
    print_plain("\n");
    MatrixData c;
    if (power) {
        // A power stopped by the user returns before print_result, so no result appears and the
        // automatic deactivator does not run.
        if (!raise_to_power(a, n, c)) return;
    } else {
        // The three sizes are the rows of A, the length shared by A's columns and B's rows, and
        // the columns of B.
        matrix_product(a.data, b.data, c, {a.rows, a.columns, b.columns});
    }
    print_result(c, {a.rows, b.columns});
}

void scalar_program(const ProgramCall& call) {
    Matrix m;
    if (!first_matrix(call, m, false)) return;
    print_colored(ColorRole::Credits, "Enter a double floating-point Scalar Number.\n");
    print_exit_hint();
    print_plain("\n");
    double s = 0;
    if (call.args.size() >= 2) {
        if (!argument_number(call.args[1], s)) return;
    } else {
        const std::optional<double> typed = scalar_typed();
        if (!typed) return;
        s = *typed;
    }
    const bool division = call.entry.mode == ProgramMode::ScalarDivision;
    const bool divided = !division && inverse_on();
    if (division)
        print_colored(ColorRole::System, "Scalar %.*f has been correctly divided by the Matrix:\n\n",
                      precision(), s);
    else
        print_colored(ColorRole::System, "Matrix has been correctly %s by the Scalar %.*f:\n\n",
                      divided ? "divided" : "multiplied", precision(), s);
    const double factor = divided ? 1 / s : s;
    for (MatrixRow& row : m.data)
        for (double& e : row) e = division ? s / e : e * factor;
    print_result(m.data, m.dims());
}
