// precise/exact_program.cpp — the engine's tree copied into exact nodes. Numbers come back to
// their written decimals through the tokens: the parser makes one Number node per number
// token and keeps them in the order written, which a walk of the tree in child order meets.
#include "precise/exact_program.h"

#include <array>
#include <charconv>
#include <cmath>
#include <memory>
#include <string_view>
#include <unordered_map>

#include "expr/current_varlist.h"
#include "expr/engine_lists.h"
#include "expr/functions/internal_constants.h"
#include "expr/functions/internal_functions.h"
#include "expr/parser.h"
#include "expr/program_expression.h"  // ExpressionPtr
#include "expr/tokenizer.h"
#include "precise/exact_functions.h"

namespace {

struct MathConstantName {
    const char* name;
    MathConstant constant;
};
// A name listed here is copied as a symbol with no digits, so its value is not tied to the double
// the engine holds. A constant missing from this table goes through copy_constant's decimal path
// instead.
constexpr MathConstantName math_constants[] = {
    {"M_E", MathConstant::E},           {"M_LOG2E", MathConstant::Log2E},
    {"M_LOG10E", MathConstant::Log10E}, {"M_LN2", MathConstant::Ln2},
    {"M_LN10", MathConstant::Ln10},     {"M_PI", MathConstant::Pi},
    {"M_PI_2", MathConstant::PiHalf},   {"M_PI_4", MathConstant::PiQuarter},
    {"M_1_PI", MathConstant::OneOverPi}, {"M_2_PI", MathConstant::TwoOverPi},
    {"M_1_SQRTPI", MathConstant::OneOverSqrtPi}, {"M_2_SQRTPI", MathConstant::TwoOverSqrtPi},
    {"M_SQRT2", MathConstant::Sqrt2},   {"M_1_SQRT2", MathConstant::OneOverSqrt2},
};

// The shortest decimal that reads back to the double: the text a table constant was written as.
std::string shortest_decimal(double value) {
    // With no precision given, to_chars writes the fewest digits that read back to the same
    // double. The longest such text, like -2.2250738585072014e-308, has 24 characters, so 32 are
    // enough and the error code is not looked at.
    std::array<char, 32> text{};
    const auto end = std::to_chars(text.data(), text.data() + text.size(), value).ptr;
    return std::string(text.data(), end);
}

// The fraction a decimal text writes: digits with at most one point, and for a table
// constant's text a sign and an exponent ("-9.28476362e-24").
mpq_class decimal_fraction(std::string_view text) {
    // The value is kept as digits / scale, both whole, so nothing is rounded: "12.50" gives 1250 /
    // 100, reduced at the end to 25/2. A lone "." leaves 0 / 1.
    mpz_class digits = 0, scale = 1;
    bool negative = false, after_point = false;
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    for (; i < text.size() && text[i] != 'e' && text[i] != 'E'; ++i) {
        if (text[i] == '.') {
            after_point = true;
            continue;
        }
        digits = digits * 10 + (text[i] - '0');
        if (after_point) scale *= 10;
    }
    if (i < text.size()) {
        long exponent = 0;
        const char* from = text.data() + i + 1;
        // from_chars does not accept a leading plus, which to_chars writes for positive exponents
        // ("e+30").
        if (*from == '+') ++from;
        std::from_chars(from, text.data() + text.size(), exponent);
        mpz_class power;
        // The power always takes a non-negative exponent; the sign then picks which side it
        // multiplies. "9.28476362e-24" has digits 928476362 and scale 10^8, and the exponent
        // raises the scale to 10^32.
        mpz_ui_pow_ui(power.get_mpz_t(), 10, static_cast<unsigned long>(exponent < 0 ? -exponent : exponent));
        if (exponent < 0) scale *= power;
        else digits *= power;
    }
    mpq_class q(negative ? mpz_class(-digits) : digits, scale);
    // GMP expects fractions in lowest terms for its arithmetic and comparisons, and the
    // constructor does not reduce them.
    q.canonicalize();
    return q;
}

// One walk over one tree: the cursor into the number texts, the slots and the refusal all build up
// during copy() and are never reset, so an object serves a single tree. The number texts are
// views, and the string behind them must outlive the object.
class TreeCopy {
public:
    TreeCopy(Expression& e, std::vector<std::string_view> numbers)
        : e_(e), numbers_(std::move(numbers)) {}

