// items/matrix_input.cpp — the element prompt, the fixed and the automatic matrix input, the
// fill of an allocated matrix and the dimension prompts. An element refused at a layout limit
// is never asked again: no answer could change it, so the input ends there instead of looping.
#include "items/matrix_input.h"

#include <cmath>
#include <string>

#include "expr/expression_prompt.h"
#include "expr/number_read.h"
#include "items/item_lists.h"
#include "items/matrix_payload.h"
#include "matrix/matrix_text.h"
#include "platform/console.h"
#include "settings/layout.h"
#include "shell/messages.h"
#include "shell/output.h"
#include "shell/prompt.h"
#include "shell/shell_state.h"

namespace {

using u16 = unsigned short;  // the printed form of positions and dimensions

// Reads matrices element by element from the console, either into dimensions asked for first or
// growing until input is refused. matrix_input clears its target and picks the mode by a setting;
// both modes, like matrix_fill, step through positions and call element_prompt, which stores an
// accepted value itself and reports how the read ended. The caller turns that result into a step
// forward, a step back, a repeat, an end, or a copy of the current matrix. Limits come from the
// current layout at each check. When input fails, matrix_input empties the target again.
std::uint16_t max_rows() { return current_layout().matrix_max_rows; }
std::uint16_t max_columns() { return current_layout().matrix_max_columns; }

bool matrix_items_loaded() { return item_count(ItemType::Matrix) > 0; }

bool zero_refused(double value, bool zero_guard) {
    return zero_guard && value == 0 && setting_on(BoolSetting::DomainsChecks) &&
           setting_on(BoolSetting::InverseOperations);
}

// Makes element (r, c) addressable without touching what is stored.
void ensure_element(MatrixData& data, std::size_t r, std::size_t c) {
    // Growth only: longer rows and existing values stay, and new places hold 0.0. element_prompt
    // relies on this before it indexes data[r][c].
    if (data.size() <= r) data.resize(r + 1);
    if (data[r].size() <= c) data[r].resize(c + 1, 0.0);
}

// A cursor over the elements of a matrix of `columns` columns, row by row.
struct Cursor {
    std::uint16_t r = 0, c = 0;
    bool at_origin() const { return r == 0 && c == 0; }
    void advance(std::uint16_t columns) {
        // With 3 columns, (0,2) advances to (1,0). After the last element r equals the row count,
        // which ends the loops over fixed dimensions.
        if (++c >= columns) {
            c = 0;
            ++r;
        }
    }
    void retreat(std::uint16_t columns) {
        // The reverse step: (1,0) goes back to (0,2) with 3 columns. At the origin nothing moves,
        // so callers test at_origin first and treat Back there as leaving.
        if (c > 0) {
            --c;
        } else if (r > 0) {
            --r;
            c = static_cast<std::uint16_t>(columns - 1);
        }
    }
};

void report_wrong_current(MatrixDims dims) {
    print_error(EPERM, "You cannot use Current Matrix because\nit doesn't have %hu Raws and %hu Columns",
                static_cast<u16>(dims.rows), static_cast<u16>(dims.columns));
}

// "set" where the dimensions are fixed: the current matrix when it has exactly `dims`.
enum class Take { Taken, Refused, Failed };
Take take_current_of_dims(MatrixData& data, MatrixDims dims) {
    const Matrix* current = current_matrix();
    // A null matrix and missing storage are ruled out before the dimensions are compared. A [2 X
    // 3] request refuses a [3 X 2] matrix, although both hold six elements.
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
Take take_current_any(Matrix& out, bool square, const char* message) {
    if (!matrix_items_loaded()) {
        print_message<messages::no_items_loaded>("Matrix");
        return Take::Refused;
    }
    const Matrix* current = current_matrix();
    if (!current || !current->has_storage() || current->rows == 0 || current->columns == 0) {
        print_message<messages::current_matrix_unallocated>();
        return Take::Refused;
    }
    if (square && current->rows != current->columns) {
        print_error(EPERM, "You cannot use Current Matrix because\nit isn't a Quad one");
        return Take::Refused;
    }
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

// Reads the rows × columns elements already allocated in `m` (only the first row for a row
// vector). True when they were read or the current matrix was taken (`taken` is then set).
bool read_fixed(Matrix& m, const MatrixInputOptions& options, bool& taken) {
    const bool chars_insert = setting_on(BoolSetting::MatrixesCharsInsert);
    const std::uint16_t rows = options.shape == VectorShape::Row ? 1 : m.rows;
    Cursor at;
    while (at.r < rows) {
        const ElementResult result = element_prompt(m.data, {at.r, at.c}, options.square, options.zero_guard);
        if (result == ElementResult::Entered) {
            at.advance(m.columns);
            continue;
        }
        // Abort comes only from the origin, so it always leaves here; Back leaves at the origin
        // and elsewhere returns to the previous element, whose stored value stays until a new one
        // replaces it.
        if (result == ElementResult::Back || result == ElementResult::Abort) {
            if (at.at_origin()) return false;
            at.retreat(m.columns);
            continue;
        }
        // With characters allowed, any other result skips the element and leaves what is stored
        // there. This test precedes the one for UseCurrent, so "set" also just skips in this mode.
        if (chars_insert) {
            at.advance(m.columns);
            continue;
        }
        if (result == ElementResult::UseCurrent && matrix_items_loaded()) {
            const Take take = take_current_of_dims(m.data, m.dims());
            if (take == Take::Failed) return false;
            if (take == Take::Taken) return taken = true;
            continue;
        }
        if (result == ElementResult::Refused && element_at_limit({at.r, at.c}, options.square))
            return false;
        print_error(EPERM, "You cannot insert characters");
    }
    return true;
}

bool input_fixed(Matrix& m, const MatrixInputOptions& options) {
    MatrixDims dims;
    if (options.square) {
        if (!dimension_prompt(dims.rows, DimensionMode::Square)) return false;
        dims.columns = dims.rows;
    } else if (!dimensions_prompt(dims)) {
        return false;
    }
    if (!matrix_alloc(m.data, dims)) return false;
    // read_fixed takes its bounds from these two fields, so they are set before it runs; a failure
    // after this is undone by matrix_input.
    m.rows = dims.rows;
    m.columns = dims.columns;
    bool taken = false;
    if (!read_fixed(m, options, taken)) return false;
    if (!taken) echo_matrix(m);
    return true;
}

// The first row of the automatic mode: elements until one is refused; each one entered is a
// column. Returns the column count, 0 when the user left; `taken` when "set" was used.
std::uint16_t discover_columns(Matrix& m, const MatrixInputOptions& options, bool& taken, bool& failed) {
    std::uint16_t columns = 0;
    for (;;) {
        // columns is both the count so far and the index of the next element: after three entries
        // the prompt asks for index 3, and a refusal there returns 3.
        const ElementResult result = element_prompt(m.data, {0, columns}, options.square, options.zero_guard);
        switch (result) {
            case ElementResult::Entered: ++columns; break;
            case ElementResult::Refused: return columns;
            case ElementResult::Back:
            case ElementResult::Abort:
                if (columns == 0) return 0;
                // The value given up stays in the row past the new count; a new entry overwrites
                // it, or input_automatic trims it with the final resize.
                --columns;
                break;
            case ElementResult::UseCurrent: {
                const Take take = take_current_any(m, options.square, "\nYou are correctly using Current Matrix.\n\n");
                if (take == Take::Refused) break;
                taken = take == Take::Taken;
                failed = take == Take::Failed;
                return 0;
            }
        }
    }
}

// What a refused element does in the later rows of the automatic mode.
enum class RowEnd { AskAgain, EndInput, GiveUp };
RowEnd refused_in_row(const Cursor& at, const MatrixInputOptions& options, bool chars_insert) {
    const bool at_limit = element_at_limit({at.r, at.c}, options.square);
    // A square matrix needs as many rows as the first row has columns: it cannot end early.
    if (options.square) {
        if (at_limit) return RowEnd::GiveUp;
        print_error(EPERM, "You cannot enter an alphanumeric value\nif you haven't entered all elements of last raw");
        return RowEnd::AskAgain;
    }
    // Example with 3 columns: a refusal at (2,0) ends the input with two full rows; at (2,1) it is
    // an error unless characters are allowed or a limit is reached.
    if (chars_insert || at.c == 0 || at_limit) return RowEnd::EndInput;
    print_error(EPERM, "You cannot enter an alphanumeric value\nif you haven't entered all elements of last raw");
    return RowEnd::AskAgain;
}

bool input_automatic(Matrix& m, const MatrixInputOptions& options) {
    print_colored(ColorRole::Credits, "And when you reach desired raws %s columns diumensions, %s.\n\n",
                  options.square ? "=" : "and",
                  setting_on(BoolSetting::MatrixesItemsInsertingParser) ? "press ENTER"
                                                                       : "insert an alphanumeric value");
    const bool chars_insert = setting_on(BoolSetting::MatrixesCharsInsert);
    m.data.assign(1, MatrixRow{});
    std::uint16_t columns = 1;
    Cursor at;
    // A column vector has a known width of 1, so it skips the discovery and starts at (0,0); the
    // other shapes have read row 0 there and go on at row 1.
    if (options.shape != VectorShape::Column) {
        bool taken = false, failed = false;
        columns = discover_columns(m, options, taken, failed);
        // taken is tested first because discover_columns returns 0 for a taken matrix too, and m
        // already has its dimensions then.
        if (taken) return true;
        if (columns == 0) return false;
        at.r = 1;
    }
    const std::uint16_t wanted_rows = options.square ? columns : 0;  // 0: until a row is refused
    // A row vector never enters this loop. A square input of 3 columns stops once at.r is 3;
    // otherwise wanted_rows is 0 and the loop runs until a result inside it ends the input.
    while (options.shape != VectorShape::Row && !(wanted_rows && at.r == wanted_rows)) {
        // The whole row is created at once with zeros, so elements skipped when characters are
        // allowed have a value.
        ensure_element(m.data, at.r, columns - 1u);
        const ElementResult result = element_prompt(m.data, {at.r, at.c}, options.square, options.zero_guard);
        if (result == ElementResult::Entered) {
            at.advance(columns);
            continue;
        }
        if (result == ElementResult::Back || result == ElementResult::Abort) {
            if (at.at_origin()) return false;
            at.retreat(columns);
            continue;
        }
        if (result == ElementResult::Refused) {
            const RowEnd end = refused_in_row(at, options, chars_insert);
            if (end == RowEnd::GiveUp) return false;
            if (end == RowEnd::EndInput) break;
            continue;
        }
        // Only UseCurrent is left at this point. With characters allowed it skips the element;
        // otherwise it tries to take the current matrix, which replaces all that was entered so
        // far.
        if (chars_insert) {
            at.advance(columns);
            continue;
        }
        const Take take = take_current_any(m, options.square, "\nYou're correctly using Current Matrix.\n\n");
        if (take == Take::Failed) return false;
        if (take == Take::Taken) return true;
    }
    // at.r counts the completed rows, since the cursor enters a new row only after a full one.
    // Ending at (2,1) gives two rows, and the resize drops the begun third one.
    const std::uint16_t rows = options.shape == VectorShape::Row ? 1 : at.r;
    if (rows == 0) return false;
    m.data.resize(rows);
    // Trims row 0, which can be longer after Back in discover_columns, so every row has exactly
    // columns elements.
    for (MatrixRow& row : m.data) row.resize(columns, 0.0);
    m.rows = rows;
    m.columns = columns;
    echo_matrix(m);
    return true;
}

}  // namespace

std::uint16_t square_limit() {
    const unsigned area = unsigned{max_rows()} * max_columns();
    // The floating-point root is only a starting value that the two integer loops adjust. Limits
    // of 6 and 4 give an area of 24, whose root 4.9 is cut to 4: 16 fits and 25 does not, so 4
    // stays.
    auto limit = static_cast<unsigned>(std::sqrt(static_cast<double>(area)));
    while (limit * limit > area) --limit;
    while ((limit + 1) * (limit + 1) <= area) ++limit;
    return static_cast<std::uint16_t>(limit);
}

bool element_at_limit(MatrixDims position, bool square) {
    if (square && (position.rows >= square_limit() || position.columns >= square_limit())) return true;
    return position.rows >= max_rows() || position.columns >= max_columns();
}

ElementResult element_prompt(MatrixData& data, MatrixDims position, bool square, bool zero_guard) {
    const std::uint16_t r = position.rows, c = position.columns;
    // These tests match element_at_limit, so a caller can later tell a refusal by limit from one
    // by input. They run before the prompt, so nothing is read at a limit.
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
    const bool origin = r == 0 && c == 0;
    for (;;) {
        // Leftover input is dropped before and after the read, so that it cannot answer this
        // prompt or the next.
        platform::discard_pending_input();
        const NumberRead read = read_number({BoolSetting::SystemInputParser, label.c_str(), SHOW_RESULT});
        platform::discard_pending_input();
        if (read.end == InputEnd::Set) return ElementResult::UseCurrent;
        if (read.end == InputEnd::Back) return ElementResult::Back;
        // The order matters: an empty line at the origin must be caught here, since the next test
        // would ask again for any missing value at the origin.
        if (read.end == InputEnd::Empty && origin) return ElementResult::Abort;
        if (!read.value) {
            // Away from the origin, a missing value that is not an interrupt is Refused, which the
            // automatic mode takes as the end of the first row.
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
        ensure_element(data, r, c);
        data[r][c] = value;
        return ElementResult::Entered;
    }
}

bool matrix_input(Matrix& out, const MatrixInputOptions& options) {
    print_colored(ColorRole::Credits, "\n\nEnter%s Matrix", options.square ? " Quad" : "");
    print_colored(ColorRole::Credits, " by following procedure you'll see.\n");
    // The old content goes first, so a failed input leaves a 0 by 0 matrix, not the previous one.
    matrix_free(out.data);
    out.rows = out.columns = 0;
    const bool done = setting_on(BoolSetting::MatrixesAutomaticInserting) ? input_automatic(out, options)
                                                                          : input_fixed(out, options);
    if (!done) {
        matrix_free(out.data);
        out.rows = out.columns = 0;
    }
    return done;
}

bool matrix_fill(MatrixData& data, MatrixDims dims, bool zero_guard) {
    if (dims.rows == 0 || dims.columns == 0) return true;
    if (!matrix_fits(data, dims.rows, dims.columns) && !matrix_widen_rows(data, dims.rows, dims.columns))
        return false;
    const bool chars_insert = setting_on(BoolSetting::MatrixesCharsInsert);
    Cursor at;
    while (at.r < dims.rows) {
        const ElementResult result = element_prompt(data, {at.r, at.c}, false, zero_guard);
        if (result == ElementResult::Entered) {
            at.advance(dims.columns);
            continue;
        }
        if (result == ElementResult::Back || result == ElementResult::Abort) {
            if (at.at_origin()) return false;
            at.retreat(dims.columns);
            continue;
        }
        if (chars_insert) {
            at.advance(dims.columns);
            continue;
        }
        if (result == ElementResult::UseCurrent && matrix_items_loaded()) {
            const Take take = take_current_of_dims(data, dims);
            // Taken ends the fill with success and Failed with false; only Refused asks the
            // element again, after the reason has been shown.
            if (take != Take::Refused) return take == Take::Taken;
            continue;
        }
        // In the first row any refused entry ends the fill, as does "set" with no matrix item
        // loaded; in later rows only a limit does, and other entries are asked again.
        if (at.r == 0 || element_at_limit({at.r, at.c}, false)) return false;
        print_error(EPERM, "You cannot enter characters");
    }
    return true;
}

bool dimensions_prompt(MatrixDims& dims) {
    const bool parser = setting_on(BoolSetting::SystemInputParser);
    print_colored(ColorRole::Credits, "\nEnter RAWS and COLUMNS as expected:\n[RAWS%sCOLUMNS].\n",
                  parser ? "]\n[" : " ");
    if (parser) print_colored(ColorRole::System, "Press ENTER to exit SubProgram.\n\n");
    for (;;) {
        double rows = 0, columns = 0;
        bool valid = false;
        if (parser) {
            const NumberRead r = read_number({BoolSetting::SystemInputParser, "Inserted RAWS", SHOW_RESULT});
            // COLUMNS are asked only after valid RAWS; otherwise valid stays false and the end of
            // the first read decides what follows.
            if (r.value && whole_in_range(*r.value, 1, max_rows())) {
                rows = *r.value;
                const NumberRead c =
                    read_number({BoolSetting::SystemInputParser, "Inserted COLUMNS", SHOW_RESULT});
                if (c.value) columns = *c.value;
                valid = c.value && whole_in_range(columns, 1, max_columns());
            }
        } else {
            valid = scan_prompt(2, "%lf %lf", &rows, &columns) && whole_in_range(rows, 1, max_rows()) &&
                    whole_in_range(columns, 1, max_columns());
        }
        platform::discard_pending_input();
        // dims is written only here, after both range checks, so the casts to 16 bits lose nothing
        // and a failed prompt leaves the caller's value.
        if (valid) {
            dims = {static_cast<std::uint16_t>(rows), static_cast<std::uint16_t>(columns)};
            return true;
        }
        // An interrupt asks again without a message and an invalid entry with one; any other end
        // leaves with false.
        const InputEnd end = last_input_end();
        if (end == InputEnd::Interrupted) continue;
        if (end != InputEnd::Invalid) return false;
        print_error(EDOM,
                    "Invalid [RAWS COLUMNS] format.\nYou have to insert non-negative RAWS and COLUMNS,\n"
                    "and must be respectively less than di: %hu and %hu",
                    static_cast<u16>(max_rows()), static_cast<u16>(max_columns()));
    }
}

bool dimension_prompt(std::uint16_t& value, DimensionMode mode) {
    print_plain("\n");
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
    if (setting_on(BoolSetting::SystemInputParser)) print_colored(ColorRole::System, "Press ENTER to exit SubProgram.\n\n");
    const std::optional<double> read = ask_number(
        {BoolSetting::SystemInputParser, "Inserted DIMENSION is", SHOW_RESULT},
        [limit](double v) { return whole_in_range(v, 1, limit); },
        [limit] {
            print_error(EDOM, "Invalid inserted Value.\nMust be a non-negative integer less than: %hu",
                        static_cast<u16>(limit));
        });
    if (!read) return false;
    // The predicate has accepted only whole numbers from 1 to limit, so the cast fits 16 bits.
    value = static_cast<std::uint16_t>(*read);
    return true;
}
