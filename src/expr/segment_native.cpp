// expr/segment_native.cpp — a translator from segment code to x86-64.
//
// The translator follows the interpreter's value stack instruction by instruction and knows
// where each value is: in its register (positions 1 … 6 have xmm1 … xmm6), in its slot of
// a fixed frame ([rsp + 8 × position]), or not yet fetched — a number (from the constant
// pool after the code) or a variable (read before anything stores to a variable). Position
// 0 holds the interpreter's initial top, which no instruction reads. Every operation is one
// SSE2 scalar instruction in the interpreter's operand order, every call goes to the routine
// the interpreter calls (or, for a one-argument row, to the library routine it wraps), so
// each value keeps its bits. Calls keep the values in registers in their slots across the
// call. An instruction that fails jumps to a stub that returns its index + 1; run_segment
// then settles the breaker's count and the error as the interpreter does.
//
// Code of several blocks (jumps: if, select, for, many) keeps its variables in xmm8 … xmm15
// from entry to exit, writing those it stores back before every call and at every exit; each
// block begins with every value of the stack in its register or slot, and with the breaker's
// countdown (kept in ebp) taken for the block's visits, or handed to the interpreter when it
// does not cover them. A comparison that a jump tests becomes the jump's flags.
//
// Bytes emitted (xmm8 … xmm15 and r12 with a REX prefix):
//   push/pop rbx, rbp, r12 / mov rbx, rdi / mov r12, rsi / sub rsp, imm32 / add rsp, imm32 / ret
//   mov rax, [rax] / test dword [rax + disp32], imm32 / mov ebp, [rax] / mov [rax], ebp
//   cmp ebp, imm32 / sub ebp, imm32 / cmp edx, imm32 / cmp rbx, rax / mov ecx, eax / mov eax, ecx
//   mov rax, imm64 / mov esi, imm32 / mov eax, imm32 / lea rdi, [rsp + disp32] / call rax
//   mov dword [rax], 0 / cmp dword [rax], 0 / test al, al / jcc rel32 / jp rel8 / jmp rel32
//   movsd, addsd, subsd, mulsd, divsd, minsd, maxsd, ucomisd, cmpsd over a register,
//   [rsp + disp32], [r12 + disp32], [rax], [rbx] or [rip + disp32]; movsd stores; movapd,
//   xorpd, andpd
#include "expr/segment_native.h"

#include <cerrno>
#include <cstddef>
#include <cfloat>
#include <cstring>
#include <algorithm>
#include <new>
#include <unordered_map>
#include <vector>

#include "expr/functions/internal_function_impls.h"
#include "expr/functions/internal_functions.h"
#include "expr/power.h"
#include "settings/layout.h"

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

// Slots for the deepest stack a segment may have, and one more for a power's exponent.
constexpr int frame_slots = max_segment_stack + 4;
constexpr std::int32_t frame_bytes = frame_slots * 8;
static_assert(frame_bytes % 16 == 0, "calls need rsp on a 16-byte boundary");

constexpr int registers_kept = 6;  // positions 1 … 6 in xmm1 … xmm6
constexpr int scratch = 0, spare = 7;

// SSE2 opcodes: scalar (F2 0F op) and packed (66 0F op).
enum class Sd : std::uint8_t {
    Load = 0x10, Store = 0x11, Add = 0x58, Multiply = 0x59, Subtract = 0x5C, Minimum = 0x5D,
    Divide = 0x5E, Maximum = 0x5F, Compare = 0xC2,
};
enum class Pd : std::uint8_t { Move = 0x28, And = 0x54, Xor = 0x57, CompareUnordered = 0x2E };
constexpr std::uint8_t compare_equal = 0, compare_less = 1;  // cmpsd predicates
// Condition codes of jcc.
constexpr std::uint8_t if_below = 0x2, if_equal = 0x4, if_zero = 0x4, if_not_equal = 0x5,
                       if_below_or_equal = 0x6, if_above = 0x7, if_parity = 0xA, if_less = 0xC;

// The binary instructions in three runs of the same eight: over the stack, with a number,
// with a name.
constexpr int binary_first = static_cast<int>(SegmentOp::Add);
constexpr int binary_per_form = static_cast<int>(SegmentOp::AddNumber) - binary_first;
static_assert(binary_per_form == 8 && static_cast<int>(SegmentOp::AddName) == binary_first + 16 &&
              static_cast<int>(SegmentOp::EqualName) == binary_first + 23);

// The second operand of an SSE instruction: a register, a slot, a word of the stack handed
// over ([r12 + 8 × index]), the word at rax, the result location ([rbx]), or a constant of
// the pool.
struct Operand {
    enum Kind : std::uint8_t { Register, Slot, Handed, AtRax, AtOut, Pool } kind;
    int index;
};

