// expr/functions/argument_values.h — consecutive value arguments of a call evaluated into one array, for
// the functions that need them all at once (medians, vectors, matrix elements). Short lists
// stay on the stack, so the common calls allocate nothing.
#pragma once
#include <cstddef>
#include <iterator>
#include <new>
#include <vector>

#include "expr/functions/call_frame.h"

class ArgumentValues {
public:
    // Arguments first … first + count − 1, in order; the first failure ends it with its code.
    EngineError evaluate(const CallFrame& f, int first, std::size_t count) {
        size_ = 0;
        values_ = local_;
        if (count > std::size(local_)) {
            try {
                heap_.resize(count);
            } catch (const std::bad_alloc&) {
                return EngineError::NoMemory;
            }
            values_ = heap_.data();
        }
        for (std::size_t i = 0; i < count; ++i)
            if (auto code = f.arg(first + static_cast<int>(i), values_[i]); failed(code)) return code;
        size_ = count;
        return EngineError::Ok;
    }
    double* data() { return values_; }
    std::size_t size() const { return size_; }

private:
    double local_[16];
    std::vector<double> heap_;
    double* values_ = local_;
    std::size_t size_ = 0;
};
