// input/matrix_typing.cpp — the element prompt, the element-entry loop, the fixed and the
// automatic matrix input, the fill of an allocated matrix and the dimension prompts. An
// element refused at a layout limit is never asked again: no answer could change it, so the
// input ends there instead of looping.
#include "input/matrix_typing.h"

#include <cmath>
#include <string>

#include "expr/number_read.h"
#include "input/expression_prompt.h"
#include "input/number_prompt.h"
#include "matrix/matrix_text.h"
#include "platform/console.h"
#include "settings/layout.h"
#include "shell/messages.h"
#include "shell/output.h"

namespace {

using u16 = unsigned short;  // the printed form of positions and dimensions

std::uint16_t max_rows() { return current_layout().matrix_max_rows; }
std::uint16_t max_columns() { return current_layout().matrix_max_columns; }

// All three conditions must hold besides the zero itself, so switching off either setting lets a 0
// through even for a program that asks for the guard. The comparison also catches negative zero.
bool zero_refused(double value, bool zero_guard) {
    return zero_guard && value == 0 && setting_on(BoolSetting::DomainsChecks) &&
           setting_on(BoolSetting::InverseOperations);
}

// Makes element (r, c) addressable without touching what is stored.
void ensure_element(MatrixData& data, std::size_t r, std::size_t c) {
    // The row has to exist before data[r] can be looked at. Both steps only grow: for r = 2 and c
    // = 3 in an empty matrix, three rows result, and just the last one gets four cells of 0.0.
    if (data.size() <= r) data.resize(r + 1);
    if (data[r].size() <= c) data[r].resize(c + 1, 0.0);
}

void report_wrong_current(MatrixDims dims) {
    print_error(EPERM, "You cannot use Current Matrix because\nit doesn't have %hu Raws and %hu Columns",
                static_cast<u16>(dims.rows), static_cast<u16>(dims.columns));
}

// "set" where the dimensions are fixed: the current matrix when it has exactly `dims`.
enum class Take { Taken, Refused, Failed };
// The match is exact on both dimensions: a 3 x 2 current matrix is refused for a 2 x 3 one,
// although both hold six elements. Refused is returned before anything is copied, so the elements
// typed so far stay; Failed means the copy itself did not succeed.
Take take_current_of_dims(MatrixData& data, MatrixDims dims, const Matrix* current) {
    if (!current || !current->has_storage() || current->rows != dims.rows ||
        current->columns != dims.columns) {
        report_wrong_current(dims);
        return Take::Refused;
    }
    if (!matrix_copy(data, current->data, dims)) return Take::Failed;
    print_system("\nYou're correctly using Current Matrix.\n\n");
    return Take::Taken;
}

// "set" in the automatic mode: any current matrix (a square one for a square input). With no
// matrix item, or one without content, the element is asked again after saying so.
Take take_current_any(Matrix& out, bool square, const char* message, CurrentMatrixSource source) {
    // The source is asked at each "set", not once at the start, so the answer reflects what is
    // current at that moment.
    const CurrentMatrix found = source();
    if (!found.items_loaded) {
        print_message<messages::no_items_loaded>("Matrix");
        return Take::Refused;
    }
    const Matrix* current = found.matrix;
    if (!current || !current->has_storage() || current->rows == 0 || current->columns == 0) {
        print_message<messages::current_matrix_unallocated>();
        return Take::Refused;
    }
    if (square && current->rows != current->columns) {
        print_error(EPERM, "You cannot use Current Matrix because\nit isn't a Quad one");
        return Take::Refused;
    }
    // The dimensions are set after the copy has succeeded. On Failed, both automatic loops leave,
    // and type_matrix then frees the data and zeroes the dimensions.
    if (!matrix_copy(out.data, current->data, current->dims())) return Take::Failed;
    out.rows = current->rows;
    out.columns = current->columns;
    print_system("%s", message);
    return Take::Taken;
}

void echo_matrix(const Matrix& m) {
    print_colored(ColorRole::System, "\nInserted [%hu X %hu] Matrix is:\n\n", static_cast<u16>(m.rows),
                 static_cast<u16>(m.columns));
    matrix_print(stdout, m.data, m.dims());
}

// The steps of a matrix of known size for a refused element or "set": the next element
// ("Matrixes Chars Insert"), the current matrix of these dims, or `refusal` and the element
// again; an element beyond the layout's limits (or any in the first row with
// `leave_in_first_row`) leaves.
OtherElement fixed_size_steps(MatrixData& data, MatrixDims dims, bool square, bool leave_in_first_row,
                              const char* refusal, CurrentMatrixSource source) {
    // The returned function refers to data and holds copies of the rest, so data must outlive it.
    // Both callers use it within a single enter_elements call on that same matrix.
    return [&data, dims, square, leave_in_first_row, refusal, source](const ElementCursor& at,
                                                                      ElementResult result) {
        // This comes before the other cases, so with the setting on, "set" also just skips the
        // element, which keeps the value it already had. Moving on cannot loop forever at a layout
        // limit, because the area has a fixed number of rows.
        if (setting_on(BoolSetting::MatrixesCharsInsert)) return ElementStep::Next;
        // The source is called for "set" alone. Other results get an empty CurrentMatrix, whose
        // items_loaded is false, so they go on to the refusal below, as does a "set" when no items
        // are loaded.
        if (const CurrentMatrix found = result == ElementResult::UseCurrent ? source() : CurrentMatrix{};
            found.items_loaded) {
            const Take take = take_current_of_dims(data, dims, found.matrix);
            if (take == Take::Failed) return ElementStep::Leave;
            return take == Take::Taken ? ElementStep::Taken : ElementStep::AskAgain;
        }
        if (element_at_limit({at.r, at.c}, square) || (leave_in_first_row && at.r == 0))
            return ElementStep::Leave;
        print_error(EPERM, "%s", refusal);
        return ElementStep::AskAgain;
    };
}

// Reads the rows × columns elements already allocated in `m` (only the first row for a row
// vector). True when they were read or the current matrix was taken (`taken` is then set).
bool read_fixed(Matrix& m, const MatrixInputOptions& options, bool& taken, CurrentMatrixSource source) {
    const ElementArea area{options.shape == VectorShape::Row ? std::uint16_t{1} : m.rows, m.columns,
                           options.square, options.zero_guard};
    ElementCursor at;
    const ElementStep end = enter_elements(
        m.data, at, area,
        fixed_size_steps(m.data, m.dims(), options.square, false, "You cannot insert characters", source));
    taken = end == ElementStep::Taken;
    return end != ElementStep::Leave;
}

bool input_fixed(Matrix& m, const MatrixInputOptions& options, CurrentMatrixSource source) {
    MatrixDims dims;
    if (options.square) {
        if (!dimension_prompt(dims.rows, DimensionMode::Square)) return false;
        dims.columns = dims.rows;
    } else if (!dimensions_prompt(dims)) {
        return false;
    }
    // The prompts have succeeded by this point, so leaving them costs no allocation. If the
    // element entry is abandoned later, type_matrix releases this storage.
    if (!matrix_alloc(m.data, dims)) return false;
    m.rows = dims.rows;
    m.columns = dims.columns;
    bool taken = false;
    if (!read_fixed(m, options, taken, source)) return false;
    // A matrix taken with "set" is not echoed; the message printed when it was taken stands in for
    // that.
    if (!taken) echo_matrix(m);
    return true;
}

// The first row of the automatic mode: elements until one is refused; each one entered is a
// column. Returns the column count, 0 when the user left; `taken` when "set" was used.
std::uint16_t discover_columns(Matrix& m, const MatrixInputOptions& options, bool& taken,
                               CurrentMatrixSource source) {
    ElementCursor at;
    // With columns 0 the cursor never wraps, so the row stays 0 and the loop runs until a step
    // ends it. A column beyond the layout's limit arrives as Refused as well, and so closes the
    // row normally: with a limit of 10, the eleventh prompt finishes with at.c at 10.
    const ElementStep end = enter_elements(
        m.data, at, {1, 0, options.square, options.zero_guard}, [&](const ElementCursor&, ElementResult result) {
            if (result == ElementResult::Refused) return ElementStep::Finish;
            const Take take =
                take_current_any(m, options.square, "\nYou are correctly using Current Matrix.\n\n", source);
            if (take == Take::Refused) return ElementStep::AskAgain;
            return take == Take::Taken ? ElementStep::Taken : ElementStep::Leave;
        });
    taken = end == ElementStep::Taken;
    // The cursor stands on the refused element, so its zero-based column equals the number of
    // elements before it: three numbers and then a word give 3.
    return end == ElementStep::Finish ? at.c : 0;
}

// What a refused element does in the later rows of the automatic mode.
enum class RowEnd { AskAgain, EndInput, GiveUp };
// EndInput keeps the whole rows entered so far, whereas GiveUp makes the entire input fail. The
// caller turns these answers into loop steps.
RowEnd refused_in_row(const ElementCursor& at, const MatrixInputOptions& options, bool chars_insert) {
    const bool at_limit = element_at_limit({at.r, at.c}, options.square);
    // A square matrix needs as many rows as the first row has columns: it cannot end early.
    if (options.square) {
        // The prompt would refuse this position again without reading, so AskAgain here would loop
        // forever.
        if (at_limit) return RowEnd::GiveUp;
        print_error(EPERM, "You cannot enter an alphanumeric value\nif you haven't entered all elements of last raw");
        return RowEnd::AskAgain;
    }
    // At column 0 the previous row is complete, so the matrix can end. With 3 columns, a word at r
    // = 2, c = 0 leaves two rows; at c = 1 the element is asked again, unless chars_insert is on.
    if (chars_insert || at.c == 0 || at_limit) return RowEnd::EndInput;
    print_error(EPERM, "You cannot enter an alphanumeric value\nif you haven't entered all elements of last raw");
    return RowEnd::AskAgain;
}

bool input_automatic(Matrix& m, const MatrixInputOptions& options, CurrentMatrixSource source) {
    print_colored(ColorRole::Credits, "And when you reach desired raws %s columns diumensions, %s.\n\n",
                  options.square ? "=" : "and",
                  setting_on(BoolSetting::MatrixesItemsInsertingParser) ? "press ENTER"
                                                                       : "insert an alphanumeric value");
    const bool chars_insert = setting_on(BoolSetting::MatrixesCharsInsert);
    m.data.assign(1, MatrixRow{});
    std::uint16_t columns = 1;
    ElementCursor at;
    // A column vector has a known width of 1, so it skips the discovery and its reading starts at
    // the first element. The other shapes learn their width from row 0.
    if (options.shape != VectorShape::Column) {
        bool taken = false;
        columns = discover_columns(m, options, taken, source);
        // take_current_any has already set the data and both dimensions, so the trimming and the
        // echo below are passed over.
        if (taken) return true;
        if (columns == 0) return false;
        // The first row is already stored. Starting at row 1 with the width now known lets "back"
        // step from there to the last element of row 0.
        at.r = 1;
    }
    if (options.shape != VectorShape::Row) {
        // A square matrix has as many rows as the first row has columns; others end at a
        // refused row.
        const ElementArea area{options.square ? columns : std::uint16_t{0}, columns, options.square,
                               options.zero_guard};
        const ElementStep end = enter_elements(m.data, at, area, [&](const ElementCursor& here, ElementResult result) {
            if (result == ElementResult::Refused) {
                const RowEnd row_end = refused_in_row(here, options, chars_insert);
                if (row_end == RowEnd::GiveUp) return ElementStep::Leave;
                return row_end == RowEnd::EndInput ? ElementStep::Finish : ElementStep::AskAgain;
            }
            if (chars_insert) return ElementStep::Next;
            const Take take =
                take_current_any(m, options.square, "\nYou're correctly using Current Matrix.\n\n", source);
            if (take == Take::Failed) return ElementStep::Leave;
            return take == Take::Taken ? ElementStep::Taken : ElementStep::AskAgain;
        });
        if (end == ElementStep::Leave) return false;
        if (end == ElementStep::Taken) return true;
    }
    // For shapes other than Row, the cursor's row counts the completed rows, because the one it
    // stands on was not finished.
    const std::uint16_t rows = options.shape == VectorShape::Row ? 1 : at.r;
    // This can happen when "back" led into the first row again and a refusal there ended the input
    // with chars_insert on: no whole row is counted, so it is treated as leaving.
    if (rows == 0) return false;
    // Each prompt creates its row or cell before asking, so a refused one leaves an extra: three
    // rows and a word at the fourth give four stored rows, cut to three here. The loop below does
    // the same for columns, including values left beyond the width after going back in the first
    // row.
    m.data.resize(rows);
    for (MatrixRow& row : m.data) row.resize(columns, 0.0);
    m.rows = rows;
    m.columns = columns;
    echo_matrix(m);
    return true;
}

}  // namespace

