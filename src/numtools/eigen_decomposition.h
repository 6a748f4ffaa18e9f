// numtools/eigen_decomposition.h — all eigenvalues of a real square matrix, and on request an
// eigenvector for each. A symmetric matrix is diagonalised by cyclic Jacobi rotations
// (orthonormal vectors, small eigenvalues to full relative accuracy); any other is balanced,
// reduced to Hessenberg form by Householder reflections and brought to real Schur form by the
// shifted double QR algorithm, its vectors found by back substitution. Both work in the
// widest floating format the machine has and round their results to doubles.
#pragma once
#include <complex>
#include <cstdint>
#include <functional>
#include <vector>

using ComplexVector = std::vector<std::complex<double>>;

enum class EigenEnd : std::uint8_t { Done, NoConvergence, Stopped };

struct EigenResult {
    ComplexVector values;
    // vectors[k] belongs to values[k]: unit length, its largest component real and positive.
    std::vector<ComplexVector> vectors;
    bool symmetric = false;
    EigenEnd end = EigenEnd::Done;
};

// `a` holds n rows of at least n elements, all finite. `keep_going` is asked once per
// iteration; false stops the work (Stopped).
EigenResult eigen_decompose(const std::vector<std::vector<double>>& a, std::size_t n,
                            bool want_vectors, const std::function<bool()>& keep_going);

// True when the vectors (as eigen_decompose gives them) do not span the space: the smallest
// singular value of the matrix they form is negligible beside the largest.
bool vectors_defective(const std::vector<ComplexVector>& vectors);
