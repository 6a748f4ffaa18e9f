// items/matrix_payload.cpp — Matrix items: the matrix, its file of one line per row, the
// current matrix, and the copy of the last printed matrix that Ctrl+C or "get" asks for.
#include "items/matrix_payload.h"

#include <vector>

#include "expr/number_read.h"
#include "items/atomic_file.h"
#include "matrix/decimal_text.h"
#include "matrix/matrix_text.h"
#include "platform/clock.h"
#include "settings/layout.h"
#include "shell/file_helpers.h"
#include "shell/messages.h"
#include "shell/output.h"

namespace {

constexpr std::size_t max_dimension = 0xFFFF;

void report_no_storage() { print_message<messages::current_matrix_unallocated>(); }

class MatrixPayload final : public ItemPayload {
public:
    Matrix matrix;

    // Only a matrix with storage is written: the file is never emptied for nothing.
    bool save(const std::string& path) override {
        if (!matrix.has_storage()) {
            report_no_storage();
            return false;
        }
        return replace_file_atomically(path, [this](std::FILE* file) {
            matrix_print(file, matrix.data, matrix.dims());
            return true;
        });
    }
    bool refuses_save() const override { return !matrix.has_storage(); }
    void view(bool several) override {
        if (!matrix.has_storage()) {
            report_no_storage();
            return;
        }
        if (several) print_colored(ColorRole::System, "\nSelected Matrix:\n\n");
        matrix_print(stdout, matrix.data, matrix.dims());
    }
    std::unique_ptr<ItemPayload> clone() const override {
        return std::make_unique<MatrixPayload>(*this);
    }

    // The matrix programs change the current matrix in place.
    std::uint64_t fingerprint() const {
        Fingerprint print;
        print.add(matrix.rows);
        print.add(matrix.columns);
        for (const MatrixRow& row : matrix.data) {
            print.add(row.size());
            print.add(row.data(), row.size() * sizeof(double));
        }
        return print.value();
    }
    bool differs_from_cleared() const override { return fingerprint() != cleared_; }
    void remember_content() override { cleared_ = fingerprint(); }
    std::uint64_t cleared_ = 0;
};

MatrixPayload* current = nullptr;

// The elements of one line: the words between blanks. The line is read whole, and its last
// number counts even when the line break follows it directly. `dropped` tells that a word was
// not a number.
std::vector<double> line_elements(const std::string& line, bool& dropped) {
    std::vector<double> elements;
    std::size_t start = 0;
    // One element past the most a row may hold is enough to refuse the file.
    while (start < line.size() && elements.size() <= max_dimension) {
        std::size_t stop = line.find(' ', start);
        if (stop == std::string::npos) stop = line.size();
        double value = 0;
        if (stop > start) {
            if (read_matrix_element(std::string_view(line).substr(start, stop - start), value))
                elements.push_back(value);
            else
                dropped = true;
        }
        start = stop + 1;
    }
    return elements;
}

enum class RowsRead { Whole, Lossy, TooLarge, Unopened };

// The first line's element count sets the columns: a shorter line is padded with 0 (an empty
// line is a row of zeros), a longer one loses its extra elements; either makes the load lossy,
// and the first such row is told. Without columns the matrix holds nothing.
RowsRead read_rows(const std::string& path, Matrix& matrix) {
    std::size_t lossy_row = 0;  // 1-based; 0 while every row loaded whole
    bool too_large = false;
    const LinesRead read = read_file_lines(path, [&](std::string& line) {
        bool dropped = false;
        std::vector<double> row = line_elements(line, dropped);
        if (matrix.data.empty()) {
            if (row.size() > max_dimension) {
                too_large = true;
                return false;
            }
            matrix.columns = static_cast<std::uint16_t>(row.size());
        }
        if (matrix.data.size() == max_dimension) {
            too_large = true;
            return false;
        }
        if ((dropped || row.size() != matrix.columns) && lossy_row == 0)
            lossy_row = matrix.data.size() + 1;
        row.resize(matrix.columns, 0.0);
        matrix.data.push_back(std::move(row));
        return true;
    });
    if (read == LinesRead::Unopened) return RowsRead::Unopened;
    if (too_large) {
        matrix = Matrix{};
        print_error(EFBIG, "Matrix File:\n%s\nholds more than %zu rows or columns: not loaded",
                    path.c_str(), max_dimension);
        return RowsRead::TooLarge;
    }
    if (matrix.columns == 0) matrix.data.clear();
    matrix.rows = static_cast<std::uint16_t>(matrix.data.size());
    if (lossy_row == 0) return read == LinesRead::Cut ? RowsRead::Lossy : RowsRead::Whole;
    print_system("\nMatrix File:\n%s\ndid not load whole: row %zu does not hold %u numbers\n"
                 "(short rows are padded with 0, long ones are cut).\n\n",
                 path.c_str(), lossy_row, static_cast<unsigned>(matrix.columns));
    return RowsRead::Lossy;
}


}  // namespace

std::unique_ptr<ItemPayload> load_matrix_payload(const std::string& path) {
    const std::time_t start = platform::now();
    auto payload = std::make_unique<MatrixPayload>();
    const RowsRead read = read_rows(path, payload->matrix);
    if (read == RowsRead::Unopened || read == RowsRead::TooLarge) return nullptr;
    payload->lossy = read == RowsRead::Lossy;
    if (setting_on(BoolSetting::ShowAverageTimeAfterOperations)) {
        const QuietHidden timing;
        print_plain("%s", SEPARATOR_LINE);
        print_colored(ColorRole::System, "Average Time: %.*f;\n", 2,
                      static_cast<double>(platform::now() - start));
        print_plain("%s", SEPARATOR_LINE);
    }
    payload->clear_changed();
    return payload;
}

void make_matrix_current(ItemPayload* payload) {
    current = dynamic_cast<MatrixPayload*>(payload);
}

// Ctrl+C at a prompt, or "get": the current matrix takes the last printed one, after the
// current matrix item has been saved when autosaving is on.
void copy_last_printed_into_current() {
    if (!current || item_count(ItemType::Matrix) == 0 || !current->matrix.has_storage() ||
        !last_printed_matrix().has_storage())
        return;
    if (setting_on(BoolSetting::ListsItemsAutosaving) &&
        !item_save_if_changed(current_index(ItemType::Matrix), ItemType::Matrix))
        return;
    if (copy_last_printed_into(current->matrix))
        print_system("\nCurrent Matrix has been equalled\nto Last Matrix Printed.\n\n");
}

Matrix* current_matrix() { return current ? &current->matrix : nullptr; }

Matrix* matrix_of(Item& item) {
    auto* payload = dynamic_cast<MatrixPayload*>(item.payload.get());
    return payload ? &payload->matrix : nullptr;
}
