// expr/parser.cpp — the statement pass and the range rules. A range is an inclusive span of
// token indices; its operators are found by one scan at parenthesis depth 0, and the first
// rule that applies decides, so "=" binds loosest, then binary + -, then * /, then ^, then
// signs. Chains of one operator class, leading signs and enclosing parentheses are handled by
// loops, so the stack grows with the depth of the tree only, and a long text parses in
// linear time; trees deeper than max_nesting_depth are refused with NoMemory. A short range
// of names and numbers joined by binary operators only is built without the scans.
#include "expr/parser.h"

#include <new>
#include <string_view>
#include <vector>

#include "expr/engine_alloc.h"
#include "expr/functions/internal_functions.h"
#include "expr/segment_builder.h"
#include "expr/tokenizer.h"

namespace {

// Positions noted by the scan of a range (token indices, -1 when absent).
struct RangeScan {
    int first_equals = -1;
    int last_additive = -1;        // last binary + or -
    int first_sign = -1;           // first + or - that is a sign
    int last_multiplicative = -1;  // last * or /
    int last_caret = -1;
    int first_open = -1;
};

enum class ChainClass { Additive, Multiplicative, Caret };

bool is_operator_before_sign(TokenKind k) {
    return k == TokenKind::Plus || k == TokenKind::Minus || k == TokenKind::Times ||
           k == TokenKind::Divide || k == TokenKind::Equals || k == TokenKind::Caret;
}

NodeKind binary_kind(TokenKind k) {
    switch (k) {
        case TokenKind::Plus: return NodeKind::Add;
        case TokenKind::Minus: return NodeKind::Subtract;
        case TokenKind::Times: return NodeKind::Multiply;
        case TokenKind::Divide: return NodeKind::Divide;
        default: return NodeKind::Power;
    }
}

ExprNode* alloc_nodes(int count) {
    return static_cast<ExprNode*>(engine_alloc(sizeof(ExprNode) * static_cast<std::size_t>(count)));
}

// The parser's working lists, kept from one parse to the next so that parsing a short line
// allocates nothing but its nodes.
struct ParseScratch {
    std::vector<Token> tokens;
    std::vector<int> match, positions, open;
    std::vector<ExprNode*> chain;
};

class Parser {
public:
    Parser(Expression& expr, std::string_view text, ParseScratch& scratch)
        : e_(expr), text_(text), t_(scratch.tokens), match_(scratch.match),
          positions_(scratch.positions), chain_(scratch.chain), open_(scratch.open) {
        match_.assign(t_.size(), -1);
        positions_.clear();
        chain_.clear();
        open_.clear();
    }

    EngineError parse_statements(ExprNode& root);

private:
    Expression& e_;
    std::string_view text_;
    const std::vector<Token>& t_;
    std::vector<int>& match_;          // index of the matching parenthesis
    std::vector<int>& positions_;      // operator positions of the chains being built
    std::vector<ExprNode*>& chain_;    // their nodes
    std::vector<int>& open_;           // parentheses not yet closed

    std::string_view name_of(int i) const {
        return text_.substr(static_cast<std::size_t>(t_[i].start),
                            static_cast<std::size_t>(t_[i].end - t_[i].start + 1));
    }
    EngineError fail(EngineError code, int start, int end) {
        e_.error_start = start;
        e_.error_end = end;
        return code;
    }
    EngineError fail_at(EngineError code, int i) { return fail(code, t_[i].start, t_[i].end); }
    bool is_binary_additive(int i, int first) const {
        return i != first && !is_operator_before_sign(t_[i - 1].kind);
    }
    bool in_class(int i, int first, ChainClass c) const;

