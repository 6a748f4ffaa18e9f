// expr/functions/functions_matrix.cpp — determinant, norms, trace, rank and ill-condition of a matrix
// given by its sizes and its elements row by row, and the scalar product of two vectors.
// Sizes are whole numbers 1 … 65535 and the element count is computed in full width: a size
// outside that range, or fewer elements than the count, makes the call store nothing.
#include <cstdint>
#include <optional>

#include "expr/functions/argument_values.h"
#include "expr/integer_conversions.h"
#include "expr/functions/internal_function_impls.h"
#include "matrix/matrix_algorithms.h"

namespace {

std::optional<std::uint16_t> matrix_size(double x) {
    if (!(x >= 1.0 && x < 65536.0)) return std::nullopt;
    return static_cast<std::uint16_t>(x);
}

// The sizes from argument `first` on (one for a square matrix), then the elements. `data`
// stays empty when the call is to store nothing; elements beyond the count are not evaluated.
EngineError read_matrix(const CallFrame& f, int first, bool square, MatrixData& data, MatrixDims& dims) {
    double rows = 0.0, columns = 0.0;
    if (auto code = f.arg(first, rows); failed(code)) return code;
    if (square) columns = rows;
    else if (auto code = f.arg(first + 1, columns); failed(code)) return code;
    const int elements = first + (square ? 1 : 2);
    const auto r = matrix_size(rows), c = matrix_size(columns);
    if (!r || !c) return EngineError::Ok;
    const std::size_t count = std::size_t{*r} * *c;
    if (count > static_cast<std::size_t>(f.arg_count - elements)) return EngineError::Ok;
    ArgumentValues values;
    if (auto code = values.evaluate(f, elements, count); failed(code)) return code;
    dims = {*r, *c};
    if (!matrix_alloc(data, dims)) return EngineError::Ok;  // reported by the allocation
    flatten(data, dims, values.data(), FlattenDirection::FromVector);
    return EngineError::Ok;
}

// A square matrix from argument `first` on, and the value `compute` gives for it.
template <class Compute>
EngineError square_matrix_value(const CallFrame& f, int first, Compute compute) {
    MatrixData data;
    MatrixDims dims;
    if (auto code = read_matrix(f, first, true, data, dims); failed(code)) return code;
    if (data.empty()) return EngineError::Ok;
    const std::optional<double> value = compute(data, dims.rows);
    if (value) *f.result = *value;
    return EngineError::Ok;
}

}  // namespace

EngineError fn_det(const CallFrame& f) {
    return square_matrix_value(f, 0, [](MatrixData& a, std::uint16_t n) {
        return std::optional<double>(determinant(a, n));
    });
}

// norm(t, n, …): t (a 16-bit value's low 8 bits) non-zero picks the infinity norm.
EngineError fn_norm(const CallFrame& f) {
    double t = 0.0;
    if (auto code = f.arg(0, t); failed(code)) return code;
    const auto flag = engine_int::checked_low8(t);
    if (!flag) return EngineError::MathDomainError;
    return square_matrix_value(f, 1, [&](MatrixData& a, std::uint16_t n) {
        return std::optional<double>(norm_1_inf(a, n, *flag != 0));
    });
}

EngineError fn_trace(const CallFrame& f) {
    return square_matrix_value(f, 0, [](MatrixData& a, std::uint16_t n) {
        return std::optional<double>(trace(a, n));
    });
}

// The rank is never negative; the SVD's −1 means it ran out of memory (and said so).
EngineError fn_rank(const CallFrame& f) {
    MatrixData data;
    MatrixDims dims;
    if (auto code = read_matrix(f, 0, false, data, dims); failed(code)) return code;
    if (data.empty()) return EngineError::Ok;
    const int rank = matrix_rank(data, dims);
    if (rank >= 0) *f.result = static_cast<double>(rank);
    return EngineError::Ok;
}

// ‖A‖·‖A⁻¹‖ with the P-norm; a singular matrix (or exhausted memory) stores nothing.
EngineError fn_illchk(const CallFrame& f) {
    return square_matrix_value(f, 0, [](MatrixData& a, std::uint16_t n) -> std::optional<double> {
        const double of_a = norm_p(a, n);
        if (!matrix_widen_rows(a, n, 2 * std::size_t{n}) || !invert(a, n)) return std::nullopt;
        for (MatrixRow& row : a) row.erase(row.begin(), row.begin() + n);
        return of_a * norm_p(a, n);
    });
}

// sprod(n, x1 … xn, y1 … yn): the count is checked before anything accumulates; the result
// then starts from 0 and takes one product per y, so a failing y leaves the partial sum.
EngineError fn_sprod(const CallFrame& f) {
    double size = 0.0;
    if (auto code = f.arg(0, size); failed(code)) return code;
    const auto n = matrix_size(size);
    if (!n || 2 * std::size_t{*n} > static_cast<std::size_t>(f.arg_count - 1)) return EngineError::Ok;
    *f.result = 0.0;
    ArgumentValues x;
    if (auto code = x.evaluate(f, 1, *n); failed(code)) return code;
    for (int i = 0; i < *n; ++i) {
        double y = 0.0;
        if (auto code = f.arg(1 + *n + i, y); failed(code)) return code;
        *f.result += x.data()[i] * y;
    }
    return EngineError::Ok;
}
