// bench/placement_pad.h — benchmarks only (TARVEX_BENCH_SHIFT=ON): forced into each file of
// the engine, it puts 208 bytes of padding (not a multiple of any cache line or fetch block)
// ahead of the file's code, so that the evaluator, the segment machine, the parser and the
// functions all lie elsewhere than in the plain build.
#pragma once
__asm__(".pushsection .text\n\t.skip 208, 0xcc\n\t.popsection");