    // Depth first, children from left to right; copy_number relies on that order to pair nodes
    // with tokens. On false, `to` may be half filled and refusal_ holds the reason.
    bool copy(const ExprNode& from, ExactNode& to) {
        switch (from.kind) {
            case NodeKind::List: to.op = ExactOp::List; break;
            case NodeKind::Add: to.op = ExactOp::Add; break;
            case NodeKind::Subtract: to.op = ExactOp::Subtract; break;
            case NodeKind::Multiply: to.op = ExactOp::Multiply; break;
            case NodeKind::Divide: to.op = ExactOp::Divide; break;
            case NodeKind::Power: to.op = ExactOp::Power; break;
            case NodeKind::Negate: to.op = ExactOp::Negate; break;
            case NodeKind::Number: return copy_number(from, to);
            case NodeKind::ValueRef: return copy_value(from.address, to);
            case NodeKind::Assign:
                to.op = ExactOp::Assign;
                // The target shares its slot with every read of the same address, so in "x=2; x+1"
                // the read finds what the assignment stored.
                to.slot = slot_of(from.address);
                break;
            case NodeKind::Call:
                if (!exact_function_known(from.call->internal_id) || from.call->ref_count > 0)
                    return refuse_call(from.call->internal_id);
                to.op = ExactOp::Call;
                to.function = from.call->internal_id;
                break;
            default:
                refusal_ = "the expression has a form without exact meaning";
                return false;
        }
        // Sized once before the recursion, so the references handed down stay valid.
        to.children.resize(static_cast<std::size_t>(from.count));
        for (int i = 0; i < from.count; ++i)
            if (!copy(from.children[i], to.children[static_cast<std::size_t>(i)])) return false;
        return true;
    }

    // Meaningful only after copy() has succeeded: a text left over means that nodes and tokens did
    // not pair one to one.
    bool numbers_all_used() const { return next_number_ == numbers_.size(); }
    const std::string& refusal() const { return refusal_; }
    std::vector<double> start_values() const { return start_values_; }

private:
    Expression& e_;
    std::vector<std::string_view> numbers_;
    std::size_t next_number_ = 0;
    std::unordered_map<const double*, int> slots_;
    std::vector<double> start_values_;
    std::string refusal_;

    bool copy_number(const ExprNode& from, ExactNode& to) {
        if (next_number_ >= numbers_.size()) return mismatch();
        const std::string_view text = numbers_[next_number_++];
        double written = 0;
        std::from_chars(text.data(), text.data() + text.size(), written);
        // The token must read back to exactly the node's double, which catches a pairing that has
        // slipped. Written with a negation, the test also refuses a NaN.
        if (!(written == from.value) && !(text == "." && from.value == 0)) return mismatch();
        to.op = ExactOp::Decimal;
        // The fraction comes from the text, not from the double: "0.1" becomes 1/10.
        to.decimal = decimal_fraction(text);
        return true;
    }

    bool copy_value(const double* address, ExactNode& to) {
        // Constants and variables are both plain addresses in the tree, so the constants are
        // searched first, and whatever is not found there is a variable.
        if (e_.constants) {
            const char* name = nullptr;
            double* at = nullptr;
            for (const ValueEntry* c = next_value_entry(e_.constants, &name, nullptr, &at, nullptr); c;
                 c = next_value_entry(e_.constants, &name, nullptr, &at, c)) {
                if (at != address) continue;
                return copy_constant(name, *address, to);
            }
        }
        to.op = ExactOp::Variable;
        to.slot = slot_of(address);
        return true;
    }