    EngineError parse_range(ExprNode* node, int first, int last, int depth);
    bool is_plain_chain(int first, int last, int depth) const;
    EngineError parse_plain_chain(ExprNode* node, int first, int last, ChainClass c);
    EngineError scan_range(int first, int last, RangeScan& s);
    EngineError parse_chain(ExprNode* node, int first, int last, int depth, ChainClass c);
    EngineError parse_assignment(ExprNode* node, int first, int equals, int last, int depth);
    EngineError parse_terminal(ExprNode* node, int first, int last);
    EngineError parse_call(ExprNode* node, int first, int open, int last, int depth);
    EngineError parse_reference(CallInfo& call, int& filled, int first, int last);
    EngineError variable_address(int i, double** address);
};

// statements := (range ";")+   — a ")" without its "(" or a ";" inside parentheses is a
// parenthesis mismatch; a ";" first or after another ";" is a syntax error.
EngineError Parser::parse_statements(ExprNode& root) {
    std::vector<int>& open = open_;
    int statements = 0;
    const int n = static_cast<int>(t_.size());
    for (int i = 0; i < n; ++i) {
        switch (t_[i].kind) {
            case TokenKind::OpenParen:
                open.push_back(i);
                break;
            case TokenKind::CloseParen:
                if (open.empty()) return fail_at(EngineError::ParenthesisMismatch, i);
                match_[open.back()] = i;
                match_[i] = open.back();
                open.pop_back();
                break;
            case TokenKind::Semicolon:
                if (!open.empty()) return EngineError::ParenthesisMismatch;
                if (i == 0 || t_[i - 1].kind == TokenKind::Semicolon)
                    return fail_at(EngineError::SyntaxError, i);
                ++statements;
                break;
            default:
                break;
        }
    }
    if (!open.empty()) return EngineError::ParenthesisMismatch;
    if (t_[n - 1].kind != TokenKind::Semicolon) return EngineError::NoFinalSemicolon;

    root.kind = NodeKind::List;
    root.children = alloc_nodes(statements);
    if (!root.children) return EngineError::NoMemory;
    root.count = statements;
    int first = 0, k = 0;
    for (int i = 0; i < n; ++i) {
        if (t_[i].kind != TokenKind::Semicolon) continue;
        if (auto code = parse_range(&root.children[k++], first, i - 1, 1); failed(code)) return code;
        first = i + 1;
    }
    return EngineError::Ok;
}

// One pass at depth 0; a parenthesised group is stepped over through its match. The first
// "=" decides the rule at once, so the scan stops there.
EngineError Parser::scan_range(int first, int last, RangeScan& s) {
    for (int i = first; i <= last; ++i) {
        switch (t_[i].kind) {
            case TokenKind::OpenParen:
                if (s.first_open < 0) s.first_open = i;
                i = match_[i];
                if (i > last) return EngineError::ParenthesisMismatch;
                break;
            case TokenKind::CloseParen:
                return fail_at(EngineError::ParenthesisMismatch, i);
            case TokenKind::Equals:
                s.first_equals = i;
                return EngineError::Ok;
            case TokenKind::Plus: case TokenKind::Minus:
                if (is_binary_additive(i, first)) s.last_additive = i;
                else if (s.first_sign < 0) s.first_sign = i;
                break;
            case TokenKind::Times: case TokenKind::Divide:
                s.last_multiplicative = i;
                break;
            case TokenKind::Caret:
                s.last_caret = i;
                break;
            default:
                break;
        }
    }
    return EngineError::Ok;
}

// range := assignment | chain of + - | chain of * / | chain of ^ | sign range
//        | "(" range ")" | call | number | name
EngineError Parser::parse_range(ExprNode* node, int first, int last, int depth) {
    for (;;) {
        if (last < first) return EngineError::Malformed;
        if (depth > max_nesting_depth) return fail_at(EngineError::NoMemory, first);
        if (is_plain_chain(first, last, depth)) return parse_plain_chain(node, first, last, ChainClass::Additive);
        RangeScan s;
        if (auto code = scan_range(first, last, s); failed(code)) return code;
        if (s.first_equals >= 0) return parse_assignment(node, first, s.first_equals, last, depth);
        if (s.last_additive >= 0) return parse_chain(node, first, last, depth, ChainClass::Additive);
        if (s.last_multiplicative >= 0)
            return parse_chain(node, first, last, depth, ChainClass::Multiplicative);
        if (s.last_caret >= 0) return parse_chain(node, first, last, depth, ChainClass::Caret);
        if (s.first_sign >= 0) {
            // sign range := ("+" | "-") range   — "+" makes no node, "-" a Negate
            if (s.first_sign != first) return fail_at(EngineError::Malformed, s.first_sign);
            for (; first <= last && (t_[first].kind == TokenKind::Plus ||
                                     t_[first].kind == TokenKind::Minus); ++first) {
                if (t_[first].kind == TokenKind::Plus) continue;
                if (depth >= max_nesting_depth) return fail_at(EngineError::NoMemory, first);
                node->kind = NodeKind::Negate;
                node->children = alloc_nodes(1);
                if (!node->children) return EngineError::NoMemory;
                node->count = 1;
                node = &node->children[0];
                ++depth;
            }
            continue;
        }
        if (s.first_open < 0) return parse_terminal(node, first, last);
        if (t_[first].kind != TokenKind::OpenParen) return parse_call(node, first, s.first_open, last, depth);
        if (match_[first] != last) return EngineError::SyntaxError;
        if (last == first + 1) return fail(EngineError::SyntaxError, t_[first].start, t_[last].end);
        ++first;
        --last;
    }
}

// The commonest range: names and numbers joined by binary operators, nothing else (no
// parentheses, signs, calls or "="), short enough that no depth limit can be reached. The
// range rules give it one tree, built here without scanning each level again.
constexpr int max_plain_chain = 63;  // tokens

bool is_operand(TokenKind k) { return k == TokenKind::Number || k == TokenKind::Name; }

bool is_binary_operator(TokenKind k) {
    return k == TokenKind::Plus || k == TokenKind::Minus || k == TokenKind::Times ||
           k == TokenKind::Divide || k == TokenKind::Caret;
}

ChainClass class_of(TokenKind k) {
    if (k == TokenKind::Plus || k == TokenKind::Minus) return ChainClass::Additive;
    if (k == TokenKind::Times || k == TokenKind::Divide) return ChainClass::Multiplicative;
    return ChainClass::Caret;
}

ChainClass tighter_than(ChainClass c) {
    return c == ChainClass::Additive ? ChainClass::Multiplicative : ChainClass::Caret;
}

// No node of such a tree lies deeper than `depth` plus its length.
bool Parser::is_plain_chain(int first, int last, int depth) const {
    const int length = last - first + 1;
    if (length % 2 == 0 || length > max_plain_chain || depth + length > max_nesting_depth) return false;
    if (!is_operand(t_[first].kind)) return false;
    for (int i = first + 1; i < last; i += 2)
        if (!is_binary_operator(t_[i].kind) || !is_operand(t_[i + 1].kind)) return false;
    return true;
}

// The loosest class with an operator in the range makes the chain, leaning left as
// parse_chain builds it; its operands are the tighter classes' chains. The nodes are
// allocated and the names resolved in parse_chain's order.
EngineError Parser::parse_plain_chain(ExprNode* node, int first, int last, ChainClass c) {
    if (first == last) return parse_terminal(node, first, last);
    int at[max_plain_chain / 2];
    int m = 0;
    for (;; c = tighter_than(c)) {
        for (int i = first + 1; i < last; i += 2)
            if (class_of(t_[i].kind) == c) at[m++] = i;
        if (m > 0) break;
    }
    const ChainClass tighter = tighter_than(c);
    ExprNode* chain[max_plain_chain / 2];
    ExprNode* current = node;
    for (int k = m - 1; k >= 0; --k) {
        current->kind = binary_kind(t_[at[k]].kind);
        current->children = alloc_nodes(2);
        if (!current->children) return EngineError::NoMemory;
        current->count = 2;
        chain[k] = current;
        current = &current->children[0];
    }
    if (auto code = parse_plain_chain(current, first, at[0] - 1, tighter); failed(code)) return code;
    for (int k = 0; k < m; ++k) {
        const int right_end = k == m - 1 ? last : at[k + 1] - 1;
        if (auto code = parse_plain_chain(&chain[k]->children[1], at[k] + 1, right_end, tighter); failed(code))
            return code;
    }
    return EngineError::Ok;
}

bool Parser::in_class(int i, int first, ChainClass c) const {
    switch (t_[i].kind) {
        case TokenKind::Plus: case TokenKind::Minus:
            return c == ChainClass::Additive && is_binary_additive(i, first);
        case TokenKind::Times: case TokenKind::Divide:
            return c == ChainClass::Multiplicative;
        case TokenKind::Caret:
            return c == ChainClass::Caret;
        default:
            return false;
    }
}

// chain := operand (op operand)*  — split at the last operator, so the tree leans left:
// a-b-c is (a-b)-c and a^b^c is (a^b)^c. The operators are checked from the last to the
// first, then the operands are parsed left to right, as the recursive split would.
EngineError Parser::parse_chain(ExprNode* node, int first, int last, int depth, ChainClass c) {
    const std::size_t base = positions_.size();
    const std::size_t chain_base = chain_.size();
    struct Restore {
        Parser& p; std::size_t base, chain_base;
        ~Restore() { p.positions_.resize(base); p.chain_.resize(chain_base); }
    } restore{*this, base, chain_base};

    for (int i = first; i <= last; ++i) {
        if (t_[i].kind == TokenKind::OpenParen) i = match_[i];
        else if (in_class(i, first, c)) positions_.push_back(i);
    }
    const int m = static_cast<int>(positions_.size() - base);
    auto at = [&](int k) { return positions_[base + static_cast<std::size_t>(k)]; };  // k = 0..m-1
    for (int k = m - 1; k >= 0; --k) {
        const int right_end = k == m - 1 ? last : at(k + 1) - 1;
        if (at(k) == first || at(k) == right_end) return fail_at(EngineError::SyntaxError, at(k));
    }
    // The chain node of operator k lies at depth + (m - 1 - k).
    if (depth + m - 1 > max_nesting_depth)
        return fail_at(EngineError::NoMemory, at(depth + m - 1 - max_nesting_depth - 1));

    ExprNode* current = node;
    for (int k = m - 1; k >= 0; --k) {
        current->kind = binary_kind(t_[at(k)].kind);
        current->children = alloc_nodes(2);
        if (!current->children) return EngineError::NoMemory;
        current->count = 2;
        chain_.push_back(current);
        current = &current->children[0];
    }
    // chain_ holds the nodes from the last operator down to the first.
    auto chain_node = [&](int k) { return chain_[chain_base + static_cast<std::size_t>(m - 1 - k)]; };
    if (auto code = parse_range(current, first, at(0) - 1, depth + m); failed(code)) return code;
    for (int k = 0; k < m; ++k) {
        const int right_end = k == m - 1 ? last : at(k + 1) - 1;
        ExprNode* right = &chain_node(k)->children[1];
        if (auto code = parse_range(right, at(k) + 1, right_end, depth + m - k); failed(code))
            return code;
    }
    return EngineError::Ok;
}

// assignment := name "=" range   — the target is a variable, found or created
EngineError Parser::parse_assignment(ExprNode* node, int first, int equals, int last, int depth) {
    if (t_[first].kind != TokenKind::Name)
        return fail(EngineError::SyntaxError, t_[first].start, t_[equals].end);
    if (equals != first + 1 || equals == last) return fail_at(EngineError::SyntaxError, equals);
    if (e_.constants && find_value_entry(e_.constants, name_of(first)))
        return fail(EngineError::AssignToConstant, t_[first].start, t_[equals].end);
    if (!e_.variables) return EngineError::NoVariableList;
    double* target = nullptr;
    if (auto code = find_or_add_variable(e_.variables, name_of(first), &target); failed(code))
        return code;
    node->kind = NodeKind::Assign;
    node->address = target;
    node->children = alloc_nodes(1);
    if (!node->children) return EngineError::NoMemory;
    node->count = 1;
    return parse_range(&node->children[0], equals + 1, last, depth + 1);
}

// The address a name reads: a constant's, else a variable's (created with value 0).
EngineError Parser::variable_address(int i, double** address) {
    if (!e_.variables) return EngineError::NoVariableList;
    return find_or_add_variable(e_.variables, name_of(i), address);
}

// terminal := number | name
EngineError Parser::parse_terminal(ExprNode* node, int first, int last) {
    if (first != last) return EngineError::Malformed;
    const Token& token = t_[first];
    if (token.kind == TokenKind::Number) {
        node->kind = NodeKind::Number;
        node->value = token.value;
        return EngineError::Ok;
    }
    if (token.kind != TokenKind::Name) return fail_at(EngineError::Malformed, first);
    double* address = nullptr;
    if (ValueEntry* constant = e_.constants ? find_value_entry(e_.constants, name_of(first)) : nullptr) {
        address = value_address(constant);
    } else if (auto code = variable_address(first, &address); failed(code)) {
        return code;
    }
    node->kind = NodeKind::ValueRef;
    node->address = address;
    return EngineError::Ok;
}

// call := name "(" [argument ("," argument)*] ")"     argument := range | "&" name
EngineError Parser::parse_call(ExprNode* node, int first, int open, int last, int depth) {
    const int close = match_[open];
    if (close != last) return EngineError::SyntaxError;
    if (!e_.functions) return EngineError::UnknownFunction;
    if (t_[open - 1].kind != TokenKind::Name || open - 1 != first)
        return fail(EngineError::SyntaxError, t_[open - 1].start, t_[open].end);
    const FunctionEntry* entry = find_function_entry(e_.functions, name_of(first));
    if (!entry || (!entry->handler && entry->internal_id == 0))
        return fail_at(EngineError::UnknownFunction, first);

    int refs = 0, commas = 0;
    for (int i = open + 1; i < close; ++i) {
        switch (t_[i].kind) {
            case TokenKind::OpenParen: i = match_[i]; break;
            case TokenKind::CloseParen: return fail_at(EngineError::ParenthesisMismatch, i);
            case TokenKind::Reference:
                if (t_[i - 1].kind != TokenKind::OpenParen && t_[i - 1].kind != TokenKind::Comma)
                    return EngineError::SyntaxError;
                ++refs;
                break;
            case TokenKind::Comma: ++commas; break;
            default: break;
        }
    }
    const int args = close == open + 1 ? 0 : commas + 1;
    const int values = args - refs;
    if ((entry->min_args >= 0 && values < entry->min_args) ||
        (entry->max_args >= 0 && values > entry->max_args) ||
        (entry->min_refs >= 0 && refs < entry->min_refs) ||
        (entry->max_refs >= 0 && refs > entry->max_refs))
        return fail(EngineError::ArgumentCountMismatch, t_[first].start, t_[close].end);

    auto* call = static_cast<CallInfo*>(engine_alloc(sizeof(CallInfo)));
    if (!call) return EngineError::NoMemory;
    node->kind = NodeKind::Call;
    node->call = call;
    call->handler = entry->handler;
    call->internal_id = entry->internal_id;
    // A loop, or a handler, may evaluate part of the tree again within one evaluation.
    if (entry->handler || entry->internal_id == for_function_id) e_.evaluates_again = true;
    if (values > 0) {
        node->children = alloc_nodes(values);
        if (!node->children) return EngineError::NoMemory;
        node->count = values;
    }
    if (refs > 0) {
        call->refs = static_cast<double**>(engine_alloc(sizeof(double*) * static_cast<std::size_t>(refs)));
        if (!call->refs) return EngineError::NoMemory;
        call->ref_count = refs;
    }
    if (args == 0) return EngineError::Ok;

    int filled_values = 0, filled_refs = 0;
    for (int start = open + 1, i = open + 1; i <= close; ++i) {
        if (t_[i].kind == TokenKind::OpenParen) {
            i = match_[i];
            continue;
        }
        if (t_[i].kind != TokenKind::Comma && i != close) continue;
        EngineError code;
        if (start < i && t_[start].kind == TokenKind::Reference)
            code = parse_reference(*call, filled_refs, start, i);
        else
            code = parse_range(&node->children[filled_values++], start, i - 1, depth + 1);
        if (failed(code)) return code;
        start = i + 1;
    }
    return EngineError::Ok;
}

// "&" name   — `end` is the "," or ")" after the argument.
EngineError Parser::parse_reference(CallInfo& call, int& filled, int first, int end) {
    if (end != first + 2) return fail(EngineError::SyntaxError, t_[first].start, t_[end].end);
    const int name = first + 1;
    if (t_[name].kind != TokenKind::Name)
        return fail(EngineError::SyntaxError, t_[first].start, t_[name].end);
    if (e_.constants && find_value_entry(e_.constants, name_of(name)))
        return fail(EngineError::ConstantAsReference, t_[first].start, t_[name].start);
    double* address = nullptr;
    if (auto code = variable_address(name, &address); failed(code)) return code;
    call.refs[filled++] = address;
    return EngineError::Ok;
}

}  // namespace

