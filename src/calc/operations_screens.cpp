// calc/operations_screens.cpp — operations 81 and 82: a random matrix of a × b elements, and
// the operations list.
#include "calc/operation_list.h"
#include "calc/operation_support.h"
#include "numlib/truncation.h"
#include "matrix/matrix.h"
#include "items/random_fill.h"
#include "settings/layout.h"
#include "shell/output.h"
#include "shell/shell_state.h"

namespace {

// No layout allows more than 255 rows or columns; without the checks that is still the limit.
constexpr OperandRange matrix_side{0, 255};

OperationResult random_matrix(double a, double b) {
    const Layout& l = current_layout();
    if (domains_checks() && (a < 1 || b < 1 || a > l.matrix_max_rows || b > l.matrix_max_columns)) {
        print_error(EDOM,
                    "Invalid [RAWS COLUMNS] format.\nYou have to insert non-negative and non-zero "
                    "RAWS and COLUMNS.\nand must be respectively less than: %hu and %hu",
                    static_cast<unsigned short>(l.matrix_max_rows),
                    static_cast<unsigned short>(l.matrix_max_columns));
        return std::nullopt;
    }
    if (!integers_fit(a, matrix_side, b, matrix_side)) return std::nullopt;
    const MatrixDims dims{static_cast<std::uint16_t>(truncate_to_u64(a)),
                          static_cast<std::uint16_t>(truncate_to_u64(b))};
    MatrixData data;
    if (!matrix_alloc(data, dims)) return std::nullopt;
    random_fill(data, dims);
    matrix_free(data);
    return std::nullopt;
}

}  // namespace

OperationResult run_screen(const OperationRequest& r) {
    if (r.number == op::random_matrix) return random_matrix(r.a, r.b);
    list_operations();
    return std::nullopt;
}
