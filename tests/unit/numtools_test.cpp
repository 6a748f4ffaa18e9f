// The numeric tools' routines against values computed independently: closed forms, or mpmath
// to 30 digits where none exists. The evaluation counts of the integrals are those of
// scipy.integrate.quad with the same tolerances and limit.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "numtools/adaptive_quadrature.h"
#include "numtools/bracket_root.h"
#include "numtools/eigen_decomposition.h"
#include "numtools/polynomial_roots.h"
#include "numtools/tool_output.h"
#include "numtools/tool_words.h"

namespace {

// An infinite limit selects the unbounded ranges in the integral table. The root test also passes
// this value to nextafter as the direction away from zero.
constexpr double inf = std::numeric_limits<double>::infinity();
constexpr double pi = std::numbers::pi;

// Progress callback for polynomial_roots and eigen_decompose that lets them run to the end. The
// tests that pass one returning false expect the Stopped end instead.
bool always() { return true; }

// Sorted as the tools print them, real parts made exactly real where negligible.
ComplexVector printed_order(const ComplexVector& values) {
    ComplexVector out;
    // sorted_order yields indices, so the values themselves stay where they are and only this copy
    // is rearranged.
    for (std::size_t k : sorted_order(values)) out.push_back(as_printed(values[k]));
    return out;
}

// Only `got` is sorted here, so `expected` must already be listed in printed order. A failed size
// check leaves this helper but not the calling test.
void expect_values(const ComplexVector& got, const ComplexVector& expected, double tolerance) {
    const ComplexVector sorted = printed_order(got);
    // Has to be fatal: the loop below indexes `sorted` by the size of `expected`.
    ASSERT_EQ(sorted.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        // The tolerance is relative for moduli above 1 and absolute below, so a root at 0 can
        // still be compared. With 1e-14 and an expected -5, the allowance is 5e-14.
        EXPECT_NEAR(sorted[i].real(), expected[i].real(), tolerance * std::max(1.0, std::abs(expected[i]))) << i;
        EXPECT_NEAR(sorted[i].imag(), expected[i].imag(), tolerance * std::max(1.0, std::abs(expected[i]))) << i;
        // A real value must print as real, a complex one as complex.
        EXPECT_EQ(sorted[i].imag() == 0, expected[i].imag() == 0) << i;
    }
}

}  // namespace