EngineError parse_expression(Expression* expr, const char* text) {
    if (!expr) return EngineError::NullArgument;
    expr->error_start = expr->error_end = -1;
    if (expr->parse_failed) return EngineError::ParseFailedBefore;
    if (expr->parsed) return EngineError::ParsedBefore;
    if (!text) return EngineError::NullArgument;
    const std::string_view source(text);
    EngineError code;
    try {
        // Parsing never starts another parse, but a fresh scratch keeps that safe if it did.
        static ParseScratch shared;
        static bool shared_busy = false;
        ParseScratch own;
        ParseScratch& scratch = shared_busy ? own : shared;
        struct Busy {
            bool& flag;
            bool was;
            ParseScratch& scratch;
            ~Busy() {
                flag = was;
                if (scratch.tokens.capacity() > 4096) scratch = ParseScratch{};  // a huge text's lists go
            }
        } busy{shared_busy, shared_busy, scratch};
        shared_busy = true;
        code = tokenize(source, scratch.tokens, expr->error_start, expr->error_end);
        if (failed(code)) return code;
        expr->root = alloc_nodes(1);
        if (!expr->root) return EngineError::NoMemory;
        code = Parser(*expr, source, scratch).parse_statements(expr->root[0]);
    } catch (const std::bad_alloc&) {
        code = EngineError::NoMemory;
        if (!expr->root) return code;
    }
    if (!failed(code)) compile_segments(*expr);
    expr->parsed = !failed(code);
    expr->parse_failed = failed(code);
    return code;
}
