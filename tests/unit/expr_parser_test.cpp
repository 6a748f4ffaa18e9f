// The parser: every code it returns with its error span, the tree it builds, name resolution,
// one-shot parsing, and deep or huge texts refused or parsed without exhausting the stack.
#include <random>
#include <string>

#include "expr/tokenizer.h"
#include "expr_test_support.h"

namespace {

// One text with the code and error span expected from it. Positions count characters from 0 and
// include both ends, so "foo(1);" gives 0 to 2 for foo; -1, -1 means that no place is reported.
struct ParseCase {
    const char* text;
    EngineError code;
    int start, end;
};

// The order of the checks shows in the codes: "(1+2" lacks both a parenthesis and a semicolon and
// reports the parenthesis. There is no exponent notation, so "1e5;" fails just as "2x;" does.
// Spans can reach past the culprit: "sin(1,2);" marks 0 to 7, the whole call with its closing
// parenthesis. Comments still count in positions, which puts the @ after the first line at 21.
// "rand(&pi);" parses because pi is not a constant and so becomes a variable.
constexpr ParseCase parse_cases[] = {
    {"", EngineError::NothingToParse, -1, -1},
    {"  # only a comment", EngineError::NothingToParse, -1, -1},
    {"1+2", EngineError::NoFinalSemicolon, -1, -1},
    {";1;", EngineError::SyntaxError, 0, 0},
    {"1;;2;", EngineError::SyntaxError, 2, 2},
    {"(1+2;", EngineError::ParenthesisMismatch, -1, -1},
    {"(1+2", EngineError::ParenthesisMismatch, -1, -1},
    {"1+2);", EngineError::ParenthesisMismatch, 3, 3},
    {"2 3;", EngineError::Malformed, -1, -1},
    {"2x;", EngineError::Malformed, -1, -1},
    {"1e5;", EngineError::Malformed, -1, -1},
    {"1,2;", EngineError::Malformed, -1, -1},
    {"&x;", EngineError::Malformed, -1, -1},
    {",;", EngineError::Malformed, 0, 0},
    {"-;", EngineError::Malformed, -1, -1},
    {"max(1,,2);", EngineError::Malformed, -1, -1},
    {"x =;", EngineError::SyntaxError, 2, 2},
    {"3 = x;", EngineError::SyntaxError, 0, 2},
    {"a b = 1;", EngineError::SyntaxError, 4, 4},
    {"1+;", EngineError::SyntaxError, 1, 1},
    {"*2;", EngineError::SyntaxError, 0, 0},
    {"2 * * 3;", EngineError::SyntaxError, 2, 2},
    {"();", EngineError::SyntaxError, 0, 1},
    {"(1)2;", EngineError::SyntaxError, -1, -1},
    {"2 sin(0);", EngineError::SyntaxError, 2, 5},
    {"sin(0) 2;", EngineError::SyntaxError, -1, -1},
    {"rand(1 &s);", EngineError::SyntaxError, -1, -1},
    {"rand(& s + 1);", EngineError::SyntaxError, 5, 12},
    {"rand(&);", EngineError::SyntaxError, 5, 6},
    {"rand(&2);", EngineError::SyntaxError, 5, 6},
    {"M_PI = 3;", EngineError::AssignToConstant, 0, 5},
    {"rand(&M_PI);", EngineError::ConstantAsReference, 5, 6},
    {"sin(1,2);", EngineError::ArgumentCountMismatch, 0, 7},
    {"max();", EngineError::ArgumentCountMismatch, 0, 4},
    {"rand(s);", EngineError::ArgumentCountMismatch, 0, 6},
    {"sin(&x);", EngineError::ArgumentCountMismatch, 0, 6},
    {"foo(1);", EngineError::UnknownFunction, 0, 2},
    {"a$b;", EngineError::BadCharacter, 1, 1},
    {"1 # $ is fine here\n2 @;", EngineError::BadCharacter, 21, 21},
    {"rand(&pi);", EngineError::Ok, -1, -1},
    {"# a comment line\n4;", EngineError::Ok, -1, -1},
};

}  // namespace

using Parser = EngineFixture;

TEST_F(Parser, CodesAndSpans) {
    for (const auto& c : parse_cases) {
        SCOPED_TRACE(c.text);
        const Outcome o = run(c.text);
        EXPECT_EQ(o.parse, c.code);
        EXPECT_EQ(o.start, c.start);
        EXPECT_EQ(o.end, c.end);
    }
}