std::uint16_t square_limit() {
    // Converting to unsigned first keeps the product out of int, where two large 16-bit limits
    // could overflow.
    const unsigned area = unsigned{max_rows()} * max_columns();
    // The floating-point root may land slightly off after rounding, so the two loops correct it in
    // whole numbers. For 10 rows and 20 columns the area is 200 and the result 14, since 196 fits
    // and 225 does not.
    auto limit = static_cast<unsigned>(std::sqrt(static_cast<double>(area)));
    while (limit * limit > area) --limit;
    while ((limit + 1) * (limit + 1) <= area) ++limit;
    return static_cast<std::uint16_t>(limit);
}

// These tests must stay in step with those at the top of element_prompt. If a limit were checked
// there and not here, callers would ask again for an element that is refused every time. Positions
// are zero-based, so with a limit of 14 the last one accepted is 13.
bool element_at_limit(MatrixDims position, bool square) {
    if (square && (position.rows >= square_limit() || position.columns >= square_limit())) return true;
    return position.rows >= max_rows() || position.columns >= max_columns();
}

// Limits are checked before anything is read, so a refusal there needs no input from the user.
// After that the loop repeats until there is a storable number or an answer the caller must
// handle.
ElementResult element_prompt(MatrixData& data, MatrixDims position, bool square, bool zero_guard) {
    const std::uint16_t r = position.rows, c = position.columns;
    if (square && (r >= square_limit() || c >= square_limit())) {
        print_error(EDOM, "MAX RAWS per COLUMNS Reached");
        return ElementResult::Refused;
    }
    if (r >= max_rows()) {
        print_error(EDOM, "MAX RAWS Reached");
        return ElementResult::Refused;
    }
    if (c >= max_columns()) {
        print_error(EDOM, "MAX COLUMNS Reached");
        return ElementResult::Refused;
    }
    const u16 row_shown = static_cast<u16>(r + 1), column_shown = static_cast<u16>(c + 1);
    print_colored(ColorRole::Credits, "\nEnter [%hu,%hu] Matrix Element.\n", row_shown, column_shown);
    const std::string label =
        format_text("[%hu,%hu] Matrix Element correctly inserted", row_shown, column_shown);
    // The first element is treated differently: an empty answer means leaving, and other input
    // without a number is asked again. Past the limit checks, it therefore cannot return Refused,
    // which the automatic mode would take as the end of a row.
    const bool origin = r == 0 && c == 0;
    for (;;) {
        platform::discard_pending_input();
        const NumberRead read = read_number({BoolSetting::SystemInputParser, label.c_str(), SHOW_RESULT});
        platform::discard_pending_input();
        // The two words are tested before the value; without that, a read that carries no number
        // would end up as Refused below.
        if (read.end == InputEnd::Set) return ElementResult::UseCurrent;
        if (read.end == InputEnd::Back) return ElementResult::Back;
        if (read.end == InputEnd::Empty && origin) return ElementResult::Abort;
        if (!read.value) {
            // Past the first element, a Ctrl+C repeats the prompt, while an empty line or text
            // returns Refused. That is what lets ENTER or a word end the automatic input.
            if (read.end == InputEnd::Interrupted || origin) continue;
            return ElementResult::Refused;
        }
        const double value = *read.value;
        if (!setting_on(BoolSetting::MatrixesItemsInsertingParser))
            print_colored(ColorRole::User, "%s: %.*f.\n\n", label.c_str(),
                          static_cast<int>(current_layout().precision), value);
        if (zero_refused(value, zero_guard)) {
            print_error(EDOM, "You cannot enter a 0 because program is performing a Division somewhere");
            continue;
        }
        if (check_overflow(value, false)) continue;
        // The matrix is first touched here, so a 0 or an overflowing number refused above leaves
        // the element's earlier value in place.
        ensure_element(data, r, c);
        data[r][c] = value;
        return ElementResult::Entered;
    }
}

