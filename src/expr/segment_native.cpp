// expr/segment_native.cpp — a template translator from one-block segment code to x86-64.
//
// The machine code keeps the interpreter's layout: the top of the value stack in xmm0, the
// values below it in a fixed frame, slot k at [rsp + 8k] (the depth of every instruction is
// known when translating, so no stack pointer is kept), the result location in rbx. Calls
// go to the same routines the interpreter calls. An instruction that fails jumps to a stub
// that returns its index + 1; run_segment then settles the breaker's count and the error
// exactly as the interpreter does. Bytes emitted:
//   push rbx / mov rbx, rdi / sub rsp, imm32 / add rsp, imm32 / pop rbx / ret
//   mov r64, imm64 (rax, rdi) / mov r32, imm32 (eax, esi, edx) / lea r64, [rsp + disp32]
//   movq xmm, rax / movsd xmm, [rsp + disp32] and back / movsd xmm, [rax] and back
//   movsd [rbx], xmm / addsd, subsd, mulsd, divsd / movapd, xorpd, andpd / ucomisd / cmpsd
//   call rax / mov dword [rax], 0 / cmp dword [rax], 0 / jcc rel32, jp rel8, jmp rel32
//   maxsd, minsd
#include "expr/segment_native.h"

#include <bit>
#include <cerrno>
#include <cfloat>
#include <cstring>
#include <new>
#include <vector>

#include "expr/functions/internal_function_impls.h"
#include "expr/functions/internal_functions.h"
#include "expr/power.h"

namespace {

std::uint32_t runs_before_native = default_native_after;

// x^y for the machine code: operands[0] and [1] in, the power in operands[0]; false for a
// math error (the value is stored all the same).
bool native_power(double* operands) noexcept {
    const PowerResult power = checked_power(operands[0], operands[1]);
    operands[0] = power.value;
    return power.ok;
}


#if defined(__x86_64__)

// Slots for the deepest stack a segment may have, and two more for a power's operands.
constexpr int frame_slots = max_segment_stack + 4;
constexpr std::int32_t frame_bytes = frame_slots * 8;
static_assert(frame_bytes % 16 == 0, "calls need rsp on a 16-byte boundary");

// SSE2 scalar opcodes (F2 0F op).
enum class Sd : std::uint8_t {
    Load = 0x10, Store = 0x11, Add = 0x58, Multiply = 0x59, Subtract = 0x5C, Minimum = 0x5D, Divide = 0x5E,
    Maximum = 0x5F,
};
// Packed opcodes (66 0F op).
enum class Pd : std::uint8_t { Move = 0x28, And = 0x54, Xor = 0x57, CompareUnordered = 0x2E };
// cmpsd predicates.
constexpr std::uint8_t compare_equal = 0, compare_less = 1;
// Condition codes of jcc.
constexpr std::uint8_t if_above_or_equal = 0x3, if_equal = 0x4, if_zero = 0x4, if_not_equal = 0x5,
                       if_above = 0x7, if_parity = 0xA;

// The binary instructions in three runs of the same eight: over the stack, with a number,
// with a name.
constexpr int binary_first = static_cast<int>(SegmentOp::Add);
constexpr int binary_per_form = static_cast<int>(SegmentOp::AddNumber) - binary_first;
static_assert(binary_per_form == 8 && static_cast<int>(SegmentOp::AddName) == binary_first + 16 &&
              static_cast<int>(SegmentOp::EqualName) == binary_first + 23);

class Assembler {
public:
    std::vector<std::uint8_t> bytes;

    void put(std::initializer_list<std::uint8_t> b) { bytes.insert(bytes.end(), b); }
    void put32(std::uint32_t v) {
        for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    }
    void put64(std::uint64_t v) {
        for (int i = 0; i < 8; ++i) bytes.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    }

    void prologue() {
        put({0x53, 0x48, 0x89, 0xFB, 0x48, 0x81, 0xEC});  // push rbx; mov rbx, rdi; sub rsp, …
        put32(frame_bytes);
    }
    void epilogue() {
        put({0x48, 0x81, 0xC4});  // add rsp, …; pop rbx; ret
        put32(frame_bytes);
        put({0x5B, 0xC3});
    }