    bool copy_constant(std::string_view name, double value, ExactNode& to) {
        for (const MathConstantName& m : math_constants) {
            if (name != m.name) continue;
            to.op = ExactOp::Constant;
            to.constant = m.constant;
            return true;
        }
        // A table constant is the decimal the table shows; one the user defined, its double.
        bool from_table = false;
        // Name and value must both match. A table's 0.1 then becomes 1/10, while a user's 0.1
        // keeps the double's own fraction, 3602879701896397/36028797018963968.
        for (const InternalConstant& c : internal_constants())
            from_table = from_table || (name == c.name && value == c.value);
        // Has to come before the conversion below, since a fraction cannot hold an infinity or a
        // NaN.
        if (!std::isfinite(value)) {
            refusal_ = std::string(name) + " is not a finite number";
            return false;
        }
        to.op = ExactOp::Decimal;
        to.decimal = from_table ? decimal_fraction(shortest_decimal(value)) : mpq_class(value);
        return true;
    }

    int slot_of(const double* address) {
        // The next free index is the current size of start_values_, so slot n always has its start
        // value at index n. A known address keeps its first slot and adds nothing.
        const auto [at, added] = slots_.try_emplace(address, static_cast<int>(start_values_.size()));
        if (added) start_values_.push_back(*address);
        return at->second;
    }

    bool refuse_call(int id) {
        const InternalFunction* row = internal_function_row(id);
        refusal_ = std::string(row ? row->name : "this function") + " has no exact form";
        return false;
    }

    bool mismatch() {
        refusal_ = "the numbers of the expression could not be read back";
        return false;
    }
};

// The texts of the number tokens, in the order written.
std::vector<std::string_view> number_texts(std::string_view text) {
    std::vector<Token> tokens;
    int start = 0, end = 0;
    std::vector<std::string_view> numbers;
    // A failed tokenizing yields an empty list; the first Number node then ends in mismatch().
    if (failed(tokenize(text, tokens, start, end))) return numbers;
    // A token's end is its last character, hence the + 1: start 4 and end 6 give three characters.
    for (const Token& t : tokens)
        if (t.kind == TokenKind::Number)
            numbers.push_back(text.substr(static_cast<std::size_t>(t.start),
                                          static_cast<std::size_t>(t.end - t.start + 1)));
    return numbers;
}

int no_breaker(Expression*) { return 0; }

}  // namespace

// Ends in one of three ways: an engine error in code, a reason in refusal for an expression that
// parsed but has no exact form, or a finished program.
ProgramBuild build_exact_program(const std::string& text) {
    ProgramBuild build;
    // Declared before the expression built on it, so it is destroyed after it.
    const ValueListPtr variables = copy_of_current_variables();
    if (!variables) {
        build.code = EngineError::NoMemory;
        return build;
    }
    ValueList* list = variables.get();
    Expression* created = nullptr;
    if (failed(create_expression(&created, program_functions, list, program_constants,
                                 no_breaker, nullptr))) {
        build.code = EngineError::NoMemory;
        return build;
    }
    // Owns the expression from here on, so each later return releases it.
    const ExpressionPtr expression(created);
    std::string source = text;
    append_final_semicolon(source);
    if (const EngineError code = parse_expression(created, source.c_str()); failed(code)) {
        build.code = code;
        get_error_span(created, &build.error_start, &build.error_end);
        return build;
    }
    // The same string was parsed, so its tokens match the tree's numbers; it must stay unchanged
    // while the copy holds views into it.
    TreeCopy copy(*created, number_texts(source));
    ExactProgram program;
    if (!copy.copy(created->root[0], program.root) || !copy.numbers_all_used()) {
        // The refusal is empty when the tree was copied but number texts were left over.
        build.refusal = copy.refusal().empty() ? "the numbers of the expression could not be read back"
                                               : copy.refusal();
        return build;
    }
    // Taken only now, because slots are added throughout the walk.
    program.start_values = copy.start_values();
    build.program = std::move(program);
    return build;
}