TEST_F(Parser, TokensLongerThan255CharactersAreRefused) {
    const std::string name255(255, 'n'), name256(256, 'n');
    EXPECT_EQ(run(name255 + ";").parse, EngineError::Ok);
    // The name starts after the four characters of "1 + ", so its 256 characters occupy 4 to 259.
    // The limit applies to every token, and a number of 256 digits gets BadName too.
    const Outcome o = run("1 + " + name256 + ";");
    EXPECT_EQ(o.parse, EngineError::BadName);
    EXPECT_EQ(o.start, 4);
    EXPECT_EQ(o.end, 259);
    EXPECT_EQ(run(std::string(256, '7') + ";").parse, EngineError::BadName);
}

TEST_F(Parser, BuildsTheTreeOfStatements) {
    // Only y exists beforehand; parsing has to create x and k, which is why the addresses are
    // looked up after it.
    ASSERT_EQ(add_value(variables, "y", 0.0), EngineError::Ok);
    Expression* e = nullptr;
    ASSERT_EQ(create_expression(&e, functions, variables, constants, nullptr, nullptr), EngineError::Ok);
    ASSERT_EQ(parse_expression(e, "x = 2*(3+y); -k;"), EngineError::Ok);
    double *x = nullptr, *y = nullptr, *k = nullptr;
    ASSERT_EQ(get_value_address(variables, "x", &x), EngineError::Ok);
    ASSERT_EQ(get_value_address(variables, "y", &y), EngineError::Ok);
    ASSERT_EQ(get_value_address(variables, "k", &k), EngineError::Ok);

    // The root holds the statements as one list, here the assignment and the negation, even though
    // the text has no enclosing construct.
    const ExprNode& list = e->root[0];
    ASSERT_EQ(list.kind, NodeKind::List);
    ASSERT_EQ(list.count, 2);
    const ExprNode& assign = list.children[0];
    EXPECT_EQ(assign.kind, NodeKind::Assign);
    // The target is not a child: the node holds the variable's address itself, and children[0] is
    // the value assigned.
    EXPECT_EQ(assign.address, x);
    const ExprNode& product = assign.children[0];
    EXPECT_EQ(product.kind, NodeKind::Multiply);
    EXPECT_EQ(product.children[0].kind, NodeKind::Number);
    EXPECT_EQ(product.children[0].value, 2.0);
    // The parentheses around 3+y leave no node of their own; they only make the sum the right
    // operand of the product.
    EXPECT_EQ(product.children[1].kind, NodeKind::Add);
    EXPECT_EQ(product.children[1].children[1].kind, NodeKind::ValueRef);
    EXPECT_EQ(product.children[1].children[1].address, y);
    EXPECT_EQ(list.children[1].kind, NodeKind::Negate);
    EXPECT_EQ(list.children[1].children[0].address, k);
    free_expression(e);
}

namespace {

// Compares shape and leaves recursively. Names are compared by address, which works only for
// expressions built on the same variable and constant lists. Which function a call names is not
// compared, so this suits operator trees such as the chains below.
bool same_tree(const ExprNode& a, const ExprNode& b) {
    if (a.kind != b.kind || a.count != b.count) return false;
    if (a.kind == NodeKind::Number) return a.value == b.value;
    if (a.kind == NodeKind::ValueRef || a.kind == NodeKind::Assign) {
        if (a.address != b.address) return false;
    }
    for (int i = 0; i < a.count; ++i)
        if (!same_tree(a.children[i], b.children[i])) return false;
    return true;
}

}  // namespace