void ElementCursor::advance(std::uint16_t columns) {
    // The increment happens even when columns is 0; the second test then prevents the wrap. With 3
    // columns, (0,2) goes to (1,0), while in an open row it goes to (0,3).
    if (++c >= columns && columns != 0) {
        c = 0;
        ++r;
    }
}

void ElementCursor::retreat(std::uint16_t columns) {
    // With 3 columns, (2,0) goes back to (1,2), and the origin stays where it is. Stepping back a
    // row needs a non-zero columns, which holds because an open row never leaves row 0.
    if (c > 0) {
        --c;
    } else if (r > 0) {
        --r;
        c = static_cast<std::uint16_t>(columns - 1);
    }
}

ElementStep enter_elements(MatrixData& data, ElementCursor& at, const ElementArea& area,
                           const OtherElement& other) {
    while (area.rows == 0 || at.r < area.rows) {
        // With a known width the whole row is sized at once, so elements skipped by a Next step
        // exist as well, holding 0.0 if they are new. An open row grows by one cell for each
        // prompt.
        ensure_element(data, at.r, area.columns != 0 ? area.columns - 1u : at.c);
        const ElementResult result = element_prompt(data, {at.r, at.c}, area.square, area.zero_guard);
        if (result == ElementResult::Entered) {
            at.advance(area.columns);
            continue;
        }
        // Abort is returned at the first element alone, so it always leaves. Going back erases
        // nothing: the earlier value stays until a new one is accepted in its place.
        if (result == ElementResult::Back || result == ElementResult::Abort) {
            if (at.at_origin()) return ElementStep::Leave;
            at.retreat(area.columns);
            continue;
        }
        const ElementStep step = other(at, result);
        // AskAgain matches neither test, so the cursor stays put and the loop prompts for the same
        // element. A handler must not give that answer at a layout limit.
        if (step == ElementStep::Next) at.advance(area.columns);
        if (step == ElementStep::Finish || step == ElementStep::Leave || step == ElementStep::Taken)
            return step;
    }
    // Filling the last row reports the same result as a Finish step. The cursor then stands at row
    // area.rows, column 0, which is how the automatic mode gets the row count of a square matrix.
    return ElementStep::Finish;
}