    void rax_is(std::uint64_t v) {
        put({0x48, 0xB8});
        put64(v);
    }
    void rdi_is(std::uint64_t v) {
        put({0x48, 0xBF});
        put64(v);
    }
    void eax_is(std::uint32_t v) {
        put({0xB8});
        put32(v);
    }
    void esi_is(std::uint32_t v) {
        put({0xBE});
        put32(v);
    }
    void edx_is(std::uint32_t v) {
        put({0xBA});
        put32(v);
    }
    void rdi_is_slot(int slot) {
        put({0x48, 0x8D, 0xBC, 0x24});
        put32(offset(slot));
    }
    void rsi_is_slot(int slot) {
        put({0x48, 0x8D, 0xB4, 0x24});
        put32(offset(slot));
    }
    void call_rax() { put({0xFF, 0xD0}); }
    void test_al() { put({0x84, 0xC0}); }
    void zero_at_rax() { put({0xC7, 0x00, 0x00, 0x00, 0x00, 0x00}); }  // mov dword [rax], 0
    void compare_zero_at_rax() { put({0x83, 0x38, 0x00}); }            // cmp dword [rax], 0

    void xmm_is(int x, double v) {
        rax_is(std::bit_cast<std::uint64_t>(v));
        put({0x66, 0x48, 0x0F, 0x6E, reg(0xC0, x, 0)});  // movq xmm, rax
    }
    void xmm_is_at_rax(int x) { sd_memory(Sd::Load, x, 0x00); }
    void xmm_to_rax(int x) { sd_memory(Sd::Store, x, 0x00); }
    void xmm_to_out(int x) { sd_memory(Sd::Store, x, 0x03); }  // [rbx]
    void sd_slot(Sd op, int x, int slot) {
        put({0xF2, 0x0F, static_cast<std::uint8_t>(op), reg(0x84, x, 0), 0x24});
        put32(offset(slot));
    }
    void sd(Sd op, int to, int from) { put({0xF2, 0x0F, static_cast<std::uint8_t>(op), reg(0xC0, to, from)}); }
    void pd(Pd op, int to, int from) { put({0x66, 0x0F, static_cast<std::uint8_t>(op), reg(0xC0, to, from)}); }
    void compare(int to, int from, std::uint8_t predicate) {
        put({0xF2, 0x0F, 0xC2, reg(0xC0, to, from), predicate});
    }

    // A jump whose target is set later by land().
    std::size_t jump_if(std::uint8_t condition) {
        put({0x0F, static_cast<std::uint8_t>(0x80 | condition)});
        put32(0);
        return bytes.size() - 4;
    }
    std::size_t jump() {
        put({0xE9});
        put32(0);
        return bytes.size() - 4;
    }
    void skip_next_if_parity(std::uint8_t length) { put({0x7A, length}); }  // jp rel8
    void land(std::size_t at, std::size_t target) {
        const auto rel = static_cast<std::uint32_t>(static_cast<std::int64_t>(target) - static_cast<std::int64_t>(at + 4));
        std::memcpy(&bytes[at], &rel, 4);
    }
    std::size_t here() const { return bytes.size(); }

private:
    static std::uint8_t reg(std::uint8_t mod, int r, int m) {
        return static_cast<std::uint8_t>(mod | (r << 3) | m);
    }
    static std::uint32_t offset(int slot) { return static_cast<std::uint32_t>(slot * 8); }
    void sd_memory(Sd op, int x, std::uint8_t base) {
        put({0xF2, 0x0F, static_cast<std::uint8_t>(op), reg(0x00, x, base)});
    }
};

template <class F>
std::uint64_t address_of(F* f) {
    return reinterpret_cast<std::uint64_t>(f);
}

// A failing instruction's way out: its stub stores the value first when the interpreter would.
struct Exit {
    std::size_t jump;
    std::uint32_t index;
    bool store_value;
};

class Translator {
public:
    explicit Translator(const std::vector<SegmentInstr>& code) : code_(code) {}

    // The machine code of the segment after code[begin], or nothing when it has no such form.
    bool translate(std::uint32_t begin) {
        a_.prologue();
        a_.pd(Pd::Xor, 0, 0);  // the interpreter's top starts as 0
        for (std::uint32_t i = begin + 1; i < code_.size(); ++i) {
            const SegmentInstr& in = code_[i];
            if (in.op == SegmentOp::End) {
                a_.xmm_to_out(0);
                a_.put({0x31, 0xC0});  // xor eax, eax
                const std::size_t done = a_.here();
                a_.epilogue();
                for (const Exit& exit : exits_) {
                    a_.land(exit.jump, a_.here());
                    if (exit.store_value) a_.xmm_to_out(0);
                    a_.eax_is(exit.index + 1);
                    a_.land(a_.jump(), done);
                }
                return true;
            }
            if (!instruction(in, i) || depth_ < 0 || depth_ > max_segment_stack) return false;
        }
        return false;
    }
    const std::vector<std::uint8_t>& bytes() const { return a_.bytes; }

private:
    const std::vector<SegmentInstr>& code_;
    Assembler a_;
    std::vector<Exit> exits_;
    int depth_ = 0;  // values below the top

