// precise/digit_prover.cpp — the doubling loop and its thread.
#include "precise/digit_prover.h"

#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

#include "expr/engine_error.h"
#include "platform/interrupt.h"
#include "platform/stop_request.h"
#include "platform/termination.h"
#include "precise/exact_evaluator.h"
#include "precise/proven_digits.h"

namespace {

constexpr double bits_per_digit = 3.321928094887362;  // log2(10)

// What the thread shares with the waiting caller; the last of the two to let go frees it,
// so a thread left behind after Ctrl+C still owns all it reads.
struct ProofJob {
    ExactProgram program;
    long digits;
    bool degrees;
    std::atomic<bool> cancel{false};
    std::mutex lock;
    std::condition_variable finished_signal;
    bool finished = false;
    Proof proof;
};

int engine_code(ExactStatus s) {
    return static_cast<int>(s == ExactStatus::DivisionByZero ? EngineError::DivisionByZero
                                                             : EngineError::MathDomainError);
}

Proof run_proof(const ProofJob& job) {
    Proof proof;
    const long count = job.digits;
    // The interval of a value that is 0 is never told from 0: past this precision its size
    // is what can be said.
    const long zero_bits = static_cast<long>(4 * count * bits_per_digit) + 64;
    for (long bits = static_cast<long>(count * bits_per_digit) + 64;; bits *= 2) {
        bits = std::min(bits, max_working_bits);
        proof.bits = bits;
        const ExactContext context{static_cast<mpfr_prec_t>(bits), job.degrees};
        const ExactOutcome outcome = evaluate_exact(job.program, context, job.cancel);
        if (outcome.status == ExactStatus::Cancelled) {
            proof.end = ProofEnd::Interrupted;
            return proof;
        }
        if (outcome.status == ExactStatus::Ok) {
            const ExactValue& v = *outcome.value;
            if (v.rational || v.range.is_zero_point()) {  // [0, 0] proves an exact 0
                proof.end = ProofEnd::Digits;
                proof.text = digits_text(rational_digits(v.rational.value_or(0), count), count);
                return proof;
            }
            if (auto d = interval_digits(v.range, count)) {
                proof.end = ProofEnd::Digits;
                proof.text = digits_text(*d, count);
                return proof;
            }
            // A bound that leaves the first digits open (sin of an argument not yet resolved
            // holds all of [-1, 1]) is no answer: the precision goes on growing.
            const long bound = v.range.holds_zero() ? zero_bound_exponent(v.range) : 0;
            if (v.range.holds_zero() && bits >= zero_bits &&
                (bound >= count || (bits >= max_working_bits && bound >= 1))) {
                proof.end = ProofEnd::ZeroBound;
                proof.text = "|value| < 1e-" + std::to_string(bound);
                return proof;
            }
        } else if (outcome.status == ExactStatus::Imprecise) {
            proof.function = outcome.function;  // only more precision tells: the loop goes on
        } else if (outcome.status != ExactStatus::Undecided) {
            proof.end = outcome.status == ExactStatus::TooLarge ? ProofEnd::TooLarge : ProofEnd::Failed;
            proof.code = engine_code(outcome.status);
            proof.function = outcome.function;
            return proof;
        } else if (bits >= zero_bits) {
            // A domain edge or a whole-number edge the value sits on: beyond telling.
            proof.end = ProofEnd::NotProven;
            proof.function = outcome.function;
            return proof;
        }
        if (bits >= max_working_bits) {
            proof.end = ProofEnd::NotProven;
            return proof;
        }
    }
}

}  // namespace

Proof prove_digits(const ExactProgram& program, long digits, bool degrees) {
    auto job = std::make_shared<ProofJob>();
    job->program = program;
    job->digits = digits;
    job->degrees = degrees;
    std::thread worker([job] {
        // The widest exponents MPFR has (the range is the thread's own): 2^(10^18) has
        // digits to prove, where the default range would already overflow.
        mpfr_set_emin(mpfr_get_emin_min());
        mpfr_set_emax(mpfr_get_emax_max());
        Proof proof = run_proof(*job);
        mpfr_free_cache();  // the thread's own constant caches
        const std::lock_guard<std::mutex> guard(job->lock);
        job->proof = std::move(proof);
        job->finished = true;
        job->finished_signal.notify_all();
    });
    // An interrupt already pending at the start belongs to the next prompt, as for the
    // engine's evaluations; one pressed during the proof stops it and is consumed.
    const bool pending = platform::interrupt_pending();
    auto should_stop = [pending] {
        return platform::stop_requested() &&
               ((!pending && platform::interrupt_pending()) || platform::termination_status() != 0);
    };
    auto interrupted = [pending] {
        if (!pending) platform::clear_interrupt();
        Proof proof;
        proof.end = ProofEnd::Interrupted;
        return proof;
    };
    std::unique_lock<std::mutex> guard(job->lock);
    while (!job->finished) {
        job->finished_signal.wait_for(guard, std::chrono::milliseconds(10));
        if (job->finished || !should_stop()) continue;
        // Stop: the thread ends at its next operation; one long operation is not waited for.
        job->cancel = true;
        job->finished_signal.wait_for(guard, std::chrono::milliseconds(100), [&] { return job->finished; });
        if (!job->finished) {
            guard.unlock();
            worker.detach();
            return interrupted();
        }
    }
    guard.unlock();
    worker.join();
    if (job->proof.end == ProofEnd::Interrupted) return interrupted();
    return job->proof;
}
