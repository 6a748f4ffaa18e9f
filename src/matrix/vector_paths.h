// matrix/vector_paths.h — loops compiled three times (AVX-512, AVX2, the baseline) and chosen
// at each call by the level the processor has (tests choose it too). Only loops across
// independent elements take the mark, so wider vectors change nothing in any element's
// operations or their order, and the build forbids contracting a multiply and an add into FMA.
#pragma once

// 2 AVX-512, 1 AVX2, 0 the baseline: the widest the processor has, or less when asked
// (use_vector_matrix_paths).
int vector_level();

#if defined(__x86_64__) && defined(__GNUC__)
#define TARVEX_VECTOR_LOOP(name, params, args, ...)                                    \
    __attribute__((target("avx512f"))) inline void name##_avx512 params { __VA_ARGS__ } \
    __attribute__((target("avx2"))) inline void name##_avx2 params { __VA_ARGS__ }      \
    inline void name##_baseline params { __VA_ARGS__ }                                  \
    inline void name params {                                                           \
        switch (vector_level()) {                                                       \
        case 2: name##_avx512 args; break;                                              \
        case 1: name##_avx2 args; break;                                                \
        default: name##_baseline args;                                                  \
        }                                                                               \
    }
#else
#define TARVEX_VECTOR_LOOP(name, params, args, ...) inline void name params { __VA_ARGS__ }
#endif