    void push_top() { a_.sd_slot(Sd::Store, 0, depth_++); }
    void pop_into_top() { a_.sd_slot(Sd::Load, 0, --depth_); }
    void fail_if(std::size_t jump, std::uint32_t index, bool store_value) {
        exits_.push_back({jump, index, store_value});
    }

    // xmm1 = the right operand of a binary instruction: the number, the name's value, or the
    // top; xmm0 = the left one.
    void operands(const SegmentInstr& in, int form) {
        if (form == 1) {
            a_.xmm_is(1, in.value);
        } else if (form == 2) {
            a_.rax_is(address_of(in.address));
            a_.xmm_is_at_rax(1);
        } else {
            a_.pd(Pd::Move, 1, 0);
            pop_into_top();
        }
    }

    void arithmetic(Sd op, const SegmentInstr& in, int form) {
        operands(in, form);
        a_.sd(op, 0, 1);
    }

    void division(const SegmentInstr& in, int form, std::uint32_t index) {
        operands(in, form);
        if (form != 1 || in.value == 0.0) {
            // right == 0 (either sign) fails; NaN compares unordered and divides.
            a_.pd(Pd::Xor, 2, 2);
            a_.pd(Pd::CompareUnordered, 1, 2);
            a_.skip_next_if_parity(6);
            fail_if(a_.jump_if(if_equal), index, false);
        }
        a_.sd(Sd::Divide, 0, 1);
    }

    void comparison(std::uint8_t predicate, bool swapped, const SegmentInstr& in, int form) {
        operands(in, form);
        // cmpsd leaves all ones (true) or zeros; the mask of 1.0 makes that 1.0 or +0.0.
        if (swapped) {
            a_.compare(1, 0, predicate);
            a_.pd(Pd::Move, 0, 1);
        } else {
            a_.compare(0, 1, predicate);
        }
        a_.xmm_is(2, 1.0);
        a_.pd(Pd::And, 0, 2);
    }

    void power(const SegmentInstr& in, int form, std::uint32_t index) {
        operands(in, form);
        std::size_t squared = 0;
        const bool square = form == 1 && in.value == 2.0;
        if (square) {
            // The square without the call when it is a normal number or an exact zero, as
            // square_power decides; otherwise the call decides again.
            a_.pd(Pd::Move, 2, 0);
            a_.sd(Sd::Multiply, 2, 2);
            a_.xmm_is(4, DBL_MAX);
            a_.pd(Pd::CompareUnordered, 2, 4);
            const std::size_t too_big = a_.jump_if(if_above);
            const std::size_t not_a_number = a_.jump_if(if_parity);
            a_.xmm_is(4, DBL_MIN);
            a_.pd(Pd::CompareUnordered, 2, 4);
            const std::size_t normal = a_.jump_if(if_above_or_equal);
            a_.pd(Pd::Xor, 4, 4);
            a_.pd(Pd::CompareUnordered, 0, 4);
            const std::size_t not_zero = a_.jump_if(if_not_equal);  // NaN went above
            a_.land(normal, a_.here());
            a_.pd(Pd::Move, 0, 2);
            squared = a_.jump();
            a_.land(too_big, a_.here());
            a_.land(not_a_number, a_.here());
            a_.land(not_zero, a_.here());
        }
        a_.sd_slot(Sd::Store, 0, depth_);
        a_.sd_slot(Sd::Store, 1, depth_ + 1);
        a_.rdi_is_slot(depth_);
        a_.rax_is(address_of(native_power));
        a_.call_rax();
        a_.sd_slot(Sd::Load, 0, depth_);
        a_.test_al();
        fail_if(a_.jump_if(if_zero), index, in.into_result);
        if (square) a_.land(squared, a_.here());
    }