bool type_matrix(Matrix& out, const MatrixInputOptions& options, CurrentMatrixSource current) {
    print_colored(ColorRole::Credits, "\n\nEnter%s Matrix", options.square ? " Quad" : "");
    print_colored(ColorRole::Credits, " by following procedure you'll see.\n");
    // The old content goes before any prompt, so cancelling does not bring it back.
    matrix_free(out.data);
    out.rows = out.columns = 0;
    const bool done = setting_on(BoolSetting::MatrixesAutomaticInserting)
                          ? input_automatic(out, options, current)
                          : input_fixed(out, options, current);
    // The input functions return false from several points with storage partly filled, and rely on
    // this one place to clean up.
    if (!done) {
        matrix_free(out.data);
        out.rows = out.columns = 0;
    }
    return done;
}

bool type_matrix_elements(MatrixData& data, MatrixDims dims, bool zero_guard,
                          CurrentMatrixSource current) {
    // Zero dimensions must not reach the loop: there, rows 0 means no end without a Finish step,
    // and columns 0 means a row of open length.
    if (dims.rows == 0 || dims.columns == 0) return true;
    if (!matrix_fits(data, dims.rows, dims.columns) && !matrix_widen_rows(data, dims.rows, dims.columns))
        return false;
    ElementCursor at;
    // The flag for the first row is on here, unlike in read_fixed: with "Matrixes Chars Insert"
    // off, a word at the third element of row 0 leaves, while in row 1 it is reported and asked
    // again, unless a layout limit is reached.
    const ElementStep end = enter_elements(
        data, at, {dims.rows, dims.columns, false, zero_guard},
        fixed_size_steps(data, dims, false, true, "You cannot enter characters", current));
    // Both a full matrix and one taken with "set" count as success.
    return end != ElementStep::Leave;
}