// Names and numbers joined by operators only take a shorter road than texts with parentheses;
// both must give the same tree: every operand parenthesised is the other road, for chains
// of every length around the short road's limit and mixes of every precedence.
TEST_F(Parser, OperatorChainsGiveTheTreeOfTheGeneralRules) {
    // The fixed seed, together with plain remainders in place of a library distribution, gives the
    // same chains on every run and platform, so a failing chain comes back.
    std::mt19937 random(7);
    const char* operators[] = {"+", "-", "*", "/", "^"};
    const char* operands[] = {"1", "2.5", "x", "y", "M_PI", "7"};
    for (int length : {1, 2, 3, 4, 5, 8, 20, 31, 32, 33, 40}) {
        for (int round = 0; round < 40; ++round) {
            std::string plain, wrapped;
            for (int k = 0; k < length; ++k) {
                if (k > 0) {
                    // The same operator and operand go into both texts: "1+x^2" is paired with
                    // "(1)+(x)^(2)". The parentheses hold single operands, so they cannot change
                    // the grouping.
                    const char* op = operators[random() % 5];
                    plain += op;
                    wrapped += op;
                }
                const char* operand = operands[random() % 6];
                plain += operand;
                wrapped.append("(").append(operand).append(")");
            }
            const std::string assigned = "z=" + plain;
            SCOPED_TRACE(plain);
            // a and b hold the plain and the wrapped chain, c and d the wrapped and the plain one
            // behind "z=". The assignment is compared separately because it puts a name and an
            // equals sign ahead of the chain.
            Expression *a = nullptr, *b = nullptr, *c = nullptr;
            ASSERT_EQ(create_expression(&a, functions, variables, constants, nullptr, nullptr), EngineError::Ok);
            ASSERT_EQ(create_expression(&b, functions, variables, constants, nullptr, nullptr), EngineError::Ok);
            ASSERT_EQ(create_expression(&c, functions, variables, constants, nullptr, nullptr), EngineError::Ok);
            ASSERT_EQ(parse_expression(a, (plain + ";").c_str()), EngineError::Ok);
            ASSERT_EQ(parse_expression(b, (wrapped + ";").c_str()), EngineError::Ok);
            ASSERT_EQ(parse_expression(c, ("z=" + wrapped + ";").c_str()), EngineError::Ok);
            EXPECT_TRUE(same_tree(a->root[0], b->root[0]));
            Expression* d = nullptr;
            ASSERT_EQ(create_expression(&d, functions, variables, constants, nullptr, nullptr), EngineError::Ok);
            ASSERT_EQ(parse_expression(d, (assigned + ";").c_str()), EngineError::Ok);
            EXPECT_TRUE(same_tree(c->root[0], d->root[0]));
            for (Expression* e : {a, b, c, d}) free_expression(e);
        }
    }
}

TEST_F(Parser, ParsingIsOneShot) {
    Expression* e = nullptr;
    ASSERT_EQ(create_expression(&e, functions, variables, constants, nullptr, nullptr), EngineError::Ok);
    EXPECT_EQ(parse_expression(e, "1 $ 2;"), EngineError::BadCharacter);  // leaves it fresh
    // This text gets past the tokens and fails in the grammar, which uses the expression up: even
    // a correct text is refused until clear_expression makes it fresh.
    EXPECT_EQ(parse_expression(e, "1+;"), EngineError::SyntaxError);
    EXPECT_EQ(parse_expression(e, "1;"), EngineError::ParseFailedBefore);
    EXPECT_EQ(clear_expression(e), EngineError::Ok);
    EXPECT_EQ(parse_expression(e, "1;"), EngineError::Ok);
    EXPECT_EQ(parse_expression(e, "1;"), EngineError::ParsedBefore);
    // The earlier parse is checked before the text, so a null text on a parsed expression still
    // reports ParsedBefore.
    EXPECT_EQ(parse_expression(e, nullptr), EngineError::ParsedBefore);
    EXPECT_EQ(parse_expression(nullptr, "1;"), EngineError::NullArgument);
    free_expression(e);
    EXPECT_EQ(free_expression(nullptr), EngineError::Ok);
}

TEST_F(Parser, NamesResolveToConstantsFirstThenToVariablesCreatedOnFirstUse) {
    // A variable with a constant's name can be added to the list, but the parser never reaches it:
    // M_PI still evaluates to the constant and not to 3.
    ASSERT_EQ(add_value(variables, "M_PI", 3.0), EngineError::Ok);
    EXPECT_EQ(run("M_PI;").value, 3.141592653589793);
    EXPECT_EQ(run("a; b; 1+;").parse, EngineError::SyntaxError);
    EXPECT_TRUE(has_var("a"));  // names met before the error stay
    EXPECT_TRUE(has_var("b"));
    EXPECT_EQ(run("Y = 2;").parse, EngineError::Ok);
    // The lower-case y is a new variable made by this very text, and a new variable starts at 0.
    EXPECT_EQ(run("y;").value, 0.0);  // names are case-sensitive
    EXPECT_EQ(var("Y"), 2.0);
}