template <class F>
std::uint64_t address_of(F* f) {
    return reinterpret_cast<std::uint64_t>(f);
}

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
    std::size_t here() const { return bytes.size(); }

    // Code of several blocks: rbx = out, r12 = the stack handed over, ebp = the countdown.
    void prologue_of_blocks() {
        put({0x53, 0x55, 0x41, 0x54, 0x48, 0x81, 0xEC});  // push rbx; push rbp; push r12; sub rsp
        put32(frame_bytes);
        put({0x48, 0x89, 0xFB, 0x49, 0x89, 0xF4});  // mov rbx, rdi; mov r12, rsi
    }
    void epilogue_of_blocks() {
        put({0x48, 0x81, 0xC4});  // add rsp; pop r12; pop rbp; pop rbx; ret
        put32(frame_bytes);
        put({0x41, 0x5C, 0x5D, 0x5B, 0xC3});
    }
    void ebp_from_rax() { put({0x8B, 0x28}); }
    void ebp_to_rax() { put({0x89, 0x28}); }
    void compare_ebp(std::uint32_t v) {
        put({0x81, 0xFD});
        put32(v);
    }
    void subtract_from_ebp(std::uint32_t v) {
        put({0x81, 0xED});
        put32(v);
    }
    void compare_edx(std::uint32_t v) {
        put({0x81, 0xFA});
        put32(v);
    }
    void compare_rbx_rax() { put({0x48, 0x39, 0xC3}); }
    void ecx_from_eax() { put({0x89, 0xC1}); }
    void eax_from_ecx() { put({0x89, 0xC8}); }

    void prologue() {
        put({0x53, 0x48, 0x89, 0xFB, 0x48, 0x81, 0xEC});  // push rbx; mov rbx, rdi; sub rsp
        put32(frame_bytes);
    }
    void epilogue() {
        put({0x48, 0x81, 0xC4});  // add rsp; pop rbx; ret
        put32(frame_bytes);
        put({0x5B, 0xC3});
    }
    // test dword [rax + disp32], imm32, after mov rax, [rax]
    void test_word_behind_rax(std::uint32_t offset, std::uint32_t mask) {
        put({0x48, 0x8B, 0x00, 0xF7, 0x80});
        put32(offset);
        put32(mask);
    }
    void rax_is(std::uint64_t v) {
        put({0x48, 0xB8});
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
    void rdi_is_slot(int slot) {
        put({0x48, 0x8D, 0xBC, 0x24});
        put32(slot_offset(slot));
    }
    void call(std::uint64_t routine) {
        rax_is(routine);
        put({0xFF, 0xD0});
    }
    void test_al() { put({0x84, 0xC0}); }
    void zero_at_rax() { put({0xC7, 0x00, 0x00, 0x00, 0x00, 0x00}); }
    void compare_zero_at_rax() { put({0x83, 0x38, 0x00}); }

    // op xmm, operand (F2 0F op / 66 0F op); `tail` bytes follow (cmpsd's predicate).
    void sd(Sd op, int x, Operand from, int tail = -1) { sse(0xF2, static_cast<std::uint8_t>(op), x, from, tail); }
    void pd(Pd op, int x, Operand from) { sse(0x66, static_cast<std::uint8_t>(op), x, from, -1); }
    void store(int x, Operand to) { sse(0xF2, static_cast<std::uint8_t>(Sd::Store), x, to, -1); }
    void store_out(int x) { store(x, {Operand::AtOut, 0}); }

    // A jump whose target is set later by land().
    std::size_t jump_if(std::uint8_t condition) {
        put({0x0F, static_cast<std::uint8_t>(0x80 | condition)});
        put32(0);
        return here() - 4;
    }
    std::size_t jump() {
        put({0xE9});
        put32(0);
        return here() - 4;
    }
    void skip_next_jump_if_parity() { put({0x7A, 6}); }  // over one jcc rel32
    void land(std::size_t at, std::size_t target) { patch(at, target); }
    void skip_next_jump_if(std::uint8_t condition) { put({static_cast<std::uint8_t>(0x70 | condition), 6}); }

    // The pool, 16 bytes a constant (andpd and xorpd read 16), after the code.
    void place_pool(const std::vector<std::uint64_t>& pool) {
        while (here() % 16) put({0xCC});
        const std::size_t start = here();
        for (std::uint64_t word : pool) {
            put64(word);
            put64(word);
        }
        for (const PoolUse& use : pool_uses_) patch(use.at, start + 16 * static_cast<std::size_t>(use.index), use.tail);
    }

private:
    // A rip-relative field: the displacement counts from the end of the instruction, which
    // `tail` bytes after the field move on.
    struct PoolUse {
        std::size_t at;
        int index;
        std::size_t tail;
    };
    std::vector<PoolUse> pool_uses_;

    static std::uint32_t slot_offset(int slot) { return static_cast<std::uint32_t>(slot * 8); }
    void patch(std::size_t at, std::size_t target, std::size_t tail = 0) {
        const auto rel = static_cast<std::uint32_t>(static_cast<std::int64_t>(target) -
                                                    static_cast<std::int64_t>(at + 4 + tail));
        std::memcpy(&bytes[at], &rel, 4);
    }
    void sse(std::uint8_t prefix, std::uint8_t op, int x, Operand from, int tail) {
        put({prefix});
        const bool high_from = (from.kind == Operand::Register && from.index >= 8) || from.kind == Operand::Handed;
        if (x >= 8 || high_from) put({static_cast<std::uint8_t>(0x40 | (x >= 8 ? 4 : 0) | (high_from ? 1 : 0))});
        put({0x0F, op});
        const auto r = static_cast<std::uint8_t>((x & 7) << 3);
        switch (from.kind) {
            case Operand::Register: put({static_cast<std::uint8_t>(0xC0 | r | (from.index & 7))}); break;
            case Operand::AtRax: put({r}); break;
            case Operand::AtOut: put({static_cast<std::uint8_t>(r | 3)}); break;
            case Operand::Slot: case Operand::Handed:  // [rsp + disp32], or [r12 + disp32] with REX.B
                put({static_cast<std::uint8_t>(0x84 | r), 0x24});
                put32(slot_offset(from.index));
                break;
            case Operand::Pool:
                put({static_cast<std::uint8_t>(0x05 | r)});
                pool_uses_.push_back({here(), from.index, tail >= 0 ? 1u : 0u});
                put32(0);
                break;
        }
        if (tail >= 0) put({static_cast<std::uint8_t>(tail)});
    }
};