    // A pure row's call over its arguments in the slots; a checked one in the errno bracket.
    // errno is the program's one thread's, so its address is taken once here.
    void call(const SegmentInstr& in, std::uint32_t index, bool checked) {
        push_top();
        depth_ -= in.arg_count;
        if (extreme(in)) return;
        const auto errno_address = address_of(&errno);
        if (checked) {
            a_.rax_is(errno_address);
            a_.zero_at_rax();
        }
        a_.rdi_is_slot(depth_);
        a_.esi_is(in.arg_count);
        a_.rax_is(address_of(in.function->pure));
        a_.call_rax();
        if (checked) {
            a_.rax_is(errno_address);
            a_.compare_zero_at_rax();
            fail_if(a_.jump_if(if_not_equal), index, in.into_result);
        }
    }

    // max and min without the call: maxsd and minsd keep their first operand exactly when
    // it is greater (smaller) than the second, the library routine's select element by element.
    bool extreme(const SegmentInstr& in) {
        const bool maximum = in.function->pure == pure_max;
        if ((!maximum && in.function->pure != pure_min) || in.op != SegmentOp::CallPure || in.arg_count == 0) return false;
        a_.sd_slot(Sd::Load, 0, depth_);
        for (int i = 1; i < in.arg_count; ++i) {
            a_.sd_slot(Sd::Load, 1, depth_ + i);
            a_.sd(maximum ? Sd::Maximum : Sd::Minimum, 1, 0);
            a_.pd(Pd::Move, 0, 1);
        }
        return true;
    }

    bool instruction(const SegmentInstr& in, std::uint32_t index) {
        const auto op = static_cast<int>(in.op);
        if (op >= binary_first && op < binary_first + 3 * binary_per_form) {
            const int form = (op - binary_first) / binary_per_form;
            switch (static_cast<SegmentOp>(binary_first + (op - binary_first) % binary_per_form)) {
                case SegmentOp::Add: arithmetic(Sd::Add, in, form); return true;
                case SegmentOp::Subtract: arithmetic(Sd::Subtract, in, form); return true;
                case SegmentOp::Multiply: arithmetic(Sd::Multiply, in, form); return true;
                case SegmentOp::Divide: division(in, form, index); return true;
                case SegmentOp::Power: power(in, form, index); return true;
                case SegmentOp::Below: comparison(compare_less, false, in, form); return true;
                case SegmentOp::Above: comparison(compare_less, true, in, form); return true;
                case SegmentOp::Equal: comparison(compare_equal, false, in, form); return true;
                default: return false;
            }
        }
        switch (in.op) {
            case SegmentOp::Push:
                push_top();
                a_.xmm_is(0, in.value);
                return true;
            case SegmentOp::Load:
                push_top();
                a_.rax_is(address_of(in.address));
                a_.xmm_is_at_rax(0);
                return true;
            case SegmentOp::Negate:
                a_.xmm_is(1, -0.0);
                a_.pd(Pd::Xor, 0, 1);
                return true;
            case SegmentOp::Store: case SegmentOp::StoreDrop:
                a_.rax_is(address_of(in.address));
                a_.xmm_to_rax(0);
                if (in.op == SegmentOp::StoreDrop) pop_into_top();
                return true;
            case SegmentOp::Keep:
                a_.xmm_to_out(0);
                pop_into_top();
                return true;
            case SegmentOp::Drop:
                pop_into_top();
                return true;
            case SegmentOp::CallPure: call(in, index, false); return true;
            case SegmentOp::CallPureChecked: call(in, index, true); return true;
            default:
                return false;  // jumps, loops, further blocks
        }
    }
};

#endif

}  // namespace

void set_native_after(std::uint32_t runs) { runs_before_native = runs; }
std::uint32_t native_after() { return runs_before_native; }

void make_native(Expression& expr, std::uint32_t begin) {
#if defined(__x86_64__)
    try {
        Translator translator(expr.code);
        if (!translator.translate(begin)) return;
        auto memory = platform::ExecutableMemory::holding(translator.bytes().data(), translator.bytes().size());
        if (!memory) return;
        expr.native_code.reserve(expr.native_code.size() + 1);
        expr.code[begin].native = reinterpret_cast<NativeSegment>(const_cast<void*>(memory.entry()));
        expr.native_code.push_back(std::move(memory));
    } catch (const std::bad_alloc&) {
        // Short of memory the interpreter runs it, as before.
    }
#else
    (void)expr;
    (void)begin;
#endif
}