bool dimensions_prompt(MatrixDims& dims) {
    const bool parser = setting_on(BoolSetting::SystemInputParser);
    print_colored(ColorRole::Credits, "\nEnter RAWS and COLUMNS as expected:\n[RAWS%sCOLUMNS].\n",
                  parser ? "]\n[" : " ");
    print_exit_hint();
    const auto rows_valid = [](double v) { return whole_in_range(v, 1, max_rows()); };
    // COLUMNS has no check of its own in this table; the pair test passed to ask_numbers covers it
    // together with RAWS.
    const NumberField fields[] = {{"Inserted RAWS", rows_valid}, {"Inserted COLUMNS", nullptr}};
    double values[2] = {0, 0};
    const bool asked = ask_numbers(
        values, fields, BoolSetting::SystemInputParser, SHOW_RESULT,
        [&](std::span<const double> v) { return rows_valid(v[0]) && whole_in_range(v[1], 1, max_columns()); },
        [] {
            print_error(EDOM,
                        "Invalid [RAWS COLUMNS] format.\nYou have to insert non-negative RAWS and COLUMNS,\n"
                        "and must be respectively less than di: %hu and %hu",
                        static_cast<u16>(max_rows()), static_cast<u16>(max_columns()));
        });
    if (!asked) return false;
    // The casts to 16 bits rely on ask_numbers returning true just for values that passed the pair
    // test, which keeps them whole and within the layout's limits.
    dims = {static_cast<std::uint16_t>(values[0]), static_cast<std::uint16_t>(values[1])};
    return true;
}

