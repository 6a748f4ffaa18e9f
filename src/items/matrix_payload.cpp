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
    void view(bool several) override {
        if (!matrix.has_storage()) {
            report_no_storage();
            return;
        }
        if (several) print_system("\nSelected Matrix:\n\n");
        matrix_print(stdout, matrix.data, matrix.dims());
    }
    std::unique_ptr<ItemPayload> clone() const override {
        return std::make_unique<MatrixPayload>(*this);
    }
};

MatrixPayload* current = nullptr;

// The elements of one line: the words between blanks. The line is read whole, and its last
// number counts even when the line break follows it directly.
std::vector<double> line_elements(const std::string& line) {
    std::vector<double> elements;
    std::size_t start = 0;
    while (start < line.size()) {
        std::size_t stop = line.find(' ', start);
        if (stop == std::string::npos) stop = line.size();
        double value = 0;
        if (stop > start && read_matrix_element(line.substr(start, stop - start), value))
            elements.push_back(value);
        start = stop + 1;
    }
    return elements;
}

// The first line's element count sets the columns: a shorter line is padded with 0 (an empty
// line is a row of zeros), a longer one loses its extra elements. Without columns the matrix
// holds nothing.
bool read_rows(const std::string& path, Matrix& matrix) {
    const bool opened = read_file_lines(path, [&matrix](std::string& line) {
        std::vector<double> row = line_elements(line);
        if (matrix.data.empty()) {
            if (row.size() > max_dimension) row.resize(max_dimension);
            matrix.columns = static_cast<std::uint16_t>(row.size());
        }
        row.resize(matrix.columns, 0.0);
        matrix.data.push_back(std::move(row));
        return matrix.data.size() < max_dimension;
    });
    if (matrix.columns == 0) matrix.data.clear();
    matrix.rows = static_cast<std::uint16_t>(matrix.data.size());
    return opened;
}


}  // namespace

std::unique_ptr<ItemPayload> load_matrix_payload(const std::string& path) {
    const std::time_t start = platform::now();
    auto payload = std::make_unique<MatrixPayload>();
    if (!read_rows(path, payload->matrix)) return nullptr;
    if (setting_on(BoolSetting::ShowAverageTimeAfterOperations)) {
        print_plain("%s", SEPARATOR_LINE);
        print_system("Average Time: %.*f;\n", 2, static_cast<double>(platform::now() - start));
        print_plain("%s", SEPARATOR_LINE);
    }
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
        !item_save(current_index(ItemType::Matrix), ItemType::Matrix))
        return;
    if (copy_last_printed_into(current->matrix))
        print_system("\nCurrent Matrix has been equalled\nto Last Matrix Printed.\n\n");
}

Matrix* current_matrix() { return current ? &current->matrix : nullptr; }

Matrix* matrix_of(Item& item) {
    auto* payload = dynamic_cast<MatrixPayload*>(item.payload.get());
    return payload ? &payload->matrix : nullptr;
}
