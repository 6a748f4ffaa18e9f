// precise/exact_evaluator.cpp — the walk over the exact nodes.
#include "precise/exact_evaluator.h"

#include <cmath>
#include <vector>

#include "precise/exact_functions.h"

namespace {

// One evaluation at one precision. A Walk is not reused: a new one starts with empty slots, so x =
// x + 1 begins again from the start value at each doubling instead of counting up. It keeps
// references to the program, the context and the cancel flag, which must outlive it.
class Walk {
public:
    Walk(const ExactProgram& program, const ExactContext& c, const std::atomic<bool>& cancel)
        : c_(c), cancel_(cancel), slots_(program.start_values.size()), program_(program) {}

    // Computes a node by recursion into its children. `out` means something only when the result
    // is Ok; any other status is passed straight up and ends the whole evaluation.
    ExactStatus value(const ExactNode& node, ExactValue& out) {
        // The flag is set by the waiting thread and carries no other data, so relaxed order is
        // enough. It is read on entry to each node, not during an arithmetic operation already
        // under way.
        if (cancel_.load(std::memory_order_relaxed)) return ExactStatus::Cancelled;
        switch (node.op) {
            case ExactOp::List: return list(node, out);
            case ExactOp::Decimal: return decimal(node.decimal, out);
            case ExactOp::Constant: return constant(node.constant, out);
            case ExactOp::Variable: return variable(node.slot, out);
            case ExactOp::Assign: {
                if (auto s = value(node.children[0], out); s != ExactStatus::Ok) return s;
                // Stored only after the right side is complete, so x = x + 1 reads the old x. The
                // assignment also leaves its value in `out`, which lets it stand inside a larger
                // expression.
                slots_[static_cast<std::size_t>(node.slot)] = out;
                return ExactStatus::Ok;
            }
            case ExactOp::Negate: {
                ExactValue a(c_.precision);
                if (auto s = value(node.children[0], a); s != ExactStatus::Ok) return s;
                return exact_negate(a, out);
            }
            case ExactOp::Call: return call(node, out);
            default: return binary(node, out);
        }
    }

    int failed_function() const { return failed_function_; }

private:
    const ExactContext& c_;
    const std::atomic<bool>& cancel_;
    // Indexed like the program's start values; an empty entry means that the start value still
    // holds.
    std::vector<std::optional<ExactValue>> slots_;  // assigned during this evaluation
    const ExactProgram& program_;
    int failed_function_ = 0;

    ExactStatus list(const ExactNode& node, ExactValue& out) {
        // Each statement overwrites `out`, so the list has the value of its last one: x = 2; x + 1
        // gives 3.
        out = rational_value(0, c_.precision);  // an empty list is 0
        for (const ExactNode& statement : node.children)
            if (auto s = value(statement, out); s != ExactStatus::Ok) return s;
        return ExactStatus::Ok;
    }

    ExactStatus decimal(const mpq_class& q, ExactValue& out) {
        // The literal arrives as a fraction, so 0.1 is 1/10 here and not the nearest double.
        out = rational_value(q, c_.precision);
        return ExactStatus::Ok;
    }

    ExactStatus variable(int slot, ExactValue& out) {
        const auto at = static_cast<std::size_t>(slot);
        if (slots_[at]) {
            out = *slots_[at];
            return ExactStatus::Ok;
        }
        const double start = program_.start_values[at];
        // Infinity and NaN have no fraction, and GMP cannot convert them.
        if (!std::isfinite(start)) return ExactStatus::Domain;
        // The double is taken for exactly what it stores: a start value of 0.1 is
        // 3602879701896397/2^55, not 1/10.
        out = rational_value(mpq_class(start), c_.precision);
        return ExactStatus::Ok;
    }