bool dimension_prompt(std::uint16_t& value, DimensionMode mode) {
    print_plain("\n");
    // Starts as the limit for a square matrix, which the Square case keeps; the other two cases
    // replace it. The check and its error message both use the final number, so they agree.
    std::uint16_t limit = square_limit();
    switch (mode) {
        case DimensionMode::Rows:
            limit = max_rows();
            print_colored(ColorRole::Credits, "Enter Matrix %s.", "RAWS");
            break;
        case DimensionMode::Columns:
            limit = max_columns();
            print_colored(ColorRole::Credits, "Enter Matrix %s.", "COLUMNS");
            break;
        case DimensionMode::Square: print_colored(ColorRole::Credits, "Enter Quad Matrix DIMENSION."); break;
    }
    print_exit_hint();
    const std::optional<double> read = ask_number(
        {BoolSetting::SystemInputParser, "Inserted DIMENSION is", SHOW_RESULT},
        [limit](double v) { return whole_in_range(v, 1, limit); },
        [limit] {
            print_error(EDOM, "Invalid inserted Value.\nMust be a non-negative integer less than: %hu",
                        static_cast<u16>(limit));
        });
    if (!read) return false;
    // Written after a successful read, so the caller's value survives when the user leaves.
    value = static_cast<std::uint16_t>(*read);
    return true;
}