TEST_F(Parser, WithoutVariableListOrFunctionTable) {
    struct Case { const char* text; EngineError code; };
    // Any use of a variable, whether read, assigned or passed by reference, needs a list to create
    // it in. M_PI * 2 parses because constants are found without one.
    const Case cases[] = {{"y;", EngineError::NoVariableList},
                          {"x = 1;", EngineError::NoVariableList},
                          {"rand(&s);", EngineError::NoVariableList},
                          {"M_PI * 2;", EngineError::Ok}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(run(c.text, nullptr, false).parse, c.code);
    }
    Expression* e = nullptr;
    ASSERT_EQ(create_expression(&e, nullptr, variables, constants, nullptr, nullptr), EngineError::Ok);
    EXPECT_EQ(parse_expression(e, "sin(1);"), EngineError::UnknownFunction);
    free_expression(e);
    // An entry with id 0 and no handler gives the evaluator nothing to call, so the parser treats
    // the name as unknown although the table holds it. The span 4 to 9 covers the six letters of
    // idless.
    ASSERT_EQ(add_internal_function(functions, "idless", 0, 0, 0, 0, 0), EngineError::Ok);
    const Outcome o = run("1 + idless();");
    EXPECT_EQ(o.parse, EngineError::UnknownFunction);
    EXPECT_EQ(o.start, 4);
    EXPECT_EQ(o.end, 9);
}

namespace {
// Handlers are plain function pointers and cannot capture, so what they see is kept here. Values
// are appended and never cleared, whereas references are replaced on each call.
std::vector<double> seen_values;
std::vector<double*> seen_refs;
// Records what a handler receives. Value arguments arrive unevaluated and are indexed from 0 to n
// - 1 without counting the references, which come separately as addresses. The result is the
// number of arguments of both kinds.
EngineError record_arguments(Expression* e, const ExprNode* args, int n, double* const* refs,
                             int nrefs, double* result) {
    for (int i = 0; i < n; ++i) {
        double v = 0.0;
        // An argument that fails ends the call with its own code, before anything is stored for
        // it.
        if (auto code = evaluate_node(e, args, i, &v); failed(code)) return code;
        seen_values.push_back(v);
    }
    seen_refs.assign(refs, refs + nrefs);
    *result = n + nrefs;
    return EngineError::Ok;
}
}  // namespace

TEST_F(Parser, ValueAndReferenceArgumentsKeepTheirOwnOrder) {
    // With all four bounds at -1 the function takes any number of values and references, which the
    // empty call at the end relies on.
    ASSERT_EQ(add_handler_function(functions, "f", record_arguments, -1, -1, -1, -1), EngineError::Ok);
    const Outcome o = run("f(&a, 1, &b, 2+3);");
    ASSERT_EQ(o.parse, EngineError::Ok);
    // Two values and two references make 4. The mixed order in the text is split into 1 and 5 on
    // one side and the addresses of a and b on the other, each side in its written order.
    EXPECT_EQ(o.value, 4.0);
    EXPECT_EQ(seen_values, (std::vector<double>{1.0, 5.0}));
    double *a = nullptr, *b = nullptr;
    ASSERT_EQ(get_value_address(variables, "a", &a), EngineError::Ok);
    ASSERT_EQ(get_value_address(variables, "b", &b), EngineError::Ok);
    EXPECT_EQ(seen_refs, (std::vector<double*>{a, b}));
    EXPECT_EQ(run("f();").value, 0.0);
}