// Where a value of the stack is.
struct Value {
    enum Place : std::uint8_t { InRegister, InSlot, Number, Name } place;
    double number;
    const double* name;
};

// A failing instruction's way out; its stub stores the value first when the interpreter would.
struct Exit {
    std::size_t jump;
    std::uint32_t index;
    bool store_value;
};

// A jump to the block at code[target], patched once the block's place is known.
struct Fixup {
    std::size_t at;
    std::uint32_t target;
};

// A block of code of several blocks: its BlockStart, where its code begins, the depth of the
// stack under its top, and the jump of its countdown check to the stub handing it over.
struct Block {
    std::uint32_t index;
    std::size_t at;
    int depth;
    std::size_t short_of_visits;
};

// Variables of code of several blocks live in xmm8 … xmm15.
constexpr int first_variable_register = 8, variable_registers = 8;

class Translator {
public:
    Translator(const std::vector<SegmentInstr>& code, std::int32_t* countdown) : code_(code), countdown_(countdown) {}

    // The machine code of the segment whose BlockStart is code[begin], or false when it has
    // no such form.
    bool translate(std::uint32_t begin) {
        std::uint32_t end = begin + 1;
        for (; end < code_.size() && code_[end].op != SegmentOp::End; ++end)
            if (code_[end].op == SegmentOp::BlockStart) blocks_ = true;
        if (end == code_.size()) return false;
        stack_.push_back({Value::Number, 0.0, nullptr});  // the initial top
        if (blocks_) return translate_blocks(begin, end);
        a_.prologue();
        for (std::uint32_t i = begin + 1; i < end; ++i) {
            const int used = instruction(code_[i], i);
            if (!used || top() < 0 || top() > max_segment_stack) return false;
            i += static_cast<std::uint32_t>(used - 1);
        }
        a_.store_out(load(top()));
        a_.eax_is(0);
        const std::size_t done = a_.here();
        a_.epilogue();
        put_exits(done);
        a_.place_pool(pool_);
        return true;
    }
    const std::vector<std::uint8_t>& bytes() const { return a_.bytes; }
    bool has_blocks() const { return blocks_; }
    // Code of several blocks: each block's BlockStart and depth.
    const std::vector<Block>& blocks() const { return block_list_; }

private:
    const std::vector<SegmentInstr>& code_;
    std::int32_t* countdown_;
    Assembler a_;
    std::vector<Value> stack_;
    std::vector<std::uint64_t> pool_;
    std::unordered_map<std::uint64_t, int> pool_index_;
    std::vector<Exit> exits_;
    bool blocks_ = false;
    // Code of several blocks: its blocks, their depths as jumps reach them, the jumps to patch
    // and where their targets are,
    // whether the instruction being translated can be reached, its variables in registers
    // (and whether it stores each), and the entry checks that `out` is none of them.
    std::vector<Block> block_list_;
    std::unordered_map<std::uint32_t, int> depths_;
    std::vector<Fixup> fixups_;
    std::unordered_map<std::uint32_t, std::size_t> labels_;  // code index → offset of its code
    bool reachable_ = true, inconsistent_ = false;
    std::vector<const double*> variables_;
    std::vector<bool> stored_;
    std::vector<std::size_t> refusals_;

    int top() const { return static_cast<int>(stack_.size()) - 1; }
    static int register_of(int position) { return position >= 1 && position <= registers_kept ? position : -1; }

    // ---- code of several blocks ----

