// advcalc/power_method.cpp — the power method, bounded and stoppable.
#include "advcalc/power_method.h"

#include <cmath>

#include "numlib/vector_stats.h"
#include "platform/console.h"
#include "platform/interrupt.h"
#include "shell/shell_state.h"

// Multiplies a vector by the matrix again and again, scaling by the largest component, until the
// vector repeats exactly or another ending applies. The result's own vector serves as the work
// buffer w, so every return leaves the latest normalised vector in it. For the rows 2 1 and 1 2
// the first product is (3, 3), λ is 3 and w is (1, 1) again, which ends the first pass.
PowerResult power_method(const MatrixData& a, std::uint16_t n) {
    PowerResult r;
    std::vector<double> v(n, 1.0);
    std::vector<double>& w = r.vector;
    w.assign(n, 0.0);
    platform::install_interrupt_handler();
    for (unsigned iteration = 1;; ++iteration) {
        for (std::size_t i = 0; i < n; ++i) {
            double sum = 0;
            for (std::size_t k = 0; k < n; ++k) sum += a[i][k] * v[k];
            w[i] = sum;
        }
        r.lambda = vector_extreme(n, w.data(), true);
        for (double& x : w) x /= r.lambda;
        // The comparison is exact, with no tolerance; r.end already holds Repeated by default.
        if (w == v) return r;
        if (!std::isfinite(r.lambda)) {
            r.end = PowerEnd::NotFinite;
            return r;
        }
        platform::stop_if_terminating();
        if (is_interrupted()) {
            clear_interrupted();
            r.end = PowerEnd::Stopped;
            return r;
        }
        if (iteration == power_method_iteration_limit) {
            r.end = PowerEnd::IterationLimit;
            return r;
        }
        // Swapping exchanges the buffers without copying; the old v left in w is overwritten by
        // the next product.
        v.swap(w);
    }
}