TEST_F(Parser, DeepAndHugeTextsAreRefusedOrParsedWithoutExhaustingTheStack) {
    auto repeat = [](const std::string& piece, std::size_t n) {
        std::string s;
        s.reserve(piece.size() * n);
        for (std::size_t i = 0; i < n; ++i) s += piece;
        return s;
    };
    // Refused texts carry the value 0 because they are never evaluated; the loop still expects the
    // Ok and 0 that the outcome then holds.
    struct Case { std::string text; EngineError parse; double value; };
    // The limit is on depth, not size. A chain such as 1+1+1 leans to the left and gains a level
    // with every operator, so 2047 of them fit and give 2048, while one more is refused. An odd
    // number of minus signs, 2047, gives -1. The 200000 statements and the 200001 arguments of max
    // lie side by side and add no depth.
    const Case cases[] = {
        // enclosing parentheses make no nodes: any number of them parses
        {repeat("(", 100000) + "1" + repeat(")", 100000) + ";", EngineError::Ok, 1.0},
        {repeat("-", 100000) + "1;", EngineError::NoMemory, 0.0},
        {repeat("1+", 500000) + "1;", EngineError::NoMemory, 0.0},
        {repeat("a=", 100000) + "1;", EngineError::NoMemory, 0.0},
        {repeat("abs(", 100000) + "1" + repeat(")", 100000) + ";", EngineError::NoMemory, 0.0},
        {repeat("(1+", 100000) + "1" + repeat(")", 100000) + ";", EngineError::NoMemory, 0.0},
        // the deepest trees accepted (a statement is at depth 1, so 2047 more levels fit)
        {repeat("-", 2047) + "1;", EngineError::Ok, -1.0},
        {repeat("-", 2048) + "1;", EngineError::NoMemory, 0.0},
        {repeat("1+", 2047) + "1;", EngineError::Ok, 2048.0},
        {repeat("1+", 2048) + "1;", EngineError::NoMemory, 0.0},
        {repeat("abs(", 2047) + "1" + repeat(")", 2047) + ";", EngineError::Ok, 1.0},
        {repeat("max(0, ", 2047) + "1" + repeat(")", 2047) + ";", EngineError::Ok, 1.0},
        {repeat("1;", 200000), EngineError::Ok, 1.0},
        {"max(" + repeat("1,", 200000) + "2);", EngineError::Ok, 2.0},
    };
    for (Evaluation how : every_evaluation) {
        // Chosen before the run so that the deepest accepted trees are also evaluated by each
        // method, not merely parsed.
        use_evaluation(how);
        for (const auto& c : cases) {
            // The texts reach a million characters, so a failure shows only the beginning and the
            // length.
            SCOPED_TRACE(c.text.substr(0, 12) + "… of " + std::to_string(c.text.size()));
            const Outcome o = run(c.text);
            EXPECT_EQ(o.parse, c.parse);
            EXPECT_EQ(o.eval, EngineError::Ok);
            EXPECT_EQ(o.value, c.value);
        }
    }
}

TEST(FinalSemicolon, AppendedOnALineOfItsOwnAfterAComment) {
    struct Case { const char* text; const char* result; };
    // Only a semicolon outside a comment counts, so "1 # ;" still gets one. It must go on a new
    // line there, or it would become part of the comment. In "# c\n2" the comment has already
    // ended, and the semicolon follows directly. Texts without a token, such as "" and "#note;",
    // are left unchanged.
    const Case cases[] = {{"1", "1;"}, {"1;", "1;"}, {"2+2 # note", "2+2 # note\n;"},
                          {"1 # ;", "1 # ;\n;"}, {"# c\n2", "# c\n2;"}, {";", ";"},
                          {"", ""}, {"#note;", "#note;"}};
    for (const auto& c : cases) {
        std::string text = c.text;
        append_final_semicolon(text);
        EXPECT_EQ(text, c.result);
    }
}

// A typed text of blanks and comments only is an empty expression, whatever it ends with;
// one real token anywhere makes it an expression again.
TEST_F(Parser, TypedTextsWithoutATokenAreEmpty) {
    struct Case { const char* text; EngineError parse; };
    // A lone semicolon is a token, so it is a syntax error and not an empty text. In "4 #;" the
    // semicolon belongs to the comment, and the text parses only because a real one is appended
    // below it.
    const Case cases[] = {
        {"", EngineError::NothingToParse},          {"   \t", EngineError::NothingToParse},
        {"#note;", EngineError::NothingToParse},    {"#note", EngineError::NothingToParse},
        {" # a ; b\n  # c;\n", EngineError::NothingToParse},
        {"#x\r\n\t#;;", EngineError::NothingToParse},
        {"# c\n4", EngineError::Ok},                {"4 #;", EngineError::Ok},
        {";", EngineError::SyntaxError},            {"# c\n$", EngineError::BadCharacter},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::string text = c.text;
        // Completed first, as the text would otherwise stop at NoFinalSemicolon: "# c\n4" parses
        // only once its semicolon is there.
        append_final_semicolon(text);
        EXPECT_EQ(run(text).parse, c.parse);
    }
}