    bool translate_blocks(std::uint32_t begin, std::uint32_t end) {
        choose_variables(begin, end);
        a_.prologue_of_blocks();
        a_.rax_is(address_of(countdown_));
        a_.ebp_from_rax();
        for (std::size_t k = 0; k < variables_.size(); ++k) {
            a_.rax_is(address_of(variables_[k]));
            a_.compare_rbx_rax();
            refusals_.push_back(a_.jump_if(if_equal));
            a_.sd(Sd::Load, first_variable_register + static_cast<int>(k), {Operand::AtRax, 0});
        }
        const std::size_t to_dispatch = a_.jump();
        for (std::uint32_t i = begin; i < end; ++i) {
            const SegmentInstr& in = code_[i];
            if (in.op == SegmentOp::BlockStart) {
                if (!start_block(i)) return false;
                continue;
            }
            const int used = reachable_ ? instruction(in, i) : 0;
            if (!used || inconsistent_ || top() < 0 || top() > max_segment_stack) return false;
            i += static_cast<std::uint32_t>(used - 1);
        }
        // Jumps may land on the End: a place of its own, without a block's count.
        if (!bind_label(end)) return false;
        a_.store_out(load(top()));
        a_.eax_is(0);
        const std::size_t done = a_.here();
        a_.ecx_from_eax();  // the code returned, while rax carries addresses
        write_variables_back();
        const std::size_t tail = a_.here();
        a_.rax_is(address_of(countdown_));
        a_.ebp_to_rax();
        a_.eax_from_ecx();
        a_.epilogue_of_blocks();
        put_exits(done);
        for (const Block& b : block_list_) {  // the stack handed over, the block's index returned
            a_.land(b.short_of_visits, a_.here());
            for (int p = 0; p <= b.depth; ++p) {
                const int x = p == 0 ? scratch : register_of(p) >= 0 ? p : scratch;
                if (p == 0) a_.sd(Sd::Load, scratch, constant(0.0));
                else if (x == scratch) a_.sd(Sd::Load, scratch, slot(p));
                a_.store(x, {Operand::Handed, p});
            }
            a_.eax_is(native_resume | b.index);
            a_.land(a_.jump(), done);
        }
        for (std::size_t refusal : refusals_) a_.land(refusal, a_.here());
        a_.eax_is(native_refused);
        a_.ecx_from_eax();
        a_.land(a_.jump(), tail);
        a_.land(to_dispatch, a_.here());
        for (const Block& b : block_list_) {  // entries: the stack taken over, then the block
            a_.compare_edx(b.index);
            const std::size_t other = a_.jump_if(if_not_equal);
            for (int p = 1; p <= b.depth; ++p) {
                const int own = register_of(p);
                a_.sd(Sd::Load, own >= 0 ? own : scratch, {Operand::Handed, p});
                if (own < 0) a_.store(scratch, slot(p));
            }
            a_.land(a_.jump(), b.at);
            a_.land(other, a_.here());
        }
        a_.land(a_.jump(), block_list_.front().at);
        for (const Fixup& f : fixups_) {
            const auto found = labels_.find(f.target);
            if (found == labels_.end()) return false;
            a_.land(f.at, found->second);
        }
        a_.place_pool(pool_);
        return true;
    }

    // The variables the code names most often, up to the registers there are.
    void choose_variables(std::uint32_t begin, std::uint32_t end) {
        std::unordered_map<const double*, int> uses;
        std::vector<const double*> order;
        std::unordered_map<const double*, bool> stores;
        for (std::uint32_t i = begin; i < end; ++i) {
            const SegmentInstr& in = code_[i];
            const auto op = static_cast<int>(in.op);
            const bool store = in.op == SegmentOp::Store || in.op == SegmentOp::StoreDrop;
            const bool name = in.op == SegmentOp::Load ||
                              (op >= binary_first + 2 * binary_per_form && op < binary_first + 3 * binary_per_form);
            if (!store && !name) continue;
            if (uses[in.address]++ == 0) order.push_back(in.address);
            if (store) stores[in.address] = true;
        }
        std::stable_sort(order.begin(), order.end(), [&](const double* l, const double* r) { return uses[l] > uses[r]; });
        if (order.size() > variable_registers) order.resize(variable_registers);
        variables_ = order;
        for (const double* v : variables_) stored_.push_back(stores[v]);
    }
    int variable_of(const double* address) const {
        for (std::size_t k = 0; k < variables_.size(); ++k)
            if (variables_[k] == address) return first_variable_register + static_cast<int>(k);
        return -1;
    }
    void write_variables_back() {
        for (std::size_t k = 0; k < variables_.size(); ++k) {
            if (!stored_[k]) continue;
            a_.rax_is(address_of(variables_[k]));
            a_.store(first_variable_register + static_cast<int>(k), {Operand::AtRax, 0});
        }
    }
    void read_variables_again() {
        for (std::size_t k = 0; k < variables_.size(); ++k) {
            a_.rax_is(address_of(variables_[k]));
            a_.sd(Sd::Load, first_variable_register + static_cast<int>(k), {Operand::AtRax, 0});
        }
    }

