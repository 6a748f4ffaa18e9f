// numtools/adaptive_quadrature.cpp — the rules, the ordered list of subintervals, the ε table
// and the bisection loop that ties them together.
#include "numtools/adaptive_quadrature.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <vector>

namespace {

constexpr double epmach = std::numeric_limits<double>::epsilon();
constexpr double uflow = std::numeric_limits<double>::min();
constexpr double oflow = std::numeric_limits<double>::max();

// One rule applied to [a, b]: the Kronrod value, its error estimate, the integral of |f| and
// of |f − mean|.
struct Estimate {
    double result = 0, error = 0, absolute = 0, deviation = 0;
};

// Shared by both rules: the error from the Gauss–Kronrod difference, scaled as the deviation
// of f suggests and never below what rounding allows.
double scaled_error(double difference, double absolute, double deviation) {
    double error = difference;
    if (deviation != 0 && error != 0) error = deviation * std::min(1.0, std::pow(200 * error / deviation, 1.5));
    if (absolute > uflow / (50 * epmach)) error = std::max(epmach * 50 * absolute, error);
    return error;
}

// Kronrod abscissae (descending, the last the centre) and weights; the Gauss weights of the
// embedded rule belong to the abscissae of odd index.
constexpr std::array<double, 11> xgk21 = {
    0.995657163025808080735527280689003, 0.973906528517171720077964012084452,
    0.930157491355708226001207180059508, 0.865063366688984510732096688423493,
    0.780817726586416897063717578345042, 0.679409568299024406234327365114874,
    0.562757134668604683339000099272694, 0.433395394129247190799265943165784,
    0.294392862701460198131126603103866, 0.148874338981631210884826001129720, 0.0};
constexpr std::array<double, 11> wgk21 = {
    0.011694638867371874278064396062192, 0.032558162307964727478818972459390,
    0.054755896574351996031381300244580, 0.075039674810919952767043140916190,
    0.093125454583697605535065465083366, 0.109387158802297641899210590325805,
    0.123491976262065851077600525361184, 0.134709217311473325928054001771707,
    0.142775938577060080797094273138717, 0.147739104901338491374841515972068,
    0.149445554002916905664936468389821};
constexpr std::array<double, 5> wg10 = {
    0.066671344308688137593568809893332, 0.149451349150580593145776339657697,
    0.219086362515982043995534934228163, 0.269266719309996355091226921569469,
    0.295524224714752870173892994651338};

constexpr std::array<double, 8> xgk15 = {
    0.991455371120812639206854697526329, 0.949107912342758524526189684047851,
    0.864864423359769072789712788640926, 0.741531185599394439863864773280788,
    0.586087235467691130294144845693013, 0.405845151377397166906606412076961,
    0.207784955007898467600689403773245, 0.0};
constexpr std::array<double, 8> wgk15 = {
    0.022935322010529224963732008058970, 0.063092092629978553290700663189204,
    0.104790010322250183839876322541518, 0.140653259715525918745189590510238,
    0.169004726639267902826583426598550, 0.190350578064785409913256402421014,
    0.204432940075298892414161999234649, 0.209482141084727828012999174891714};
constexpr std::array<double, 8> wg7 = {
    0.0, 0.129484966168869693270611432679082, 0.0, 0.279705391489276667901467771423780,
    0.0, 0.381830050505118944950369775488975, 0.0, 0.417959183673469387755102040816327};

// The integrand as the rules see it: on a finite range f itself; on an infinite one f at
// x = bound + direction·(1 − t)/t (and at −x for the whole line), times 1/t².
class Transformed {
public:
    Transformed(const Integrand& f, double bound, int direction, bool whole_line)
        : f_(f), bound_(bound), direction_(direction), whole_line_(whole_line) {}
    explicit Transformed(const Integrand& f) : f_(f) {}

