// numtools/bracket_root.cpp — Brent's method with a bisection finish, the pole test and the
// outward bracket search.
#include "numtools/bracket_root.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace {

constexpr double epsilon = std::numeric_limits<double>::epsilon();

bool opposite(double fa, double fb) { return (fa < 0 && fb > 0) || (fa > 0 && fb < 0); }

class Counted {
public:
    explicit Counted(const RootFunction& f) : f_(f) {}
    bool operator()(double x, double& y) {
        ++count;
        return f_(x, y);
    }
    long count = 0;

private:
    const RootFunction& f_;
};

enum class Narrowed : std::uint8_t { Done, Stopped, NotANumber };

// The sign change in [a, b] (fa, fb of opposite signs) narrowed to neighbouring doubles or an
// exact zero: x ends as the end with the smaller |f| (or where f is NaN).
Narrowed narrow(Counted& f, double a, double fa, double b, double fb, double& x, double& fx) {
    auto value = [&](double at, double& y) {
        if (!f(at, y)) return Narrowed::Stopped;
        if (!std::isnan(y)) return Narrowed::Done;
        x = at;
        fx = y;
        return Narrowed::NotANumber;
    };
    // Brent: b is the best estimate, c the other end of the bracket, a the previous b.
    double c = a, fc = fa, d = b - a, e = d;
    for (int iteration = 0; iteration < 200 && fb != 0; ++iteration) {
        if (opposite(fb, fc) == false) {
            c = a;
            fc = fa;
            d = e = b - a;
        }
        if (std::fabs(fc) < std::fabs(fb)) {
            a = b;
            b = c;
            c = a;
            fa = fb;
            fb = fc;
            fc = fa;
        }
        const double tol = 2 * epsilon * std::fabs(b) + std::numeric_limits<double>::denorm_min();
        const double m = 0.5 * (c - b);
        if (std::fabs(m) <= tol) break;
        if (std::fabs(e) >= tol && std::fabs(fa) > std::fabs(fb)) {
            const double s = fb / fa;
            double p, q;
            if (a == c) {
                p = 2 * m * s;
                q = 1 - s;
            } else {
                const double qa = fa / fc, r = fb / fc;
                p = s * (2 * m * qa * (qa - r) - (b - a) * (r - 1));
                q = (qa - 1) * (r - 1) * (s - 1);
            }
            if (p > 0) q = -q;
            else p = -p;
            if (2 * p < std::min(3 * m * q - std::fabs(tol * q), std::fabs(e * q))) {
                e = d;
                d = p / q;
            } else {
                d = m;
                e = m;
            }
        } else {
            d = m;
            e = m;
        }
        a = b;
        fa = fb;
        b += std::fabs(d) > tol ? d : (m > 0 ? tol : -tol);
        if (const Narrowed n = value(b, fb); n != Narrowed::Done) return n;
    }
    if (fb != 0) {
        if (!opposite(fb, fc)) {
            c = a;
            fc = fa;
        }
        // Bisection to the last bit: the midpoint of neighbouring doubles is one of them.
        for (int i = 0; i < 2100; ++i) {
            const double mid = b + 0.5 * (c - b);
            if (mid == b || mid == c) break;
            double fm = 0;
            if (const Narrowed n = value(mid, fm); n != Narrowed::Done) return n;
            if (fm == 0) {
                b = mid;
                fb = 0;
                break;
            }
            if (opposite(fm, fb)) {
                c = b;
                fc = fb;
            }
            b = mid;
            fb = fm;
        }
        if (fb != 0 && std::fabs(fc) < std::fabs(fb)) {
            b = c;
            fb = fc;
        }
    }
    x = b;
    fx = fb;
    return Narrowed::Done;
}

}  // namespace

RootResult find_root(const RootFunction& function, double a, double b) {
    Counted f(function);
    RootResult r;
    double fa = 0, fb = 0;
    auto done = [&](RootEnd end) {
        r.end = end;
        r.evaluations = f.count;
        return r;
    };
    if (!f(a, fa) || !f(b, fb)) return done(RootEnd::Stopped);
    for (const auto& [x, fx] : {std::pair{a, fa}, std::pair{b, fb}})
        if (std::isnan(fx)) {
            r.x = x;
            r.fx = fx;
            return done(RootEnd::NotANumber);
        }
    if (fa == 0 || fb == 0) {
        r.x = fa == 0 ? a : b;
        r.fx = 0;
        return done(RootEnd::Root);
    }
    if (!opposite(fa, fb)) return done(RootEnd::NoSignChange);
    switch (narrow(f, a, fa, b, fb, r.x, r.fx)) {
    case Narrowed::Stopped: return done(RootEnd::Stopped);
    case Narrowed::NotANumber: return done(RootEnd::NotANumber);
    case Narrowed::Done: break;
    }
    // At a root |f| ends below its values at the ends; at a pole it has grown beyond them.
    const bool pole = r.fx != 0 && std::fabs(r.fx) > std::max(std::fabs(fa), std::fabs(fb));
    return done(pole ? RootEnd::Pole : RootEnd::Root);
}

RootResult find_root_near(const RootFunction& function, double start, int doublings) {
    Counted f(function);
    RootResult r;
    double f0 = 0;
    auto done = [&](RootEnd end) {
        r.end = end;
        r.evaluations += f.count;
        return r;
    };
    if (!f(start, f0)) return done(RootEnd::Stopped);
    if (f0 == 0) {
        r.x = start;
        return done(RootEnd::Root);
    }
    const double base = std::max(std::fabs(start), 1.0) / 1000;
    // The nearest point on each side that was evaluated, and its value.
    double inner[2] = {start, start}, f_inner[2] = {f0, f0};
    for (int k = 0; k <= doublings; ++k) {
        const double step = std::ldexp(base, k);
        for (int side = 0; side < 2; ++side) {
            const double x = side == 0 ? start + step : start - step;
            double fx = 0;
            if (!f(x, fx)) return done(RootEnd::Stopped);
            if (fx == 0) {
                r.x = x;
                return done(RootEnd::Root);
            }
            if (opposite(fx, f_inner[side])) {
                const long before = f.count;
                r = find_root(function, inner[side], x);
                r.evaluations += before;
                f.count = 0;
                return done(r.end);
            }
            // A point where f is not a number never becomes the inner end.
            if (!std::isnan(fx)) {
                inner[side] = x;
                f_inner[side] = fx;
            }
        }
    }
    return done(RootEnd::NoSignChange);
}
