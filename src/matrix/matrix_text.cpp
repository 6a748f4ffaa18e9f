// matrix/matrix_text.cpp — parsing the one-line text form, printing rows, and keeping the
// last matrix printed on the console.
#include "matrix/matrix_text.h"

#include <algorithm>
#include <limits>
#include <new>
#include <string>

#include "matrix/decimal_text.h"
#include "platform/console.h"
#include "settings/layout.h"
#include "shell/output.h"
#include "shell/saved_number.h"

namespace {

// Row and column counts are stored as std::uint16_t, so parsing stops at 65535 in either direction
// and the narrowing casts in parse_rows can't wrap.
constexpr std::size_t max_dimension = std::numeric_limits<std::uint16_t>::max();

// Replaced by matrix_print after a console listing, and shared by the accessors at the end of the
// file.
Matrix last_printed = {{}, 1, 1};

// Calls `take` with each non-empty field of `text` between `separator` characters.
template <typename Take>
void for_each_field(std::string_view text, char separator, Take take) {
    // Empty fields are skipped, so "1,,2" yields two fields, not three. The scan ends early once
    // `take` returns false.
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t stop = text.find(separator, start);
        // The last field has no separator after it; stopping at text.size() puts `start` one past
        // the end, which ends the loop.
        if (stop == std::string_view::npos) stop = text.size();
        if (stop > start && !take(text.substr(start, stop - start))) return;
        start = stop + 1;
    }
}

// Storage grows one entry at a time with "Lazy Execution" on, by blocks of the stabilizer
// factor otherwise; both end trimmed to the final size.
template <typename T>
void make_room(std::vector<T>& v) {
    if (v.size() < v.capacity()) return;
    v.reserve(v.size() + (setting_on(BoolSetting::LazyExecution) ? 1 : growth_block()));
}

bool plain_element(std::string_view text, double& value) {
    value = leading_decimal_value(text);
    return true;
}

void parse_rows(std::string_view text, Matrix& m, ElementReader element_value) {
    for_each_field(text, ';', [&](std::string_view row_text) {
        // Returning false ends the outer scan, so rows past the limit are dropped and the parse
        // still succeeds.
        if (m.data.size() == max_dimension) return false;
        const bool first = m.data.empty();
        make_room(m.data);
        // The first row sets the width; later rows start at that width filled with zeros. With
        // "1,2,3;4" the second row becomes 4, 0, 0.
        m.data.emplace_back(first ? 0 : m.columns, 0.0);
        MatrixRow& row = m.data.back();
        std::size_t taken = 0;
        for_each_field(row_text, ',', [&](std::string_view element) {
            double value = 0.0;
            // A rejected element is skipped without advancing `taken`, so the next accepted one
            // takes its column.
            if (!element_value(element, value)) return true;
            if (first) {
                if (row.size() == max_dimension) return false;
                make_room(row);
                row.push_back(value);
            } else {
                // Elements beyond the first row's width are ignored: "1,2;3,4,5" keeps 3 and 4.
                if (taken == row.size()) return false;
                row[taken] = value;
            }
            ++taken;
            return true;
        });
        if (first) {
            row.shrink_to_fit();
            m.columns = static_cast<std::uint16_t>(row.size());
        }
        return true;
    });
    m.data.shrink_to_fit();
    m.rows = static_cast<std::uint16_t>(m.data.size());
}

}  // namespace

bool matrix_parse(std::string_view text, Matrix& out, ElementReader read_element) {
    // Parsing fills a local matrix, so `out` never holds a half-built result: it gets the whole
    // matrix, or an empty default one when memory runs out.
    Matrix parsed;
    try {
        parse_rows(text, parsed, read_element ? read_element : plain_element);
    } catch (const std::bad_alloc&) {
        out = Matrix();
        report_out_of_memory(nullptr);
        return false;
    }
    out = std::move(parsed);
    return true;
}

void matrix_print(std::FILE* stream, const MatrixData& data, MatrixDims dims) {
    const bool console = stream == stdout;
    const int precision = current_layout().precision;
    // The stored rows may be fewer than `dims` claims, so both loops are bounded by the smaller
    // count.
    const std::size_t rows = std::min<std::size_t>(dims.rows, data.size());
    if (console) print_stream(stream, "\n");
    for (std::size_t i = 0; i < rows; ++i) {
        if (console) platform::stop_if_terminating();  // a long listing; a file is written whole
        const std::size_t columns = std::min<std::size_t>(dims.columns, data[i].size());
        for (std::size_t j = 0; j < columns; ++j) {
            // A file holds what reads back: an element too wide for its digits is exact.
            char number[fixed_text_size];
            const std::string_view text = console ? format_fixed(number, data[i][j], precision)
                                                  : saved_number_text(number, data[i][j], precision);
            write_stream(stream, std::string(text).append("; "));
        }
        print_stream(stream, "\n");
    }
    if (!console) return;
    print_stream(stream, "\n\n");
    print_stream(stream, "\n");
    // An empty matrix leaves the remembered one in place, and reprinting the remembered matrix
    // must not copy it onto itself.
    if (data.empty() || &data == &last_printed.data) return;
    // The dimensions change only once the copy has succeeded.
    if (matrix_copy(last_printed.data, data, dims)) {
        last_printed.rows = dims.rows;
        last_printed.columns = dims.columns;
    }
}

Matrix& last_printed_matrix() { return last_printed; }

void reset_last_printed_matrix() { last_printed = {{}, 1, 1}; }

bool copy_last_printed_into(Matrix& current) {
    if (!last_printed.has_storage() || !current.has_storage()) return false;
    // `current` takes the new dimensions only after its data has been copied; on failure they stay
    // as they were.
    if (!matrix_copy(current.data, last_printed.data, last_printed.dims())) return false;
    current.rows = last_printed.rows;
    current.columns = last_printed.columns;
    return true;
}