    bool operator()(double t, double& y) {
        if (!direction_) return call(t, y);
        const double x = bound_ + direction_ * (1 - t) / t;
        if (!call(x, y)) return false;
        if (whole_line_) {
            double other = 0;
            if (!call(-x, other)) return false;
            y += other;
        }
        y = y / t / t;
        return true;
    }
    long evaluations() const { return evaluations_; }

private:
    bool call(double x, double& y) {
        ++evaluations_;
        return f_(x, y);
    }
    const Integrand& f_;
    double bound_ = 0;
    int direction_ = 0;  // 0: finite range
    bool whole_line_ = false;
    long evaluations_ = 0;
};

// The step-th abscissa visited: with a Gauss point at every odd index (the 21-point rule) the
// odd ones come first; the 15-point rule visits them in order.
template <std::size_t N>
constexpr std::size_t gauss_first(std::size_t step) {
    if constexpr (N == 11) return step < 5 ? 2 * step + 1 : 2 * (step - 5);
    else return step;
}

// A Gauss–Kronrod pair of 2n + 1 points over [a, b]; the centre is a Gauss point when the
// Gauss rule has an odd number of points (its weight stands last in wg).
template <std::size_t N>
bool kronrod(Transformed& f, double a, double b, const std::array<double, N>& xgk,
             const std::array<double, N>& wgk, const std::array<double, N>& wg_odd,
             Estimate& out) {
    const double centre = 0.5 * (a + b), half = 0.5 * (b - a), abs_half = std::fabs(half);
    double fc = 0;
    if (!f(centre, fc)) return false;
    double resg = wg_odd[N - 1] * fc, resk = wgk[N - 1] * fc, resabs = std::fabs(resk);
    std::array<double, N> fv1{}, fv2{};
    // The Gauss abscissae first, then the others: the order of the sums fixes the last bits.
    for (std::size_t step = 0; step + 1 < N; ++step) {
        const std::size_t j = gauss_first<N>(step);
        const double absc = half * xgk[j];
        double f1 = 0, f2 = 0;
        if (!f(centre - absc, f1) || !f(centre + absc, f2)) return false;
        fv1[j] = f1;
        fv2[j] = f2;
        const double sum = f1 + f2;
        resg += wg_odd[j] * sum;
        resk += wgk[j] * sum;
        resabs += wgk[j] * (std::fabs(f1) + std::fabs(f2));
    }
    const double mean = resk * 0.5;
    double resasc = wgk[N - 1] * std::fabs(fc - mean);
    for (std::size_t j = 0; j + 1 < N; ++j)
        resasc += wgk[j] * (std::fabs(fv1[j] - mean) + std::fabs(fv2[j] - mean));
    out.result = resk * half;
    out.absolute = resabs * abs_half;
    out.deviation = resasc * abs_half;
    out.error = scaled_error(std::fabs((resk - resg) * half), out.absolute, out.deviation);
    return true;
}

// The 21-point rule keeps its ten Gauss weights beside the odd Kronrod abscissae; the centre
// is not a Gauss point.
constexpr std::array<double, 11> gauss_weights_21() {
    std::array<double, 11> w{};
    for (std::size_t j = 0; j < wg10.size(); ++j) w[2 * j + 1] = wg10[j];
    return w;
}
constexpr std::array<double, 11> wg21_odd = gauss_weights_21();

// Wynn's ε algorithm over the sequence of area estimates: the table, its length, and the last
// three extrapolated values for the error estimate.
class EpsilonTable {
public:
    explicit EpsilonTable(double first) { table_[0] = first; }
    void set(int index, double value) { table_[static_cast<std::size_t>(index)] = value; }
    int size() const { return n_; }
    void append(double value) { table_[static_cast<std::size_t>(n_++)] = value; }

