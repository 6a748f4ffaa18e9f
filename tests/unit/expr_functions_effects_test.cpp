// What the internal functions do besides their value: settings changed (or left alone),
// exit and the end of scripting mode, referenced variables written, printed working, degree
// mode and "Inverse Operations", and Ctrl+C stopping long number-library scans with 20.
#include <memory>
#include <string>

#include "numlib/memoizer.h"
#include "expr_test_support.h"
#include "platform/console.h"
#include "platform/interrupt.h"
#include "shell/shell_state.h"

struct FunctionEffects : FunctionFixture {
    // Evaluates text that is expected to succeed. The checks do not end the test, so the text is
    // added to the message to show which call failed.
    double value(const std::string& text) {
        const Outcome o = run(text);
        EXPECT_EQ(o.parse, EngineError::Ok) << text;
        EXPECT_EQ(o.eval, EngineError::Ok) << text;
        return o.value;
    }
};

TEST_F(FunctionEffects, SettingsTakeValuesInsideTheirRangesOnly) {
    random_seed_word = 99;
    struct Case { const char* text; double value; int precision, factor, seed, fibo, fact; };
    // The rows build on each other: the columns hold the settings after all rows so far. A
    // function returns its argument even when it refuses to store it, so prec(20) yields 20 while
    // the precision stays 2, and sfact(25) + sfact(0) yields 25 with 25 kept. A fraction is
    // returned but not stored: prec(3.9) sets 3. Without an argument the current setting is
    // returned, so the last row adds 0 + 25 + 32767 + 5 + 5 = 32802.
    const Case cases[] = {
        {"prec(20);", 20, 2, 10, 99, 25, 40},
        {"prec(3.9);", 3.9, 3, 10, 99, 25, 40},
        {"prec(0);", 0, 0, 10, 99, 25, 40},
        {"sfact(25) + sfact(0);", 25, 0, 25, 99, 25, 40},
        {"rseed(32767) + rseed(32768);", 65535, 0, 25, 32767, 25, 40},
        {"mmi_fibo(5) + mmi_fibo(4);", 9, 0, 25, 32767, 5, 40},
        {"mmi_fact(40) + mmi_fact(5) + mmi_fact(41);", 86, 0, 25, 32767, 5, 5},
        {"prec() + sfact() + rseed() + mmi_fibo() + mmi_fact();", 32802, 0, 25, 32767, 5, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(value(c.text), c.value);
        EXPECT_EQ(layout.precision, c.precision);
        EXPECT_EQ(layout.stabilizer_factor, c.factor);
        EXPECT_EQ(random_seed_word, c.seed);
        EXPECT_EQ(layout.max_fibonacci_index, c.fibo);
        EXPECT_EQ(layout.max_factorial_index, c.fact);
    }
    EXPECT_EQ(output, "");  // settings functions never print
}

TEST_F(FunctionEffects, SettingsReportTheirArgumentsErrorAndKeepTheSetting) {
    random_seed_word = 99;
    struct Case { const char* text; EngineError code; };
    // The errors sit at different depths: directly in the argument, inside many, in a sum and
    // behind an assignment. No row may change anything, so the same starting settings are expected
    // after each one.
    const Case cases[] = {
        {"prec(1/0);", EngineError::DivisionByZero},
        {"sfact(many(3, 1/0));", EngineError::DivisionByZero},
        {"rseed(sqrt(-1) + fact(2^64));", EngineError::MathDomainError},
        {"mmi_fibo(x = 1/0);", EngineError::DivisionByZero},
        {"mmi_fact(fact(2^64));", EngineError::MathDomainError},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(run(std::string("-5; ") + c.text).eval, c.code);
        EXPECT_EQ(layout.precision, 2);
        EXPECT_EQ(layout.stabilizer_factor, 10);
        EXPECT_EQ(random_seed_word, 99);
        EXPECT_EQ(layout.max_fibonacci_index, 25);
        EXPECT_EQ(layout.max_factorial_index, 40);
    }
}

TEST_F(FunctionEffects, ExitEndsTheProgramWithAThirtyTwoBitStatusOnly) {
    // The first two are one step outside the 32-bit range on either side; the third fails in its
    // own argument before there is any status.
    for (const char* refused : {"exit(2147483648);", "exit(-2147483649);", "exit(sqrt(-1));"}) {
        SCOPED_TRACE(refused);
        EXPECT_NE(run(refused).eval, EngineError::Ok);
    }
    EXPECT_EQ(run("exit(2147483648);").eval, EngineError::MathDomainError);
    Expression* e = nullptr;
    ASSERT_EQ(create_expression(&e, functions, variables, constants, nullptr, nullptr), EngineError::Ok);
    // exit leaves evaluate_expression by an exception, so a plain free_expression call at the end
    // would be skipped. The owner frees the expression on that path too.
    const std::unique_ptr<Expression, EngineError (*)(Expression*)> owned(e, free_expression);
    ASSERT_EQ(parse_expression(e, "exit(-7.9);"), EngineError::Ok);
    try {
        double v = 0.0;
        evaluate_expression(e, &v);
        ADD_FAILURE() << "exit returned";
    } catch (const platform::ProgramExit& end) {
        // As with the exit command, the status is cut toward zero: -7.9 gives -7.
        EXPECT_EQ(end.status, -7);
    }
    EXPECT_NE(output.find("Grazie per aver utilizzato questo programma."), std::string::npos);
}

TEST_F(FunctionEffects, TvscExitLeavesScriptingModeAndSaysSo) {
    set_scripting(true);
    // tvsc_exit stores no value of its own, so the 5 of the statement before it remains the
    // result.
    EXPECT_EQ(run("5; tvsc_exit();").value, 5);
    EXPECT_FALSE(is_scripting());
    EXPECT_EQ(output, "\nE' stata correttamente disabilitata la Modalita' di Scripting.\n\n");
}

TEST_F(FunctionEffects, ReferencedVariablesReceiveTheResults) {
    // The arguments are the coefficients of x^2 - 3x + 2, whose roots 2 and 1 go to a and b in
    // that order.
    EXPECT_EQ(value("sgeqs(1, -3, 2, &a, &b);"), 2);
    EXPECT_EQ(var("a"), 2);
    EXPECT_EQ(var("b"), 1);
    EXPECT_EQ(value("csum(1, 2, 3, 4, &re, &im);"), 6);
    EXPECT_EQ(var("re"), 4);
    EXPECT_EQ(var("im"), 6);
    // (1 + 2i)(3 + 4i) is (3 - 8) + (4 + 6)i, so re receives -5 and im receives 10, which is also
    // the value returned.
    EXPECT_EQ(value("cprod(1, 2, 3, 4, &re, &im);"), 10);
    EXPECT_EQ(var("re"), -5);
    EXPECT_EQ(var("im"), 10);
    EXPECT_EQ(value("csum(1, 2, 3, 4, &z, &z);"), 6);  // the value is read back from the second
    EXPECT_EQ(var("z"), 6);

    // An error in any argument is returned and nothing is written.
    value("a = 7; b = 8;");
    for (const char* failing : {"sgeqs(1/0, 1, 1, &a, &b);", "csum(1/0, 2, 3, 4, &a, &b);",
                                "cprod(fact(2^64), 2, 3, 4, &a, &b);", "cprod(1, 2, 3, 1/0, &a, &b);"}) {
        SCOPED_TRACE(failing);
        EXPECT_NE(run(failing).eval, EngineError::Ok);
        EXPECT_EQ(var("a"), 7);
        EXPECT_EQ(var("b"), 8);
    }
    // x^2 + 1 has no real roots. That is not an error, since the call still evaluates to Ok, but
    // the variables keep their old values and a message is printed.
    value("sgeqs(1, 0, 1, &a, &b);");
    EXPECT_EQ(var("a"), 7);
    EXPECT_EQ(var("b"), 8);
    // The whole output is compared, so this also shows that none of the earlier calls in this test
    // printed anything, the failing ones included.
    EXPECT_EQ(output, "\nThese Equation has Imaginary ROOTS.\n\n");
}

TEST_F(FunctionEffects, RandomNumbersAdvanceTheirSeed) {
    EXPECT_EQ(value("s = 0; rand(&s);"), 38.0 / 32768.0);
    EXPECT_EQ(var("s"), 2531011);
    // Seeds may be negative: -1 times 214013 plus 2531011 gives 2316998, with no wrap needed.
    EXPECT_EQ(value("s = -1; rand(&s); s;"), -214013 + 2531011);
    // The seed stays a signed 32-bit value, and the values stay in their ranges.
    EXPECT_EQ(value("lo = 1; hi = 0; s = 12345;"
                    "for(i = 0, below(i, 2000), i = i + 1,"
                    "    r = rand(&s), lo = min(lo, r), hi = max(hi, r),"
                    "    q = random(-2, 5, &s), ok = and(ok + 1, and(not(below(q, -2)), not(above(q, 5)))));"
                    "and(equal(ok, 1), and(not(below(s, -2147483648)), below(s, 2147483648)));"),
              1);
    // lo started at 1 and hi at 0, the opposite ends, so the draws themselves must have moved
    // them. The limits below ask that 2000 draws come within 0.01 of both ends.
    EXPECT_GE(var("lo"), 0.0);
    EXPECT_LT(var("hi"), 1.0);
    EXPECT_LT(var("lo"), 0.01);
    EXPECT_GT(var("hi"), 0.99);

    // randomize stores no value, so the 3 before the calls stays the result. Both variables start
    // at 0.5, so a call that wrote nothing would leave them equal and fail the next check.
    EXPECT_EQ(value("t = 0.5; u = 0.5; 3; randomize(&t); randomize(&u);"), 3);
    EXPECT_NE(var("t"), var("u"));
    // A seed must be a whole number, which the starting 0.5 is not.
    EXPECT_EQ(var("t"), std::trunc(var("t")));
}

TEST_F(FunctionEffects, ForLoopLeavesItsVariablesAndYieldsTheLastBody) {
    // The bodies make s 10, 11 and 13, and the loop yields the last of them.
    EXPECT_EQ(value("s = 10; for(i = 0, below(i, 3), i = i + 1, s = s + i);"), 13);
    EXPECT_EQ(var("i"), 3);
    // The condition is 0 from the start, so neither the step n = 1 nor the body n = 2 runs and the
    // sum is 0 + 5. A step run by mistake would give 6.
    EXPECT_EQ(value("n = 0; for(k = 5, 0, n = 1, n = 2); n + k;"), 5);  // only init runs
}

TEST_F(FunctionEffects, BinaryFunctionsPrintTheirWorking) {
    EXPECT_EQ(value("bsum(5, 3);"), 101);
    // Each number is printed with 32 binary digits and its decimal form, for 5 + 3 = 8. Comparing
    // the whole text fixes tabs and signs as well.
    EXPECT_EQ(output,
              "\t 00000000000000000000000000000101\t 5\n"
              "\t+00000000000000000000000000000011\t+3 =\n"
              "\t 00000000000000000000000000001000\t 8\n");
    // Without this the search below would also look through the text that bsum printed.
    output.clear();
    value("comp(0, 1);");
    EXPECT_NE(output.find("Decimal ONE'S COMPLEMENT: -1;"), std::string::npos);
}

TEST_F(FunctionEffects, DegreeModeConvertsTheTwentyFiveCircularAndHyperbolicFunctions) {
    // These take an angle or a hyperbolic argument, so degree mode converts what goes in. The
    // inverse functions below have their result converted instead, which is why the two groups are
    // compared differently.
    const char* direct[] = {"sin", "cos", "tan", "csc", "sec", "cot", "sinh", "cosh", "tanh", "csch", "sech", "coth"};
    struct Inverse { const char* name; const char* argument; };
    const Inverse inverse[] = {{"asin", "0.5"}, {"acos", "0.5"}, {"atan", "0.5"}, {"acsc", "2"},
                               {"asec", "2"}, {"acot", "2"}, {"asinh", "0.5"}, {"acosh", "2"},
                               {"atanh", "0.5"}, {"acsch", "2"}, {"asech", "0.5"}, {"acoth", "2"},
                               {"atan2", "1, 2"}};
    // These give the same result in both modes, including the ones that convert between degrees
    // and radians by name.
    const char* untouched[] = {"recttopola(1, 1);", "poltorectx(2, 30);", "poltorecty(2, 30);", "deg(1);", "rad(1);"};
    // Each helper sets the mode itself before evaluating, so the comparisons below do not depend
    // on which side is evaluated first.
    auto in_radians = [&](const std::string& text) {
        layout.set(BoolSetting::DegreesEnteringOnTrigonometricOperations, false);
        return value(text);
    };
    auto in_degrees = [&](const std::string& text) {
        layout.set(BoolSetting::DegreesEnteringOnTrigonometricOperations, true);
        return value(text);
    };
    for (const char* f : direct) {
        SCOPED_TRACE(f);
        // Exact equality is intended: the implicit conversion must give the same double as an
        // explicit rad(30).
        EXPECT_EQ(in_degrees(std::string(f) + "(30);"), in_radians(std::string(f) + "(rad(30));"));
    }
    for (const auto& f : inverse) {
        SCOPED_TRACE(f.name);
        const std::string call = std::string(f.name) + "(" + f.argument + ")";
        // Here the explicit deg goes around the whole call, since it is the result that is
        // converted.
        EXPECT_EQ(in_degrees(call + ";"), in_radians("deg(" + call + ");"));
    }
    for (const char* text : untouched) {
        SCOPED_TRACE(text);
        EXPECT_EQ(in_degrees(text), in_radians(text));
    }
    EXPECT_EQ(in_degrees("sin(90);"), 1);
    EXPECT_EQ(in_degrees("asin(1);"), 90);
}

TEST_F(FunctionEffects, InverseOperationsNegateSumsAndInvertProducts) {
    layout.set(BoolSetting::InverseOperations, true);
    // The sum 6 is negated to -6, and the product 8 below becomes 1/8 = 0.125.
    EXPECT_EQ(value("sum(1, 2, 3);"), -6);
    EXPECT_EQ(value("product(2, 4);"), 0.125);
    EXPECT_EQ(value("media(2, 4);"), 3);  // the means are not affected
}

TEST_F(FunctionEffects, CtrlCStopsLongComputationsWithTwenty) {
    const char* long_ones[] = {"asum(10^15);", "gasum(10^15, 2);", "npnum(10^15);", "primr(10^15);",
                               "fpnsum(10^15);", "fibnc(10^15);", "fsum(10^15);"};
    for (const char* text : long_ones) {
        SCOPED_TRACE(text);
        // The request is raised before the evaluation starts, so the function finds it while
        // scanning and need not run through 10^15 steps. It has to be raised again for each text
        // because the stop takes it.
        platform::raise_interrupt_for_tests();
        const Outcome o = run(std::string("-5; ") + text);
        EXPECT_EQ(o.eval, EngineError::Interrupted);
        EXPECT_EQ(o.value, -5);  // a computation cut short stores nothing
        EXPECT_FALSE(platform::interrupt_pending());  // the stop has been taken
    }
    // A stop request is never dropped, not even where other errors are.
    for (const char* text : {"prec(asum(10^15));", "sgeqs(asum(10^15), 1, 1, &a, &b);"}) {
        SCOPED_TRACE(text);
        platform::raise_interrupt_for_tests();
        // Here the stopped scan is an argument of another function, so Interrupted must pass
        // through prec and sgeqs to the caller.
        EXPECT_EQ(run(text).eval, EngineError::Interrupted);
    }
}