    // Every value of positions 1 … upto in its register or its slot, as blocks begin.
    void canonicalize(int upto) {
        for (int p = 1; p <= upto; ++p) {
            if (register_of(p) >= 0) load(p);
            else to_slot(p);
        }
    }
    // The code from here on is where jumps to code[index] land, every value in its place.
    bool bind_label(std::uint32_t index) {
        int depth = top();
        if (reachable_) canonicalize(depth);
        const auto known = depths_.find(index);
        if (!reachable_) {
            if (known == depths_.end()) return false;
            depth = known->second;
        } else if (known != depths_.end() && known->second != depth) {
            return false;
        }
        depths_[index] = depth;
        stack_.assign(static_cast<std::size_t>(depth) + 1, {Value::InSlot, 0.0, nullptr});
        stack_[0] = {Value::Number, 0.0, nullptr};
        for (int p = 1; p <= depth && p <= registers_kept; ++p) stack_[static_cast<std::size_t>(p)].place = Value::InRegister;
        labels_[index] = a_.here();
        reachable_ = true;
        return true;
    }
    bool start_block(std::uint32_t index) {
        if (!bind_label(index)) return false;
        Block b{index, a_.here(), top(), 0};
        const std::uint32_t visits = code_[index].block_visits;
        a_.compare_ebp(visits);
        b.short_of_visits = a_.jump_if(if_less);
        if (visits) a_.subtract_from_ebp(visits);
        block_list_.push_back(b);
        return true;
    }
    // A jump (a condition code, or -1 for always) to the block at code[target], the stack as
    // it is now.
    void jump_to(std::uint32_t target, int condition) {
        const auto [known, added] = depths_.try_emplace(target, top());
        if (!added && known->second != top()) inconsistent_ = true;
        fixups_.push_back({condition < 0 ? a_.jump() : a_.jump_if(static_cast<std::uint8_t>(condition)), target});
    }
    // The top popped, compared with zero (NaN is unordered), the stack below it canonical.
    void compare_top_with_zero() {
        canonicalize(top() - 1);
        const Value& v = stack_[static_cast<std::size_t>(top())];
        int x = scratch;
        if (v.place == Value::InRegister) x = register_of(top());
        else load_into(scratch, top());
        a_.pd(Pd::CompareUnordered, x, constant(0.0));
        stack_.pop_back();
    }
    void jump(const SegmentInstr& in) {
        switch (in.op) {
            case SegmentOp::Jump:
                canonicalize(top());
                jump_to(in.target, -1);
                reachable_ = false;
                return;
            case SegmentOp::JumpIfZero:
                compare_top_with_zero();
                a_.skip_next_jump_if_parity();
                jump_to(in.target, if_equal);
                return;
            case SegmentOp::JumpIfNonZero:
                compare_top_with_zero();
                jump_to(in.target, if_parity);
                jump_to(in.target, if_not_equal);
                return;
            default: {  // Select: negative on, zero to target, else (NaN too) to other_target
                compare_top_with_zero();
                jump_to(in.other_target, if_parity);
                const std::size_t negative = a_.jump_if(if_below);
                jump_to(in.target, if_equal);
                jump_to(in.other_target, -1);
                a_.land(negative, a_.here());
                return;
            }
        }
    }
    // below(), above() or equal() that a jump tests: ucomisd and the jump on its flags, so
    // that NaN (unordered) counts as false.
    void comparison_jump(SegmentOp kind, const SegmentInstr& in, int form, const SegmentInstr& test) {
        const int left = binary_operands(in, form);
        canonicalize(left - 1);
        const bool below = kind == SegmentOp::Below;  // left < right as right > left
        load_into(scratch, below ? left + 1 : left);
        a_.pd(Pd::CompareUnordered, scratch, operand(below ? left : left + 1));
        stack_.resize(static_cast<std::size_t>(left));
        const bool when_true = test.op == SegmentOp::JumpIfNonZero;
        if (kind == SegmentOp::Equal) {
            if (when_true) {
                a_.skip_next_jump_if_parity();
                jump_to(test.target, if_equal);
            } else {
                jump_to(test.target, if_parity);
                jump_to(test.target, if_not_equal);
            }
        } else {
            jump_to(test.target, when_true ? if_above : if_below_or_equal);
        }
    }
    // A value fetched from `from` pushed.
    void push_fetched(Operand from) {
        stack_.push_back({Value::InSlot, 0.0, nullptr});
        const int own = register_of(top());
        const int x = own >= 0 ? own : scratch;
        a_.sd(Sd::Load, x, from);
        settle(top(), x);
    }
    void loop_begin(const SegmentInstr& in) {
        if (in.place == 0) return push_fetched({Operand::AtOut, 0});
        if (in.place == 1) return stack_.push_back({Value::Number, 0.0, nullptr});
        const Value below = stack_[static_cast<std::size_t>(top())];
        if (below.place == Value::Number || below.place == Value::Name) return stack_.push_back(below);
        stack_.push_back({Value::InSlot, 0.0, nullptr});
        const int own = register_of(top());
        load_into(own >= 0 ? own : scratch, top() - 1);
        settle(top(), own >= 0 ? own : scratch);
    }

    // ---- values ----

    // A constant of the pool, each bit pattern once (a long sum's terms stay linear).
    Operand constant(double v) {
        std::uint64_t bits = 0;
        std::memcpy(&bits, &v, sizeof bits);
        const auto [at, added] = pool_index_.try_emplace(bits, static_cast<int>(pool_.size()));
        if (added) pool_.push_back(bits);
        return {Operand::Pool, at->second};
    }
    static Operand reg(int x) { return {Operand::Register, x}; }
    static Operand slot(int position) { return {Operand::Slot, position}; }