    // The extrapolated limit and its error estimate.
    void extrapolate(double& result, double& abserr) {
        ++calls_;
        abserr = oflow;
        int n = n_;
        auto at = [this](int one_based) -> double& { return table_[static_cast<std::size_t>(one_based - 1)]; };
        result = at(n);
        if (n < 3) {
            abserr = std::max(abserr, 5 * epmach * std::fabs(result));
            return;
        }
        constexpr int limexp = 50;
        at(n + 2) = at(n);
        const int newelm = (n - 1) / 2;
        at(n) = oflow;
        const int num = n;
        int k1 = n;
        for (int i = 1; i <= newelm; ++i) {
            const int k2 = k1 - 1, k3 = k1 - 2;
            double res = at(k1 + 2);
            const double e0 = at(k3), e1 = at(k2), e2 = res;
            const double e1abs = std::fabs(e1);
            const double delta2 = e2 - e1, err2 = std::fabs(delta2);
            const double tol2 = std::max(std::fabs(e2), e1abs) * epmach;
            const double delta3 = e1 - e0, err3 = std::fabs(delta3);
            const double tol3 = std::max(e1abs, std::fabs(e0)) * epmach;
            if (err2 <= tol2 && err3 <= tol3) {
                // e0, e1 and e2 agree to machine accuracy: converged.
                result = res;
                abserr = std::max(err2 + err3, 5 * epmach * std::fabs(result));
                n_ = n;
                return;
            }
            const double e3 = at(k1);
            at(k1) = e1;
            const double delta1 = e1 - e3, err1 = std::fabs(delta1);
            const double tol1 = std::max(e1abs, std::fabs(e3)) * epmach;
            double ss = 0;
            bool irregular = err1 <= tol1 || err2 <= tol2 || err3 <= tol3;
            if (!irregular) {
                ss = 1 / delta1 + 1 / delta2 - 1 / delta3;
                irregular = std::fabs(ss * e1) <= 1e-4;
            }
            if (irregular) {
                // Two elements are too close, or the table behaves irregularly: cut it.
                n = i + i - 1;
                break;
            }
            res = e1 + 1 / ss;
            at(k1) = res;
            k1 -= 2;
            const double error = err2 + std::fabs(res - e2) + err3;
            if (error <= abserr) {
                abserr = error;
                result = res;
            }
        }
        if (n == limexp) n = 2 * (limexp / 2) - 1;
        int ib = (num % 2 == 0) ? 2 : 1;
        for (int i = 1; i <= newelm + 1; ++i, ib += 2) at(ib) = at(ib + 2);
        if (num != n) {
            int index = num - n + 1;
            for (int i = 1; i <= n; ++i, ++index) at(i) = at(index);
        }
        n_ = n;
        if (calls_ < 4) {
            last_[static_cast<std::size_t>(calls_ - 1)] = result;
            abserr = oflow;
        } else {
            abserr = std::fabs(result - last_[2]) + std::fabs(result - last_[1]) +
                     std::fabs(result - last_[0]);
            last_[0] = last_[1];
            last_[1] = last_[2];
            last_[2] = result;
        }
        abserr = std::max(abserr, 5 * epmach * std::fabs(result));
    }

private:
    std::array<double, 52> table_{};
    int n_ = 2;
    int calls_ = 0;
    std::array<double, 3> last_{};
};

// The subintervals, and `order`: their indices by descending error, kept sorted as far as the
// remaining bisections can still reach.
struct Subintervals {
    std::vector<double> a, b, area, error;
    std::vector<int> order;
    int limit;

    explicit Subintervals(int max)
        : a(static_cast<std::size_t>(max)), b(a), area(a), error(a),
          order(static_cast<std::size_t>(max)), limit(max) {}