    ExactStatus constant(MathConstant k, ExactValue& out) {
        mpfi_ptr v = out.range.get();
        // These constants are all irrational, so a fraction left by an earlier statement must not
        // survive beside the new interval.
        out.rational.reset();
        Interval pi(c_.precision);
        mpfi_const_pi(pi.get());
        switch (k) {
            case MathConstant::E: mpfi_set_ui(v, 1); mpfi_exp(v, v); break;
            // log2(e) is 1/ln 2, and log10(e) below is 1/ln 10 in the same way.
            case MathConstant::Log2E: mpfi_const_log2(v); mpfi_inv(v, v); break;
            case MathConstant::Log10E: mpfi_set_ui(v, 10); mpfi_log(v, v); mpfi_inv(v, v); break;
            case MathConstant::Ln2: mpfi_const_log2(v); break;
            case MathConstant::Ln10: mpfi_set_ui(v, 10); mpfi_log(v, v); break;
            case MathConstant::Pi: mpfi_set(v, pi.get()); break;
            // Dividing by a power of two changes only the exponent, so this step adds no width to
            // the interval of pi.
            case MathConstant::PiHalf: mpfi_div_2ui(v, pi.get(), 1); break;
            case MathConstant::PiQuarter: mpfi_div_2ui(v, pi.get(), 2); break;
            case MathConstant::OneOverPi: mpfi_inv(v, pi.get()); break;
            case MathConstant::TwoOverPi: mpfi_ui_div(v, 2, pi.get()); break;
            case MathConstant::OneOverSqrtPi: mpfi_sqrt(v, pi.get()); mpfi_inv(v, v); break;
            case MathConstant::TwoOverSqrtPi: mpfi_sqrt(v, pi.get()); mpfi_ui_div(v, 2, v); break;
            case MathConstant::Sqrt2: mpfi_set_ui(v, 2); mpfi_sqrt(v, v); break;
            case MathConstant::OneOverSqrt2: mpfi_set_ui(v, 2); mpfi_sqrt(v, v); mpfi_inv(v, v); break;
        }
        return ExactStatus::Ok;
    }

    ExactStatus binary(const ExactNode& node, ExactValue& out) {
        ExactValue a(c_.precision), b(c_.precision);
        // The left operand goes first, and an assignment in it is seen by the right one: (x = 2) *
        // x is 4. Both get values of their own, so `out` is written only by the operation itself.
        if (auto s = value(node.children[0], a); s != ExactStatus::Ok) return s;
        if (auto s = value(node.children[1], b); s != ExactStatus::Ok) return s;
        switch (node.op) {
            case ExactOp::Add: return exact_add(a, b, out);
            case ExactOp::Subtract: return exact_subtract(a, b, out);
            case ExactOp::Multiply: return exact_multiply(a, b, out);
            case ExactOp::Divide: return exact_divide(a, b, out);
            default: return exact_power(a, b, c_, out);
        }
    }

    ExactStatus call(const ExactNode& node, ExactValue& out) {
        std::vector<ExactValue> args;
        // The room is set aside at once so that growing the list does not have to move intervals
        // already computed.
        args.reserve(node.children.size());
        for (const ExactNode& child : node.children) {
            args.emplace_back(c_.precision);
            if (auto s = value(child, args.back()); s != ExactStatus::Ok) return s;
        }
        const ExactFunction* f = exact_function(node.function);
        if (!f) return ExactStatus::Domain;
        const ExactStatus s = f->routine(args, c_, out);
        // A failed argument has returned before this point, so the number kept is that of the
        // function that failed, not of one around it; in sin(1/0) it stays 0, for the operator.
        // Undecided and Imprecise are noted as well, since the doubling loop reports the function
        // when it gives up. A cancelled call is no failure of the function.
        if (s != ExactStatus::Ok && s != ExactStatus::Cancelled && failed_function_ == 0)
            failed_function_ = node.function;
        return s;
    }
};

}  // namespace

ExactOutcome evaluate_exact(const ExactProgram& program, const ExactContext& context,
                            const std::atomic<bool>& cancel) {
    ExactOutcome outcome;
    Walk walk(program, context, cancel);
    ExactValue result(context.precision);
    outcome.status = walk.value(program.root, result);
    outcome.function = walk.failed_function();
    // The value is filled in only on Ok, so a caller must look at the status before reading it.
    if (outcome.status == ExactStatus::Ok) outcome.value = std::move(result);
    return outcome;
}