    // The value at `position` as an operand: rax is loaded for a variable not in a register.
    Operand operand(int position) {
        const Value& v = stack_[static_cast<std::size_t>(position)];
        switch (v.place) {
            case Value::InRegister: return reg(register_of(position));
            case Value::InSlot: return slot(position);
            case Value::Number: return constant(v.number);
            case Value::Name: break;
        }
        if (const int x = variable_of(v.name); x >= 0) return reg(x);
        a_.rax_is(address_of(v.name));
        return {Operand::AtRax, 0};
    }
    // The value at `position` in a register: its own (now holding it), or `spare` for a
    // position without one.
    int load(int position) {
        Value& v = stack_[static_cast<std::size_t>(position)];
        const int own = register_of(position);
        if (v.place == Value::InRegister) return own;
        const int x = own >= 0 ? own : spare;
        load_into(x, position);
        if (own >= 0) v.place = Value::InRegister;
        return x;
    }
    // The value at `position` in `x`, whatever its register.
    void load_into(int x, int position) {
        const Operand from = operand(position);
        if (from.kind == Operand::Register) {
            if (from.index != x) a_.pd(Pd::Move, x, from);
        } else {
            a_.sd(Sd::Load, x, from);
        }
    }
    // `position` now holds the value in register x.
    void settle(int position, int x) {
        Value& v = stack_[static_cast<std::size_t>(position)];
        const int own = register_of(position);
        if (own >= 0) {
            if (own != x) a_.pd(Pd::Move, own, reg(x));
            v.place = Value::InRegister;
        } else {
            a_.store(x, slot(position));
            v.place = Value::InSlot;
        }
    }
    // The value at `position` in its slot (for a call's arguments).
    void to_slot(int position) {
        Value& v = stack_[static_cast<std::size_t>(position)];
        if (v.place == Value::InSlot) return;
        if (v.place == Value::InRegister) {
            a_.store(register_of(position), slot(position));
        } else {
            load_into(scratch, position);
            a_.store(scratch, slot(position));
        }
        v.place = Value::InSlot;
    }
    // Around a call: the registers of the positions below `first` kept in their slots.
    void save_registers(int first) {
        for (int p = 1; p < first && p <= registers_kept; ++p)
            if (stack_[static_cast<std::size_t>(p)].place == Value::InRegister) a_.store(p, slot(p));
        write_variables_back();
    }
    void put_exits(std::size_t done) {
        for (const Exit& exit : exits_) {
            a_.land(exit.jump, a_.here());
            if (exit.store_value) a_.store_out(scratch);
            a_.eax_is(exit.index + 1);
            a_.land(a_.jump(), done);
        }
    }
    // …and the variables in registers written back before it, read again after it.
    void restore_registers(int first) {
        for (int p = 1; p < first && p <= registers_kept; ++p)
            if (stack_[static_cast<std::size_t>(p)].place == Value::InRegister) a_.sd(Sd::Load, p, slot(p));
        read_variables_again();
    }
    // Variables not yet read are read before a store could change them.
    void read_names() {
        for (int p = 0; p <= top(); ++p) {
            if (stack_[static_cast<std::size_t>(p)].place != Value::Name) continue;
            load_into(scratch, p);
            settle(p, scratch);
        }
    }
    void fail_if(std::size_t jump, std::uint32_t index, bool store_value) {
        exits_.push_back({jump, index, store_value});
    }

    // The right operand of a binary instruction: the number, the name, or the top (popped).
    Value right_operand(const SegmentInstr& in, int form) {
        if (form == 1) return {Value::Number, in.value, nullptr};
        if (form == 2) return {Value::Name, 0.0, in.address};
        return stack_[static_cast<std::size_t>(top())];
    }
    // The binary instruction's operands: the left one's position (the result's), and the
    // right one pushed as a value of its own above it, where operand() finds it.
    int binary_operands(const SegmentInstr& in, int form) {
        if (form != 0) stack_.push_back(right_operand(in, form));
        return top() - 1;
    }

    // Two numbers are folded into one: the same SSE2 operation, done once here.
    bool folded(Sd op, int left) {
        Value& l = stack_[static_cast<std::size_t>(left)];
        const Value& r = stack_[static_cast<std::size_t>(left + 1)];
        if (l.place != Value::Number || r.place != Value::Number || left == 0) return false;
        switch (op) {
            case Sd::Add: l.number = l.number + r.number; break;
            case Sd::Subtract: l.number = l.number - r.number; break;
            case Sd::Multiply: l.number = l.number * r.number; break;
            case Sd::Divide:
                if (r.number == 0.0) return false;
                l.number = l.number / r.number;
                break;
            default: return false;
        }
        stack_.pop_back();
        return true;
    }

    // With two NaNs the destination's comes out, so each operation keeps the interpreter's
    // destination: the left operand, but the top for a sum or product over the stack.
    void arithmetic(Sd op, const SegmentInstr& in, int form) {
        const int left = binary_operands(in, form);
        if (folded(op, left)) return;
        const bool onto_top = form == 0 && (op == Sd::Add || op == Sd::Multiply);
        const int x = load(onto_top ? left + 1 : left);
        a_.sd(op, x, operand(onto_top ? left : left + 1));
        stack_.pop_back();
        settle(left, x);
    }

    void division(const SegmentInstr& in, int form, std::uint32_t index) {
        const int left = binary_operands(in, form);
        if (folded(Sd::Divide, left)) return;
        const int x = load(left);
        if (form == 1 && in.value != 0.0) {
            a_.sd(Sd::Divide, x, constant(in.value));
        } else {
            // right == 0 (either sign) fails; NaN compares unordered and divides.
            load_into(scratch, left + 1);
            a_.pd(Pd::CompareUnordered, scratch, constant(0.0));
            a_.skip_next_jump_if_parity();
            fail_if(a_.jump_if(if_equal), index, false);
            a_.sd(Sd::Divide, x, reg(scratch));
        }
        stack_.pop_back();
        settle(left, x);
    }

    // cmpsd leaves all ones (true) or zeros; the mask of 1.0 makes that 1.0 or +0.0.
    void comparison(std::uint8_t predicate, bool swapped, const SegmentInstr& in, int form) {
        const int left = binary_operands(in, form);
        int x = 0;
        if (swapped) {  // left > right as right < left
            load_into(scratch, left + 1);
            a_.sd(Sd::Compare, scratch, reg(load(left)), predicate);
            x = scratch;
        } else {
            x = load(left);
            a_.sd(Sd::Compare, x, operand(left + 1), predicate);
        }
        a_.pd(Pd::And, x, constant(1.0));
        stack_.pop_back();
        settle(left, x);
    }