    // After subinterval `maxerr` was split into itself and the newest one (there are now
    // `last` subintervals, the newest at index last − 1): moves both to their places in the
    // order, as far as the bisections still allowed can reach, and sets maxerr and errmax to
    // the nrmax-th largest error, the interval to bisect next. Positions in the order count
    // from 1 here, as nrmax does.
    void reorder(int last, int& maxerr, double& errmax, int& nrmax) {
        auto e = [this](int i) { return error[static_cast<std::size_t>(i)]; };
        auto o = [this](int i) -> int& { return order[static_cast<std::size_t>(i - 1)]; };
        if (last <= 2) {
            o(1) = 0;
            o(2) = 1;
        } else {
            const double emax = e(maxerr);
            if (nrmax != 1) {
                const int steps = nrmax - 1;
                for (int i = 1; i <= steps; ++i) {
                    const int isucc = o(nrmax - 1);
                    if (emax <= e(isucc)) break;
                    o(nrmax) = isucc;
                    --nrmax;
                }
            }
            int jupbn = last;
            if (last > limit / 2 + 2) jupbn = limit + 3 - last;
            const double errmin = e(last - 1);
            const int jbnd = jupbn - 1;
            const int ibeg = nrmax + 1;
            int i = ibeg;
            bool placed = false;
            for (; i <= jbnd; ++i) {
                const int isucc = o(i);
                if (emax >= e(isucc)) {
                    placed = true;
                    break;
                }
                o(i - 1) = isucc;
            }
            if (!placed) {
                o(jbnd) = maxerr;
                o(jupbn) = last - 1;
            } else {
                o(i - 1) = maxerr;
                int k = jbnd;
                bool inserted = false;
                for (int j = i; j <= jbnd; ++j) {
                    const int isucc = o(k);
                    if (errmin < e(isucc)) {
                        o(k + 1) = last - 1;
                        inserted = true;
                        break;
                    }
                    o(k + 1) = isucc;
                    --k;
                }
                if (!inserted) o(i) = last - 1;
            }
        }
        maxerr = o(nrmax);
        errmax = e(maxerr);
    }
};

// The adaptive loop over [a, b] with one rule: `infinite` selects the transformed 15-point
// rule (then [a, b] is [0, 1]).
QuadratureResult adapt(Transformed& f, double a, double b, bool infinite, const QuadratureTolerance& tol) {
    QuadratureResult out;
    auto rule = [&](double lo, double hi, Estimate& e) {
        return infinite ? kronrod(f, lo, hi, xgk15, wgk15, wg7, e)
                        : kronrod(f, lo, hi, xgk21, wgk21, wg21_odd, e);
    };
    auto stopped = [&]() {
        out.end = QuadratureEnd::Stopped;
        out.evaluations = f.evaluations();
        return out;
    };
    const double epsabs = tol.absolute, epsrel = tol.relative;
    const int limit = std::max(tol.limit, 1);
    Subintervals s(limit);
    s.a[0] = a;
    s.b[0] = b;

    Estimate whole;
    if (!rule(a, b, whole)) return stopped();
    double result = whole.result, abserr = whole.error;
    const double defabs = whole.absolute, resabs = whole.deviation;
    const double dres = std::fabs(result);
    double errbnd = std::max(epsabs, epsrel * dres);
    int last = 1;
    s.area[0] = result;
    s.error[0] = abserr;
    s.order[0] = 0;
    int ier = 0;
    if (abserr <= 100 * epmach * defabs && abserr > errbnd) ier = 2;
    if (limit == 1) ier = 1;
    auto finish = [&](int code) {
        static constexpr QuadratureEnd ends[] = {
            QuadratureEnd::Converged, QuadratureEnd::SubintervalLimit, QuadratureEnd::Roundoff,
            QuadratureEnd::BadIntegrand, QuadratureEnd::NoConvergence, QuadratureEnd::Divergent};
        out.value = result;
        out.error = abserr;
        out.subintervals = last;
        out.evaluations = f.evaluations();
        out.end = ends[std::clamp(code, 0, 5)];
        return out;
    };
    if (ier != 0 || (abserr <= errbnd && abserr != resabs) || abserr == 0) return finish(ier);

    EpsilonTable eps(result);
    double errmax = abserr, area = result, errsum = abserr;
    int maxerr = 0, nrmax = 1, ktmin = 0, iroff1 = 0, iroff2 = 0, iroff3 = 0, ierro = 0;
    abserr = oflow;
    bool extrap = false, noext = false;
    const int ksgn = dres >= (1 - 50 * epmach) * defabs ? 1 : -1;
    double small = 0, erlarg = 0, ertest = 0, correc = 0;

    enum class Exit { Sum, Final };
    Exit exit = Exit::Sum;
    bool left_loop = false;
    for (last = 2; last <= limit; ++last) {
        const std::size_t m = static_cast<std::size_t>(maxerr), n = static_cast<std::size_t>(last - 1);
        const double a1 = s.a[m], b1 = 0.5 * (s.a[m] + s.b[m]), a2 = b1, b2 = s.b[m];
        const double erlast = errmax;
        Estimate left, right;
        if (!rule(a1, b1, left) || !rule(a2, b2, right)) return stopped();
        const double area12 = left.result + right.result, erro12 = left.error + right.error;
        errsum = errsum + erro12 - errmax;
        area = area + area12 - s.area[m];
        if (left.deviation != left.error && right.deviation != right.error) {
            if (std::fabs(s.area[m] - area12) <= 1e-5 * std::fabs(area12) && erro12 >= 0.99 * errmax) {
                if (extrap) ++iroff2;
                else ++iroff1;
            }
            if (last > 10 && erro12 > errmax) ++iroff3;
        }
        s.area[m] = left.result;
        s.area[n] = right.result;
        errbnd = std::max(epsabs, epsrel * std::fabs(area));
        if (iroff1 + iroff2 >= 10 || iroff3 >= 20) ier = 2;
        if (iroff2 >= 5) ierro = 3;
        if (last == limit) ier = 1;
        if (std::max(std::fabs(a1), std::fabs(b2)) <= (1 + 100 * epmach) * (std::fabs(a2) + 1000 * uflow)) ier = 4;
        if (right.error > left.error) {
            s.a[m] = a2;
            s.a[n] = a1;
            s.b[n] = b1;
            s.area[m] = right.result;
            s.area[n] = left.result;
            s.error[m] = right.error;
            s.error[n] = left.error;
        } else {
            s.a[n] = a2;
            s.b[m] = b1;
            s.b[n] = b2;
            s.error[m] = left.error;
            s.error[n] = right.error;
        }
        s.reorder(last, maxerr, errmax, nrmax);
        if (errsum <= errbnd) {
            exit = Exit::Sum;
            left_loop = true;
            break;
        }
        if (ier != 0) {
            exit = Exit::Final;
            left_loop = true;
            break;
        }
        if (last == 2) {
            small = std::fabs(b - a) * 0.375;
            erlarg = errsum;
            ertest = errbnd;
            eps.set(1, area);
            continue;
        }
        if (noext) continue;
        erlarg -= erlast;
        if (std::fabs(b1 - a1) > small) erlarg += erro12;
        if (!extrap) {
            // Extrapolate only once the interval to bisect next is one of the smallest.
            if (std::fabs(s.b[static_cast<std::size_t>(maxerr)] - s.a[static_cast<std::size_t>(maxerr)]) > small) continue;
            extrap = true;
            nrmax = 2;
        }
        bool bisect_large = false;
        if (ierro != 3 && erlarg > ertest) {
            // The smallest interval has the largest error: first bisect the larger intervals
            // whose errors make up erlarg.
            int jupbnd = last;
            if (last > 2 + limit / 2) jupbnd = limit + 3 - last;
            for (int k = nrmax; k <= jupbnd; ++k) {
                maxerr = s.order[static_cast<std::size_t>(nrmax - 1)];
                errmax = s.error[static_cast<std::size_t>(maxerr)];
                if (std::fabs(s.b[static_cast<std::size_t>(maxerr)] - s.a[static_cast<std::size_t>(maxerr)]) > small) {
                    bisect_large = true;
                    break;
                }
                ++nrmax;
            }
        }
        if (bisect_large) continue;
        eps.append(area);
        double reseps = 0, abseps = 0;
        eps.extrapolate(reseps, abseps);
        ++ktmin;
        if (ktmin > 5 && abserr < 1e-3 * errsum) ier = 5;
        if (abseps < abserr) {
            ktmin = 0;
            abserr = abseps;
            result = reseps;
            correc = erlarg;
            ertest = std::max(epsabs, epsrel * std::fabs(reseps));
            if (abserr <= ertest) {
                exit = Exit::Final;
                left_loop = true;
                break;
            }
        }
        if (eps.size() == 1) noext = true;
        if (ier == 5) {
            exit = Exit::Final;
            left_loop = true;
            break;
        }
        maxerr = s.order[0];
        errmax = s.error[static_cast<std::size_t>(maxerr)];
        nrmax = 1;
        extrap = false;
        small *= 0.5;
        erlarg = errsum;
    }
    if (!left_loop) {
        last = limit;
        exit = Exit::Final;
    }

    bool sum = exit == Exit::Sum;
    bool divergence_test = false;
    if (!sum) {
        if (abserr == oflow) {
            sum = true;
        } else if (ier + ierro == 0) {
            divergence_test = true;
        } else {
            if (ierro == 3) abserr += correc;
            if (ier == 0) ier = 3;
            if (result != 0 && area != 0) {
                if (abserr / std::fabs(result) > errsum / std::fabs(area)) sum = true;
                else divergence_test = true;
            } else if (abserr > errsum) {
                sum = true;
            } else if (area != 0) {
                divergence_test = true;
            }
        }
    }
    if (divergence_test) {
        if (!(ksgn == -1 && std::max(std::fabs(result), std::fabs(area)) <= defabs * 0.01)) {
            if (0.01 > result / area || result / area > 100 || errsum > std::fabs(area)) ier = 6;
        }
    }
    if (sum) {
        result = 0;
        for (int k = 0; k < last; ++k) result += s.area[static_cast<std::size_t>(k)];
        abserr = errsum;
    }
    if (ier > 2) --ier;
    return finish(ier);
}

}  // namespace

QuadratureResult integrate(const Integrand& f, double a, double b, const QuadratureTolerance& tol) {
    const bool a_inf = std::isinf(a), b_inf = std::isinf(b);
    if (a == b) return {};
    if (!a_inf && !b_inf) {
        Transformed g(f);
        return adapt(g, a, b, false, tol);
    }
    // Integrate upwards and negate for a range given downwards.
    const bool downwards = a > b;
    const double lo = downwards ? b : a, hi = downwards ? a : b;
    QuadratureResult r;
    if (std::isinf(lo) && std::isinf(hi)) {
        Transformed g(f, 0, 1, true);
        r = adapt(g, 0, 1, true, tol);
    } else if (std::isinf(hi)) {
        Transformed g(f, lo, 1, false);
        r = adapt(g, 0, 1, true, tol);
    } else {
        Transformed g(f, hi, -1, false);
        r = adapt(g, 0, 1, true, tol);
    }
    if (downwards) r.value = -r.value;
    return r;
}