TEST(AdaptiveQuadrature, IntegralsAgainstClosedFormsInNoMoreEvaluationsThanQuadpack) {
    struct Case {
        const char* name;
        double (*f)(double);
        double a, b, expected;
        // On finite ranges the counts follow 21 · (2n − 1) for n subintervals: 231 is n = 6, 315
        // is n = 8, and 21 is a single pass without bisection.
        long quad_evaluations;  // scipy.integrate.quad(f, a, b, epsrel=1e-12, epsabs=1e-300, limit=1000)
    };
    const Case cases[] = {
        {"ln x: end-point singularity", [](double x) { return std::log(x); }, 0, 1, -1, 231},
        {"1/sqrt(x)", [](double x) { return 1 / std::sqrt(x); }, 0, 1, 2, 231},
        {"ln x/sqrt(x)", [](double x) { return std::log(x) / std::sqrt(x); }, 0, 1, -4, 315},
        {"sin downwards", [](double x) { return std::sin(x); }, pi, 0, -2, 21},
        {"exp(-x^2) on the whole line", [](double x) { return std::exp(-x * x); }, -inf, inf, std::sqrt(pi), 390},
        {"1/(1+x^2) from 0 up", [](double x) { return 1 / (1 + x * x); }, 0, inf, pi / 2, 105},
        {"exp(x) from -inf", [](double x) { return std::exp(x); }, -inf, 0, 1, 195},
        {"exp(-x)cos(x) from 0 up", [](double x) { return std::exp(-x) * std::cos(x); }, 0, inf, 0.5, 345},
        {"empty range", [](double x) { return x; }, 1, 1, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The value goes out through y, and the returned bool says whether to go on. The wrapper
        // is needed because the table holds plain function pointers, which cannot capture.
        const Integrand f = [&c](double x, double& y) {
            y = c.f(x);
            return true;
        };
        const QuadratureResult r = integrate(f, c.a, c.b);
        EXPECT_EQ(r.end, QuadratureEnd::Converged);
        EXPECT_NEAR(r.value, c.expected, 1e-12 * std::max(1.0, std::fabs(c.expected)));
        // Half the true deviation is the least the estimate may be; for the empty range both sides
        // may be 0.
        EXPECT_GE(r.error, std::fabs(r.value - c.expected) * 0.5);  // the estimate is honest
        // An upper bound, so needing fewer evaluations passes. For the empty range the bound is 0:
        // the integrand must not be called at all.
        EXPECT_LE(r.evaluations, c.quad_evaluations);
    }
}

TEST(AdaptiveQuadrature, TheSubintervalLimitAndAStopEndTheWork) {
    // The integral of 1/x from 0 diverges, so bisection cannot settle it and the work runs into
    // the default limit.
    const Integrand reciprocal = [](double x, double& y) {
        y = 1 / x;
        return true;
    };
    const QuadratureResult divergent = integrate(reciprocal, 0, 1);
    EXPECT_EQ(divergent.end, QuadratureEnd::SubintervalLimit);
    EXPECT_EQ(divergent.subintervals, 1000);
    // The first pass costs 21 evaluations and each of the 999 bisections evaluates two halves, 42
    // more: 21 + 999 · 42 = 41979.
    EXPECT_EQ(divergent.evaluations, 41979);  // 21 · (2 · 1000 − 1), as quad

    long calls = 0;
    const Integrand stops = [&calls](double x, double& y) {
        y = 1 / std::sqrt(x);
        // Calls 1 to 29 return true and the 30th returns false. That is past the first 21-point
        // pass, so the stop arrives in the middle of a bisection.
        return ++calls < 30;
    };
    EXPECT_EQ(integrate(stops, 0, 1, {1e-12, 1e-300, 5}).end, QuadratureEnd::Stopped);
    // Exactly 30 means that no further point was evaluated after the refusal.
    EXPECT_EQ(calls, 30);
}

TEST(BracketRoot, RootsToTheLastBitPolesAndRefusals) {
    struct Case {
        const char* name;
        double (*f)(double);
        double a, b;
        RootEnd end;
        double x;  // the root (within one ulp), or the point reported
    };
    const Case cases[] = {
        {"cos x = x", [](double x) { return std::cos(x) - x; }, 0, 1, RootEnd::Root, 0.739085133215160641655},
        {"x^3 - x - 1", [](double x) { return x * x * x - x - 1; }, 1, 2, RootEnd::Root, 1.324717957244746025961},
        {"sqrt 2, bracket reversed", [](double x) { return x * x - 2; }, 2, 0, RootEnd::Root, std::numbers::sqrt2},
        {"exp x = 2", [](double x) { return std::exp(x) - 2; }, -5, 5, RootEnd::Root, std::numbers::ln2},
        {"a root at an end", [](double x) { return x - 1; }, 1, 3, RootEnd::Root, 1},
        {"no sign change", [](double x) { return x * x + 1; }, 0, 1, RootEnd::NoSignChange, 0},
        {"tan: a pole", [](double x) { return std::tan(x); }, 1, 2, RootEnd::Pole, pi / 2},
        {"1/x: a pole", [](double x) { return 1 / x; }, -1, 2, RootEnd::Pole, 0},
        {"sqrt outside its domain", [](double x) { return std::sqrt(x) - 0.5; }, -1, 1, RootEnd::NotANumber, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const RootFunction f = [&c](double x, double& y) {
            y = c.f(x);
            return true;
        };
        const RootResult r = find_root(f, c.a, c.b);
        EXPECT_EQ(r.end, c.end);
        if (c.end == RootEnd::Root) {
            // The allowance is the gap from |x| to the next larger double, about 2.2e-16 for the
            // root at 1 and half that for 0.739. Taking absolute values makes the same formula fit
            // negative roots.
            EXPECT_LE(std::fabs(r.x - c.x), std::nextafter(std::fabs(c.x), inf) - std::fabs(c.x));
        } else if (c.end != RootEnd::NoSignChange) {
            // A pole is located only approximately, hence the wider tolerance. For NoSignChange
            // the reported x is not checked, and the 0 in the table is a filler.
            EXPECT_NEAR(r.x, c.x, 1e-12);
        }
    }
}

TEST(BracketRoot, TheOutwardSearchFindsABracketOrGivesUpAfterItsDoublings) {
    const RootFunction shifted = [](double x, double& y) {
        // At the start 5 the value is about -4.7, and it turns positive only below 0.739, so the
        // search has to widen by more than 4 to the left.
        y = std::cos(x) - x;
        return true;
    };
    RootResult r = find_root_near(shifted, 5);
    EXPECT_EQ(r.end, RootEnd::Root);
    EXPECT_NEAR(r.x, 0.739085133215160641655, 1e-15);
    // NaN on one side (outside the domain) is stepped over.
    const RootFunction log_like = [](double x, double& y) {
        // The start 0.5 gives about -1.69. Points below 0 give NaN, while the sign change lies to
        // the right, at e.
        y = std::log(x) - 1;
        return true;
    };
    r = find_root_near(log_like, 0.5);
    EXPECT_EQ(r.end, RootEnd::Root);
    // Adjacent doubles near e are about 4.4e-16 apart, so this allows two steps.
    EXPECT_NEAR(r.x, std::numbers::e, 1e-15);
    long calls = 0;
    const RootFunction positive = [&calls](double x, double& y) {
        ++calls;
        y = x * x + 1;
        return true;
    };
    EXPECT_EQ(find_root_near(positive, 0).end, RootEnd::NoSignChange);
    // That is 123 calls: 61 distances with two points each, plus the start. Changing the number of
    // doublings changes this count.
    EXPECT_EQ(calls, 1 + 2 * 61);  // the start, then both sides for 60 doublings and the first step
}

TEST(PolynomialRoots, RealAndComplexRootsAsNumpyRootsFindsThem) {
    using C = std::complex<double>;
    // Imaginary part of the complex cube roots of 1, which are -1/2 ± h·i.
    const double h = std::sqrt(3.0) / 2;
    struct Case {
        const char* name;
        // Highest power first: {0, 0, 2, -1} is 2x − 1 with the root 0.5, and {1, -1, 0, 0} is
        // x²(x − 1) with a double root at 0.
        std::vector<double> coefficients;
        ComplexVector roots;  // sorted by real part, then imaginary part
    };
    // The roots of x^3 - 3x^2 + 4x - 2 all have real part 1, so their expected order rests on the
    // imaginary parts alone.
    const std::vector<Case> cases = {
        {"(x-1)(x-2)(x-3)", {1, -6, 11, -6}, {1, 2, 3}},
        {"x^2 + 1", {1, 0, 1}, {C(0, -1), C(0, 1)}},
        {"x^2 - 2x + 5", {1, -2, 5}, {C(1, -2), C(1, 2)}},
        {"x^3 - 1", {1, 0, 0, -1}, {C(-0.5, -h), C(-0.5, h), 1}},
        {"x^3 - 3x^2 + 4x - 2", {1, -3, 4, -2}, {C(1, -1), 1, C(1, 1)}},
        {"leading zeros lower the degree", {0, 0, 2, -1}, {0.5}},
        {"trailing zeros are roots at 0", {1, -1, 0, 0}, {0, 0, 1}},
        {"x^4 - 10x^3 + 35x^2 - 50x + 24", {1, -10, 35, -50, 24}, {1, 2, 3, 4}},
        {"a constant has none", {7}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PolynomialRoots r = polynomial_roots(c.coefficients, always);
        EXPECT_EQ(r.end, RootsEnd::Done);
        expect_values(r.roots, c.roots, 1e-13);
    }
    // With all coefficients zero every number is a root, so this has an end of its own, unlike the
    // constant 7, which is Done with an empty list.
    EXPECT_EQ(polynomial_roots({0, 0, 0}, always).end, RootsEnd::AllZero);
    EXPECT_EQ(polynomial_roots({1, 2, 3, 4, 5, 6}, [] { return false; }).end, RootsEnd::Stopped);
}

TEST(EigenDecomposition, ValuesAndUnitVectorsOfSymmetricAndOtherMatrices) {
    using C = std::complex<double>;
    const double s2 = std::numbers::sqrt2;
    struct Case {
        const char* name;
        std::vector<std::vector<double>> a;
        ComplexVector values;
        bool symmetric;
    };
    const std::vector<Case> cases = {
        {"non-symmetric, real", {{1, 2}, {3, -4}}, {-5, 2}, false},
        {"a rotation: a complex pair", {{0, -1}, {1, 0}}, {C(0, -1), C(0, 1)}, false},
        {"symmetric 2 x 2", {{2, 1}, {1, 2}}, {1, 3}, true},
        {"symmetric tridiagonal", {{2, -1, 0}, {-1, 2, -1}, {0, -1, 2}}, {2 - s2, 2, 2 + s2}, true},
        // mpmath.eig at 30 digits.
        {"3 x 3 with a complex pair", {{4, -2, 1}, {3, 6, -4}, {2, 1, 8}},
         {C(4.810030296148604372235, -2.871947716838266998993), C(4.810030296148604372235, 2.871947716838266998993),
          8.379939407702791255530},
         false},
        {"1 x 1", {{-3}}, {-3}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::size_t n = c.a.size();
        const EigenResult r = eigen_decompose(c.a, n, true, always);
        ASSERT_EQ(r.end, EigenEnd::Done);
        EXPECT_EQ(r.symmetric, c.symmetric);
        // expect_values sorts a copy, so r.values keeps its order and r.values[k] still belongs to
        // r.vectors[k] below.
        expect_values(r.values, c.values, 1e-14);
        ASSERT_EQ(r.vectors.size(), n);
        for (std::size_t k = 0; k < n; ++k) {
            const ComplexVector& v = r.vectors[k];
            double norm = 0, largest = 0;
            std::size_t at = 0;
            for (std::size_t i = 0; i < n; ++i) {
                // std::norm is the squared modulus, so the sum is the squared length, which is 1
                // for a unit vector without taking a root.
                norm += std::norm(v[i]);
                // The strict comparison keeps the first of exactly equal moduli.
                if (std::abs(v[i]) > largest) largest = std::abs(v[i]), at = i;
            }
            EXPECT_NEAR(norm, 1, 1e-14);
            // An eigenvector is fixed only up to a complex factor of modulus 1. The convention
            // checked here removes that freedom: the largest component is exactly real, without a
            // rounding remainder, and positive.
            EXPECT_EQ(v[at].imag(), 0);
            EXPECT_GT(v[at].real(), 0);
            for (std::size_t i = 0; i < n; ++i) {  // A·v = λ·v
                std::complex<double> av = 0;
                // For {{1, 2}, {3, -4}} and λ = 2 the vector is along (2, 1), and A·(2, 1) = (4,
                // 2). A vector paired with the wrong value would fail here.
                for (std::size_t j = 0; j < n; ++j) av += c.a[i][j] * v[j];
                EXPECT_LT(std::abs(av - r.values[k] * v[i]), 1e-13) << k << "," << i;
            }
        }
        // The eigenvalues within each matrix of the table are distinct, so its vectors are
        // independent.
        EXPECT_FALSE(vectors_defective(r.vectors));
    }
}

TEST(EigenDecomposition, ADefectiveMatrixIsToldApart) {
    // Each matrix repeats one eigenvalue but has a single eigenvector direction, the first axis.
    for (const auto& a : {std::vector<std::vector<double>>{{1, 1}, {0, 1}},
                          std::vector<std::vector<double>>{{2, 1, 0}, {0, 2, 1}, {0, 0, 2}}}) {
        const EigenResult r = eigen_decompose(a, a.size(), true, always);
        // A defective matrix still ends as Done; only vectors_defective tells it apart.
        ASSERT_EQ(r.end, EigenEnd::Done);
        EXPECT_TRUE(vectors_defective(r.vectors));
    }
    const std::vector<std::vector<double>> four = {{1, 2, 3, 4}, {5, 6, 7, 8}, {9, 1, 2, 3}, {4, 5, 6, 0}};
    EXPECT_EQ(eigen_decompose(four, 4, false, [] { return false; }).end, EigenEnd::Stopped);
}

TEST(ToolWords, ListsSplitOutsideParenthesesAndComplexTexts) {
    // The comma inside max(2,3) must not split, or the call would break into "max(2" and "3)".
    EXPECT_EQ(split_top_level_commas("1,max(2,3),-4"), (std::vector<std::string>{"1", "max(2,3)", "-4"}));
    EXPECT_EQ(split_top_level_commas("5"), (std::vector<std::string>{"5"}));
    EXPECT_EQ(complex_text({1.5, 0}), "1.50");
    EXPECT_EQ(complex_text({1, -2}), "1.00 - 2.00i");
    // The negative zero must lose its sign, or the text would start with "-0.00".
    EXPECT_EQ(complex_text({-0.0, 0.5}), "0.00 + 0.50i");
    // Here the ratio is about 3.3e-14.
    EXPECT_EQ(complex_text({3, 1e-13}), "3.00");  // below 1e-12 of the modulus: real
    // Unlike complex_text, point_text does not pad to two decimals.
    EXPECT_EQ(point_text(0.1), "0.1");
}