    void power(const SegmentInstr& in, int form, std::uint32_t index) {
        const int left = binary_operands(in, form);
        Value& base = stack_[static_cast<std::size_t>(left)];
        const Value& exponent = stack_[static_cast<std::size_t>(left + 1)];
        if (base.place == Value::Number && exponent.place == Value::Number && left != 0) {
            const PowerResult folded_power = checked_power(base.number, exponent.number);
            if (folded_power.ok) {  // the same routine, once here
                base.number = folded_power.value;
                stack_.pop_back();
                return;
            }
        }
        if (form == 1 && in.value >= 3.0 && in.value <= max_whole_power && in.value == static_cast<int>(in.value))
            return whole_power_call(left, static_cast<int>(in.value), in, index);
        std::size_t squared = 0;
        const bool square = form == 1 && in.value == 2.0;
        load_into(scratch, left);
        if (square) {
            // The square without the call when it is a normal number or an exact zero, as
            // square_power decides; otherwise the call decides again.
            a_.pd(Pd::Move, spare, reg(scratch));
            a_.sd(Sd::Multiply, spare, reg(spare));
            a_.pd(Pd::CompareUnordered, spare, constant(DBL_MIN));
            const std::size_t small = a_.jump_if(if_below);  // or NaN
            a_.pd(Pd::CompareUnordered, spare, constant(DBL_MAX));
            const std::size_t too_big = a_.jump_if(if_above);
            const std::size_t normal = a_.here();
            a_.pd(Pd::Move, scratch, reg(spare));
            squared = a_.jump();
            a_.land(small, a_.here());
            const std::size_t not_a_number = a_.jump_if(if_parity);
            a_.pd(Pd::CompareUnordered, scratch, constant(0.0));
            a_.land(a_.jump_if(if_equal), normal);  // an exact zero (x is no NaN here)
            a_.land(too_big, a_.here());
            a_.land(not_a_number, a_.here());
        }
        a_.store(scratch, slot(left));
        load_into(scratch, left + 1);
        a_.store(scratch, slot(left + 1));
        save_registers(left);
        a_.rdi_is_slot(left);
        a_.call(address_of(native_power));
        a_.test_al();  // the flags outlast the moves that follow
        a_.sd(Sd::Load, scratch, slot(left));
        restore_registers(left);
        fail_if(a_.jump_if(if_zero), index, in.into_result);
        if (square) a_.land(squared, a_.here());
        stack_.pop_back();
        settle(left, scratch);
    }

    // x^k for a constant whole k: the routine for that k, x in xmm0, the power back in xmm0
    // and whether errno stayed 0 in al.
    void whole_power_call(int left, int k, const SegmentInstr& in, std::uint32_t index) {
        load_into(scratch, left);
        save_registers(left);
        a_.call(address_of(whole_power_routine(k)));
        a_.test_al();  // the flags outlast the moves that follow
        restore_registers(left);
        fail_if(a_.jump_if(if_zero), index, in.into_result);
        stack_.pop_back();
        settle(left, scratch);
    }

    // max and min without the call: maxsd and minsd keep their first operand exactly when
    // it is greater (smaller) than the second, the library routine's select element by element.
    bool extreme(const SegmentInstr& in, int first) {
        const bool maximum = in.function->pure == pure_max;
        if ((!maximum && in.function->pure != pure_min) || in.op != SegmentOp::CallPure || in.arg_count == 0)
            return false;
        // The running extreme e starts as the first argument; each next argument a takes
        // a = max(a, e) and becomes e, in scratch and spare by turns.
        if (in.arg_count == 1) load_into(scratch, first);
        int extreme_in = -1;  // register of e, once past the first argument
        for (int i = 1; i < in.arg_count; ++i) {
            const int x = i % 2 ? spare : scratch;
            load_into(x, first + i);
            a_.sd(maximum ? Sd::Maximum : Sd::Minimum, x, extreme_in < 0 ? operand(first) : reg(extreme_in));
            extreme_in = x;
        }
        if (extreme_in == spare) a_.pd(Pd::Move, scratch, reg(spare));
        return true;
    }

    // A pure row's call over its arguments in their slots, or one routine's over the one
    // argument in xmm0 (its row's computation in degree mode, for an angle); a checked one in
    // the errno bracket. errno is the program's one thread's, so its address is taken here.
    void call(const SegmentInstr& in, std::uint32_t index) {
        const int first = top() - in.arg_count + 1;  // the arguments, ending with the top
        if (first == top() + 1) stack_.push_back({Value::Number, 0.0, nullptr});  // no argument
        if (!extreme(in, first)) {
            const bool checked = in.op == SegmentOp::CallPureChecked;
            const UnaryRoutine* unary = in.arg_count == 1 ? unary_routine(in.function->pure) : nullptr;
            for (int p = first; p <= top() && !unary; ++p) to_slot(p);
            if (unary) load_into(scratch, first);
            save_registers(first);
            if (checked) {
                a_.rax_is(address_of(&errno));
                a_.zero_at_rax();
            }
            std::size_t joined = 0;
            if (unary) {
                std::size_t in_degrees = 0;
                if (unary->takes_angle) {  // the current layout's degree mode, read here
                    a_.rax_is(address_of(&layout_in_use));
                    a_.test_word_behind_rax(offsetof(Layout, bool_flags),
                                            1u << static_cast<int>(BoolSetting::DegreesEnteringOnTrigonometricOperations));
                    in_degrees = a_.jump_if(if_not_equal);
                }
                a_.call(address_of(unary->routine));
                if (unary->takes_angle) {
                    joined = a_.jump();
                    a_.land(in_degrees, a_.here());
                    a_.store(scratch, slot(first));
                }
            }
            if (!unary || unary->takes_angle) {
                a_.rdi_is_slot(first);
                a_.esi_is(in.arg_count);
                a_.call(address_of(in.function->pure));
                if (unary) a_.land(joined, a_.here());
            }
            restore_registers(first);
            if (checked) {
                a_.rax_is(address_of(&errno));
                a_.compare_zero_at_rax();
                fail_if(a_.jump_if(if_not_equal), index, in.into_result);
            }
        }
        stack_.resize(static_cast<std::size_t>(first) + 1);
        settle(first, scratch);
    }

    // Translates code[index]: the instructions it took (two for a comparison and the jump
    // testing it), or 0 when it has no native form.
    int instruction(const SegmentInstr& in, std::uint32_t index) {
        const auto op = static_cast<int>(in.op);
        if (op >= binary_first && op < binary_first + 3 * binary_per_form) {
            const int form = (op - binary_first) / binary_per_form;
            const auto plain = static_cast<SegmentOp>(binary_first + (op - binary_first) % binary_per_form);
            const bool tested = blocks_ && index + 1 < code_.size() &&
                                (code_[index + 1].op == SegmentOp::JumpIfZero || code_[index + 1].op == SegmentOp::JumpIfNonZero);
            if (tested && (plain == SegmentOp::Below || plain == SegmentOp::Above || plain == SegmentOp::Equal)) {
                comparison_jump(plain, in, form, code_[index + 1]);
                return 2;
            }
            switch (plain) {
                case SegmentOp::Add: arithmetic(Sd::Add, in, form); return 1;
                case SegmentOp::Subtract: arithmetic(Sd::Subtract, in, form); return 1;
                case SegmentOp::Multiply: arithmetic(Sd::Multiply, in, form); return 1;
                case SegmentOp::Divide: division(in, form, index); return 1;
                case SegmentOp::Power: power(in, form, index); return 1;
                case SegmentOp::Below: comparison(compare_less, false, in, form); return 1;
                case SegmentOp::Above: comparison(compare_less, true, in, form); return 1;
                case SegmentOp::Equal: comparison(compare_equal, false, in, form); return 1;
                default: return 0;
            }
        }
        switch (in.op) {
            case SegmentOp::Push: stack_.push_back({Value::Number, in.value, nullptr}); return 1;
            case SegmentOp::Load: stack_.push_back({Value::Name, 0.0, in.address}); return 1;
            case SegmentOp::Negate: {
                Value& v = stack_[static_cast<std::size_t>(top())];
                if (v.place == Value::Number && top() > 0) {
                    v.number = -v.number;
                    return 1;
                }
                const int x = load(top());
                a_.pd(Pd::Xor, x, constant(-0.0));
                settle(top(), x);
                return 1;
            }
            case SegmentOp::Store: case SegmentOp::StoreDrop: {
                read_names();
                const int x = load(top());
                if (const int kept = variable_of(in.address); kept >= 0) {
                    a_.pd(Pd::Move, kept, reg(x));
                } else {
                    a_.rax_is(address_of(in.address));
                    a_.store(x, {Operand::AtRax, 0});
                }
                if (in.op == SegmentOp::StoreDrop) stack_.pop_back();
                return 1;
            }
            case SegmentOp::Replace: {  // the top takes the place of the value below it
                settle(top() - 1, load(top()));
                stack_.pop_back();
                if (in.into_result) {
                    read_names();
                    a_.store_out(load(top()));
                }
                return 1;
            }
            case SegmentOp::ForBegin:
                if (!blocks_) return 0;
                loop_begin(in);
                return 1;
            case SegmentOp::Jump: case SegmentOp::JumpIfZero: case SegmentOp::JumpIfNonZero: case SegmentOp::Select:
                if (!blocks_) return 0;
                jump(in);
                return 1;
            case SegmentOp::Keep:  // the result location may be a variable's
                read_names();
                a_.store_out(load(top()));
                stack_.pop_back();
                return 1;
            case SegmentOp::Drop: stack_.pop_back(); return 1;
            case SegmentOp::CallPure: case SegmentOp::CallPureChecked: call(in, index); return 1;
            default: return 0;  // jumps, loops, further blocks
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
        Translator translator(expr.code, &expr.breaker_countdown);
        if (!translator.translate(begin)) return;
        auto memory = platform::ExecutableMemory::holding(translator.bytes().data(), translator.bytes().size());
        if (!memory) return;
        expr.native_code.reserve(expr.native_code.size() + 1);
        const auto native = reinterpret_cast<NativeSegment>(const_cast<void*>(memory.entry()));
        expr.code[begin].native = native;
        expr.native_code.push_back(std::move(memory));
        if (translator.has_blocks()) {
            for (const Block& b : translator.blocks())
                if (b.index != begin) expr.code[b.index].depth = static_cast<std::uint8_t>(b.depth);
            expr.code[begin].blocks = 1;
        } else if (expr.root && expr.root[0].segment_length && expr.root[0].segment_begin == begin) {
            expr.root_native = native;
            expr.root_visits = expr.code[begin].block_visits;
        }
    } catch (const std::bad_alloc&) {
        // Short of memory the interpreter runs it, as before.
    }
#else
    (void)expr;
    (void)begin;
#endif
}
