// The Base Calculator's operation mode: one case per operation, every refusal text, and the
// cases where the checks, the accumulators and the listings matter.
#include <cmath>

#include "calc_operations_test_support.h"
#include "calc/operation_identifiers.h"
#include "platform/interrupt.h"

namespace {

// These strings must stay above the case tables: the tables' initialisers use them, and objects in
// one source file are initialised in the order they are defined.
const std::string sep = SEPARATOR_LINE;
const std::string zeros32(32, '0');
const std::string ones32(32, '1');

// One calculator line and its complete output. The expected text is compared whole, so blank lines
// and trailing spaces count.
struct Case {
    const char* line;    // a identifier b
    std::string expected;  // everything printed after the input header
};

// Operation 0 ends the program and operation 46 needs its identifier changed first: both
// have tests of their own below.
const Case operation_cases[] = {
    {"3 + 4", result_line("Sum", "7.00")},
    {"5 - 7", result_line("Subtraction", "-2.00")},
    {"6 * 7", result_line("Multiplication", "42.00")},
    {"1 / 4", result_line("Division", "0.25")},
    {"-7 % 3", result_line("Rest", "-1.00")},
    {"5 +b 3", "\t 00000000000000000000000000000101\t 5\n"
               "\t+00000000000000000000000000000011\t+3 =\n"
               "\t 00000000000000000000000000001000\t 8\n"},
    {"3 -b 5", "\t 00000000000000000000000000000011\t 3\n"
               "\t+11111111111111111111111111111011\t-5\n "
               "\t 11111111111111111111111111111110\t-2\n"},
    {"0 ~", "\nInserted DECIMAL NUMBER: 0;\nIts BINARY Conversion is: " + zeros32 +
                ".\nIl suo COMPLEMENTO a DUE e': " + zeros32 +
                ".\nDecimal ONE'S COMPLEMENT: -1;\nBinary ONE'S COMPLEMENT is: " + ones32 + ".\n\n"},
    {"2 ^ 10", result_line("Exponentiation", "1024.00")},
    {"1 e", result_line("Exponential", "2.72")},
    {"3 2e", result_line("2 Base Exponential", "8.00")},
    {"3 root 27", result_line("N Root", "3.00")},
    {"1 log 1000", result_line("Logarithm", "3.00")},
    {"8 log2", result_line("2 Base Logarithm", "3.00")},
    {"2 logn 8", result_line("N Base Logarithm", "3.00")},
    {"127 bcnt", result_line("Bit Counter", "7.00")},
    {"127 ubcnt", result_line("Unsigned Bit Counter", "7.00")},
    {"0 vers", result_line("Show Prog Version", "5.00")},
    {"0 prec", result_line("Change Precision", "2.00")},
    {"5 sfact", result_line("Change Stabilizer Factor", "5.00")},
    {"77 rseed", result_line("Change Random Seed", "77.00")},
    {"10 mmi_fibo", result_line("Change Fibonacci MMI", "10.00")},
    {"0 mmi_fact", result_line("Change Factorial MMI", "40.00")},
    {"0 angles 180", result_line("Transform Angles", "3.14")},
    {"1 sin 1", result_line("Sin (Hyperbolic)", "1.18")},
    {"0 cos 0", result_line("Cos (Hyperbolic)", "1.00")},
    {"1 tan 1", result_line("Tan (Hyperbolic)", "0.76")},
    {"1 csc 1", result_line("Csc (Hyperbolic)", "0.85")},
    {"0 sec 0", result_line("Sec (Hyperbolic)", "1.00")},
    {"1 cot 1", result_line("Cot (Hyperbolic)", "1.31")},
    {"0 asin 1", result_line("Asin (Hyperbolic)", "1.57")},
    {"1 acos 1", result_line("Acos (Hyperbolic)", "0.00")},
    {"0 atan 1", result_line("Atan (Hyperbolic)", "0.79")},
    {"1 atan2 1", result_line("y/x atan2 in: ]-M_PI,M_PI]", "0.79")},
    {"0 acsc 2", result_line("Acsc (Hyperbolic)", "0.52")},
    {"0 asec 2", result_line("Asec (Hyperbolic)", "1.05")},
    {"0 acot 1", result_line("Acot (Hyperbolic)", "0.79")},
    {"12 GCD 18", result_line("Greatest Common Divisor", "6.00")},
    {"4 lcm 6", result_line("Least Common Multiple", "12.00")},
    {"1 approx 2.5", result_line("Approximation", "3.00")},
    {"2 gsum 3", result_line("Geometric Succession Sum", "15.00")},
    {"2 asum", result_line("Armonic Succession Sum", "1.50")},
    {"3 gasum 2", result_line("Generalized Armonic Succession Sum", "1.36")},
    {"3 fsum", result_line("Fibonacci Succession Sum", "2.00")},
    {"4 fasum", result_line("Factorial Succession Sum", "10.00")},
    {"3 product 1", insertion("3.00", 1)},
    {"2 media 1", insertion("2.00", 1)},
    {"4 geomedia", insertion("4.00", 1)},
    {"2 armedia", insertion("2.00", 1)},
    {"2 powmedia 2", insertion("2.00", 1)},
    {"5 cval", insertion("5.00", 1)},
    {"5 mediana", insertion("5.00", 1)},
    {"100 celfah 1", result_line("Celsius - Fahrenheit", "212.00")},
    {"0 celkel 0", result_line("Celsius - Kelvin", "273.15")},
    {"0 celrank 1", result_line("Celsius - Rankine", "491.67")},
    {"100 celrea 1", result_line("Celsius - Reaumur", "80.00")},
    {"100 celnew 1", result_line("Celsius - Newton", "33.00")},
    {"0 celdel 1", result_line("Celsius - Delisle", "150.00")},
    {"0 celrom 1", result_line("Celsius - Romer", "7.50")},
    {"32 fahkel 1", result_line("Fahrenheit - Kelvin", "273.15")},
    {"0 fahrank 1", result_line("Fahrenheit - Rankine", "459.67")},
    {"0 fahrea 0", result_line("Fahrenheit - Reaumur", "32.00")},
    {"0 rearank 1", result_line("Reaumur - Rankine", "491.67")},
    {"36 speed 1", result_line("Conversione Unita' di Misura Velocita'", "10.00")},
    {"100 fnnsum", "\nFirst 100 Natural Numbers SUM RESULT is: 5050.\n\n"},
    {"16 sqrt", result_line("Radice Quadrata", "4.00")},
    {"27 cbrt", result_line("Radice Cubica", "3.00")},
    {"5 !", result_line("Factorial", "120.00")},
    {"10 \"", result_line("Fibonacci Succession", "55.00")},
    {"5 perm 2", result_line("Permutations", "20.00")},
    {"5 comb 2", result_line("Combinations", "10.00")},
    {"3 ptrn", sep + "    1 \n   1 1 \n  1 2 1 \n 1 3 3 1 \n" + sep},
    {"1994 romn", "\nInserted Value: 1994 ROMAN NUMBER Conversion is:\nMCMXCIV.\n\n"},
    {"3 fpnum 10", "\nFIRST PRIME NUMBERS between 3 and 10 are:\n\n" + sep +
                       "Press CTRL + C to stop Program Action.\n\n" + sep + sep +
                       "- 1: 3;\n- 2: 5;\n- 3: 7;\n" + sep +
                       "\n3 PRIME NUMBERS has been correctly printed.\n\n"},
    {"4 npnum", result_line("N-th Prime Number", "11.00")},
    {"3 #", result_line("Primorial", "105.00")},
    {"3 fpnsum", result_line("First N Prime Number Sum", "15.00")},
    {"4 fibnc", result_line("Fibonaccial", "6.00")},
    {"5 cbase 2", result_line("Base Conversion", "101.00")},
};

// Every refusal text once, with the input that reaches it.
const Case refusal_cases[] = {
    {"1 / 0", refusal("Operazione a/0 (Divisione per ZERO) non consentita")},
    {"7 % 0.5", refusal("Si sta cercando di ottenere il Resto da una divisione per 0")},
    {"2 root -4", refusal("Invalid N Root Function Argument.\n(DOMAIN: [0,+inf] )")},
    {"0 log -1", value_refusal("\nlog function isn't defined in: ", "-1.00", "(DOMAIN: ]0,+inf[ )")},
    {"0 log2", value_refusal("\nlog2 function isn't defined in: ", "0.00", "(DOMAIN: ]0,+inf[ )")},
    {"-2 logn 8", value_refusal("\nlogBN functions isn't defined in: ", "-2.00", "(DOMAIN: ]0,+inf[ )")},
    {"16 prec", refusal("Invalid inserted Precision Value.\nMust be a non-negative integer between 0 and 15")},
    {"26 sfact", refusal("Invalid Inserted Stabilizer Factor Value.\nMust be a non-negative integer between 1 and 25")},
    {"40000 rseed", refusal("Invalid inserted Random Seed Value.\nMust be a non-negative integer between 1 and 32767")},
    {"5 mmi_fibo", refusal("Invalid inserted Fibonacci MIM Value.\nMust be a non-negative integer between 6 and 25")},
    {"41 mmi_fact", refusal("Invalid inserted Factorial MIM Value.\nMust be a non-negative integer between 6 and 40")},
    {"0 tan 1.5707963267948966", value_refusal("\ntan function isn't defined in: ", "1.57", "(DOMAIN: R\\{x| x = PI/2 + k*PI} )")},
    {"0 csc 0", value_refusal("\ncsc function isn't defined in: ", "0.00", "(DOMAIN: R\\{x|x = k*PI} )")},
    {"1 csc 0", refusal("(DOMAIN: ]-inf,0[U]0,+inf[ )")},
    {"0 sec 4.71238898038469", value_refusal("\nsec function isn't defined in: ", "4.71", "(DOMAIN: R\\{x|x = PI/2 + k*PI} )")},
    {"0 cot 3.141592653589793", value_refusal("\ncot function isn't defined in: ", "3.14", "(DOMAIN: R\\{x|x = k*PI} )")},
    {"1 cot 0", value_refusal("\ncoth function isn't defined in: ", "0.00", "(DOMAIN: ]-inf,0[U]0,+inf[ )")},
    {"0 asin 2", value_refusal("\nasin function isn't defined in: ", "2.00", "(DOMAIN: [-1,1] )")},
    {"0 acos -2", value_refusal("\nacos function isn't defined in: ", "-2.00", "(DOMAIN: [-1,1] )")},
    {"1 acos 0.5", value_refusal("\nacosh function isn't defined in: ", "0.50", "(DOMAIN: [1,+inf] )")},
    {"1 atan 2", value_refusal("\natanh function isn't defined in: ", "2.00", "(DOMAIN: [-1,1] )")},
    {"0 atan2 0", "\natan2 function isn't defined in: (0,0). " + refusal("(DOMAIN: (R^2)\\{P=(y,x)|P=(0,0)} )")},
    {"0 acsc 0.5", value_refusal("\nacsc function isn't defined in: ", "0.50", "(DOMAIN: ]-inf,-1]U[1,+inf[ )")},
    {"0 asec -0.5", value_refusal("\nasec function isn't defined in: ", "-0.50", "(DOMAIN: ]-inf,-1]U[1,+inf[ )")},
    {"1 asec 1", value_refusal("\nasech function isn't defined in: ", "1.00", "(DOMAIN: [0, 1) )")},
    {"1 acot 0.5", value_refusal("\nacoth function isn't defined in: ", "0.50", "(DOMAIN: ]-inf,-1[U]1,+inf[ )")},
    {"0 GCD 4", refusal("Invalid inserted Value")},
    {"2 powmedia 0", refusal("Invalid inserted Value.\nRoot must be a non-zero integer")},
    {"0 powmedia 2", refusal("Invalid inserted Value. 0 hasn't weight in this Operation")},
    {"-4 sqrt", refusal("Invalid Quad Root Function Argument.\n(DOMAIN: [0,+inf] )")},
    {"0 fact", refusal("Invalid inserted Value\nMust be a non-negative and non-zero integer")},
    {"0 npnum", refusal("Invalid inserted Value.\nMust be a non-negative and non-zero integer")},
    {"51 ptrn", refusal("Invalid inserted Value.\nMust be an integer between 1 and 50")},
    {"3001 romn", refusal("Invalid inserted Value.\nMust be an integer between 1 and 3000")},
    {"10 fpnum 3", refusal("Invalid inserted Value\nBoth Interval Params must be >= 3.\n")},
    {"262001 cbase 2", refusal("Invalid inserted Value.\nMust be an integer between 0 and 262000")},
    {"5 cbase 11", refusal("Invalid inserted Value.\nBase must be an integer between 2 and 10")},
    {"3 randmat 101", refusal("Invalid [RAWS COLUMNS] format.\nYou have to insert non-negative and "
                              "non-zero RAWS and COLUMNS.\nand must be respectively less than: 100 and 100")},
    {"1e300 +b 1", range_error("-2.1E+09", "2.1E+09", "-2.1E+09", "2.1E+09")},
    {"5", error_text("Invalid Format or non-existant Identifier", "Input/output error")},
};

// All rows run on one fixture, so a row sees the settings and accumulators left by the rows before
// it. Row order therefore matters wherever an operation changes a setting or inserts a value. The
// trace names the failing line, and the remaining rows still run.
void expect_cases(OperationMode& t, const Case* begin, const Case* end) {
    for (const Case* c = begin; c != end; ++c) {
        SCOPED_TRACE(c->line);
        EXPECT_EQ(t.calc(c->line), c->expected);
    }
}

}  // namespace

// Several rows fix where a count begins. Primes start at 3, so "4 npnum" is 11, "3 #" is 3 · 5 · 7
// = 105 and "3 fpnsum" is 3 + 5 + 7 = 15. "3 fsum" adds 0 + 1 + 1, and "4 fasum" adds 0! to 3!,
// which is 1 + 1 + 2 + 6 = 10. "2 gsum 3" includes the last power: 1 + 2 + 4 + 8 = 15. For the
// trigonometric operations a = 0 picks the circular function and a = 1 the hyperbolic one, as "1
// sin 1" = 1.18 shows.
TEST_F(OperationMode, EveryOperationGivesItsResult) {
    expect_cases(*this, std::begin(operation_cases), std::end(operation_cases));
}

// These rows rely on the domain checks being on; with them off some of the same lines give
// results. "7 % 0.5" is refused because the operands become integers and 0.5 turns into 0. The
// tangent and secant rows sit on the excluded points π/2 and 3π/2, and the hyperbolic rows name
// the hyperbolic function in their text. The last row has one field where two are needed, so it
// fails as input before any operation is chosen.
TEST_F(OperationMode, EveryRefusalHasItsText) {
    expect_cases(*this, std::begin(refusal_cases), std::end(refusal_cases));
}

TEST_F(OperationMode, RefusalsLeaveSettingsAndAccumulatorsAlone) {
    // Inserts one value first, so a refused call that touched the mean would show up in the final
    // request.
    calc("2 media 1");
    calc("16 prec");
    calc("26 sfact");
    // Both settings still hold the values they had before the refused 16 and 26.
    EXPECT_EQ(layout.precision, 2);
    EXPECT_EQ(layout.stabilizer_factor, 10);
    calc("0 powmedia 2");
    // A zero value is refused before it is counted; otherwise the later mean would divide by one
    // value too many.
    EXPECT_EQ(media_accumulators().power_count, 0u);
    // The mean of the single inserted 2 is still 2.00.
    EXPECT_EQ(calc("0 media 0"), result_line("Media", "2.00"));
}

// The exit arrives as an exception carrying the status, so the test process survives. 3.9 is cut
// to 3, not rounded to 4.
TEST_F(OperationMode, ExitEndsTheProgramWithTruncatedA) {
    try {
        calc("3.9 exit");
        FAIL() << "no exit";
    } catch (const platform::ProgramExit& end) {
        EXPECT_EQ(end.status, 3);
    }
}

TEST_F(OperationMode, UnknownIdentifierListsTheOperations) {
    const std::string list = calc("3 gcd 18");  // identifiers are case-sensitive
    // rfind with position 0 looks only at the start, so this asks whether the list begins with
    // that line.
    EXPECT_EQ(list.rfind("\nTo use with expected INPUT format: a identifier b\n", 0), 0u);
    EXPECT_NE(list.find("{\n\t- Greatest Common Divisor:\n\t\ta GCD b (GCD(a,b))\n"), std::string::npos);
    // "?" gives the same list as an unknown identifier, character for character.
    EXPECT_EQ(calc("0 ?"), list);
}

TEST_F(OperationMode, SharedIdentifiersReachTheLowerOperation) {
    // "exp" answers as Exponential, not Exponentiation, and "sum" below as Sum, not Summation:
    // when two operations share an identifier, the first in the table is taken.
    EXPECT_EQ(calc("1 exp"), result_line("Exponential", "2.72"));
    EXPECT_EQ(calc("3 sum 4"), result_line("Sum", "7.00"));
    // Renaming touches the first operation that owns the name. Once Sum is called "total", "sum"
    // is free to reach Summation.
    ASSERT_TRUE(replace_identifier("sum", "total"));
    // Drops whatever has been collected so far, so the next comparison starts from empty text.
    out.clear();
    EXPECT_EQ(calc("3 total 4"), result_line("Sum", "7.00"));
    // Summation: b ≠ 0 adds, b = 0 shows the running sum and keeps it.
    EXPECT_EQ(calc("3 sum 1"), insertion("3.00", 1));
    EXPECT_EQ(calc("4 sum 1"), insertion("4.00", 2));
    EXPECT_EQ(calc("0 sum 0"), result_line("Summation", "7.00"));
    // Adding after the sum was shown continues from 7 and counts a third insertion, so showing it
    // reset neither.
    EXPECT_EQ(calc("1 sum 1"), insertion("1.00", 3));
    EXPECT_EQ(calc("0 sum 0"), result_line("Summation", "8.00"));
    // With inverse operations on, b ≠ 0 subtracts instead: 8 − 2 = 6.
    layout.set(BoolSetting::InverseOperations, true);
    calc("2 sum 1");
    EXPECT_EQ(calc("0 sum 0"), result_line("Summation", "6.00"));
    // After the restore "sum" means Sum again, so the line gives 3 + 4 and not an insertion.
    restore_operation_table();
    EXPECT_EQ(calc("3 sum 4"), result_line("Sum", "7.00"));
}

TEST_F(OperationMode, ZeroToTheZeroAndDivisionByZeroWithoutTheChecks) {
    // The indeterminate form is reported only while the domain checks are on. Without them the
    // power follows the C library's rule that 0 to the 0 is 1, whereas division keeps its own
    // texts and takes the sign of infinity from the dividend.
    EXPECT_EQ(calc("0 ^ 0"), "\nRESULT: Indeterminate Form 0^0.\n");
    layout.set(BoolSetting::DomainsChecks, false);
    EXPECT_EQ(calc("0 ^ 0"), result_line("Exponentiation", "1.00"));
    EXPECT_EQ(calc("1 / 0"), "\nRISULTATO: +inf.\n");
    EXPECT_EQ(calc("-1 / 0"), "\nRISULTATO: -inf.\n");
    EXPECT_EQ(calc("0 / 0"), "\nRISULTATO: Forma indeterminata 0/0.\n");
}

// Switching the checks off must not let an integer operation reach undefined behaviour. The
// library's own rules answer instead: the divisor of 0 and 4 is 4, of 0 and 0 is 0, and a multiple
// with 0 is 0.
TEST_F(OperationMode, CasesLeftOpenByTheChecksHaveDefinedResults) {
    layout.set(BoolSetting::DomainsChecks, false);
    EXPECT_EQ(calc("0 GCD 4"), result_line("Greatest Common Divisor", "4.00"));
    EXPECT_EQ(calc("0 GCD 0"), result_line("Greatest Common Divisor", "0.00"));
    EXPECT_EQ(calc("0 lcm 4"), result_line("Least Common Multiple", "0.00"));
    // An integer remainder by zero would be undefined and usually stops the process, so the answer
    // is NaN.
    EXPECT_EQ(calc("7 % 0"), result_line("Rest", "nan"));
    // Base 1 stays refused with the checks off; what changes is the upper limit, from 10 to 255.
    EXPECT_EQ(calc("5 cbase 1"), refusal("Invalid inserted Value.\nBase must be an integer between 2 and 255"));
    // The range tests of the operand types also stay on: 16 bits unsigned here, so 65535 is shown
    // as 6.6E+04. Rows and columns are held to 8 bits, so 256 is one too many, and 3e9 passes the
    // 32-bit signed maximum of about 2.1e9.
    EXPECT_EQ(calc("-1 romn"), range_error("0", "6.6E+04", "0", "6.6E+04"));
    EXPECT_EQ(calc("256 randmat 2"), range_error("0", "2.6E+02", "0", "2.6E+02"));
    EXPECT_EQ(calc("3e9 cbase 2"), range_error("0", "2.1E+09", "0", "2.6E+02"));
}

TEST_F(OperationMode, IntegerOperandsAreRangeCheckedBeforeConversion) {
    // The quotient 2147483648 does not fit 32 bits, which makes the plain C++ remainder undefined;
    // the mathematical answer is 0.
    EXPECT_EQ(calc("-2147483648 % -1"), result_line("Rest", "0.00"));
    const std::string int32 = range_error("-2.1E+09", "2.1E+09", "-2.1E+09", "2.1E+09");
    // Converting a double outside the integer's range is undefined, so the test has to come before
    // the cast. NaN compares false with both bounds, so the test must be written to refuse it
    // instead of letting it through.
    EXPECT_EQ(calc("1e10 % 3"), int32);
    EXPECT_EQ(calc("nan % 3"), int32);
    EXPECT_EQ(calc("nan GCD 4"), range_error("0", "4.3E+09", "0", "4.3E+09"));
    EXPECT_EQ(calc("nan exit"), range_error("-2.1E+09", "2.1E+09", "-2.1E+09", "2.1E+09"));
    // An operation that reads no b shows a's range twice.
    EXPECT_EQ(calc("-1 prec"), range_error("0", "4.3E+09", "0", "4.3E+09"));
    // Negating the lowest value wraps back to the same bit pattern. The two top bits then add up
    // to a carry that is dropped, which leaves 0.
    EXPECT_EQ(calc("-2147483648 -b -2147483648"),
              "\t 10000000000000000000000000000000\t -2147483648\n"
              "\t+10000000000000000000000000000000\t+2147483648\n "
              "\t 00000000000000000000000000000000\t 0\n");
    // A floating operand may be NaN; the result line spells it one way.
    EXPECT_EQ(calc("nan + 1"), result_line("Sum", "nan"));
    EXPECT_EQ(calc("-nan + 1"), result_line("Sum", "nan"));
}

TEST_F(OperationMode, MissingBReadsZero) {
    // With two fields only, b is taken as 0 and the operation runs as if it had been typed.
    EXPECT_EQ(calc("5 +b"), "\t 00000000000000000000000000000101\t 5\n"
                            "\t+00000000000000000000000000000000\t+0 =\n"
                            "\t 00000000000000000000000000000101\t 5\n");
}

TEST_F(OperationMode, OutputOverflowReplacesTheResultLine) {
    // 0 is inside the accepted domain, yet the inverse hyperbolic secant is infinite there, so the
    // domain check lets it pass and the result is caught afterwards. The other lines overflow in
    // the arithmetic itself: 171! is the first factorial beyond the double range, while C(1500,
    // 750) is too large even without computing the factorials.
    EXPECT_EQ(calc("1 asec 0"), "\nOUTPUT OVERFLOW ERROR.\n\n");
    EXPECT_EQ(calc("1e308 * 10"), "\nOUTPUT OVERFLOW ERROR.\n\n");
    EXPECT_EQ(calc("171 fact 0"), "\nOUTPUT OVERFLOW ERROR.\n\n");
    EXPECT_EQ(calc("1500 comb 750"), "\nOUTPUT OVERFLOW ERROR.\n\n");
}

// Past 64 bits: the true values rounded, not their remainders modulo 2^64.
TEST_F(OperationMode, SequencesPast64Bits) {
    // The digits are those of the nearest double, not of the exact number. 25! is
    // 15511210043330985984000000, and doubles of that size are 2^31 apart, which explains the
    // difference in the last ten digits.
    EXPECT_EQ(calc("25 fact 0"), result_line("Factorial", "15511210043330986055303168.00"));
    EXPECT_EQ(calc("100 fibo 0"), result_line("Fibonacci Succession", "354224848179261931520.00"));
    // 30! is past 64 bits although the result is small, so dividing wrapped factorials would give
    // a wrong count.
    EXPECT_EQ(calc("30 comb 15"), result_line("Combinations", "155117520.00"));
}

TEST_F(OperationMode, SettingsOperationsShowAndChange) {
    // The new precision already applies to the line that confirms it, hence four decimals. It
    // stays in force, which is why the seed below is shown as 123.0000.
    EXPECT_EQ(calc("4 prec"), result_line("Change Precision", "4.0000"));
    EXPECT_EQ(layout.precision, 4);
    random_seed_word = 123;
    // A zero asks for the current seed and leaves it unchanged; a non-zero value replaces it.
    EXPECT_EQ(calc("0 rseed"), result_line("Change Random Seed", "123.0000"));
    calc("9 rseed");
    EXPECT_EQ(random_seed_word, 9);
    // "mmifact" reaches the same operation as "mmi_fact" in the table above.
    calc("30 mmifact");
    EXPECT_EQ(layout.max_factorial_index, 30);
}

TEST_F(OperationMode, DegreesModeConvertsArgumentsAndResults) {
    layout.set(BoolSetting::DegreesEnteringOnTrigonometricOperations, true);
    // The argument is turned from degrees to radians on the way in, and an inverse circular result
    // back to degrees on the way out.
    EXPECT_EQ(calc("0 sin 30"), result_line("Sin (Hyperbolic)", "0.50"));
    EXPECT_EQ(calc("0 asin 0.5"), result_line("Asin (Hyperbolic)", "30.00"));
    EXPECT_EQ(calc("1 asin 0"), result_line("Asin (Hyperbolic)", "0.00"));
    // The conversion comes before the domain check: 90 degrees is refused as π/2, and the text
    // shows the radian value 1.57.
    EXPECT_EQ(calc("0 tan 90"), value_refusal("\ntan function isn't defined in: ", "1.57",
                                              "(DOMAIN: R\\{x| x = PI/2 + k*PI} )"));
    // The angle conversion itself takes its direction from a, so degrees mode does not convert a
    // second time.
    EXPECT_EQ(calc("0 angles 180"), result_line("Transform Angles", "3.14"));
}

TEST_F(OperationMode, RootsOfNegativeRadicands) {
    // An odd index has a real root for a negative radicand. Raising −8 to the power 1/3 directly
    // would give NaN, so the sign needs separate handling; the even index with −4 is refused in
    // the table above.
    EXPECT_EQ(calc("3 root -8"), result_line("N Root", "-2.00"));
    EXPECT_EQ(calc("2 root 16"), result_line("N Root", "4.00"));
}

TEST_F(OperationMode, SeriesLimits) {
    // With ratio 1 the closed form (1 − r^(n+1)) / (1 − r) would divide by zero.
    EXPECT_EQ(calc("1 gsum 3"), refusal("Invalid inserted Value"));
    // The harmonic sum is refused for 1 and starts at 2, whereas the Fibonacci sum accepts 1 and
    // gives its first term, 0.
    EXPECT_EQ(calc("1 asum"), refusal("Invalid inserted Value"));
    EXPECT_EQ(calc("1 fsum"), result_line("Fibonacci Succession Sum", "0.00"));
}

TEST_F(OperationMode, ArithmeticMeanAcrossCalls) {
    EXPECT_EQ(calc("2 media 1"), insertion("2.00", 1));
    EXPECT_EQ(calc("4 media 1"), insertion("4.00", 2));
    // (2 + 4) / 2 = 3. Unlike Summation, showing the mean also empties it, so the second request
    // divides 0 by 0 and prints nan.
    EXPECT_EQ(calc("0 media 0"), result_line("Media", "3.00"));
    EXPECT_EQ(calc("0 media 0"), result_line("Media", "nan"));
}

TEST_F(OperationMode, MeansOfSeveralValues) {
    // All five kinds are filled before one of them is read, so values leaking between accumulators
    // would change the results. The mid-value and median entries are deliberately out of order.
    for (const char* line : {"4 geomedia", "9 geomedia", "1 armedia", "3 armedia", "1 powmedia 2",
                             "7 powmedia 2", "1 cval", "9 cval", "4 cval", "4 mediana", "1 mediana",
                             "3 mediana", "2 mediana"})
        calc(line);
    // √(4 · 9) = 6 for the geometric mean, and 2 / (1/1 + 1/3) = 1.5 for the harmonic one.
    EXPECT_EQ(calc("0 geomedia"), result_line("Geometric Media", "6.00"));
    EXPECT_EQ(calc("0 armedia"), result_line("Armonic Media", "1.50"));
    EXPECT_EQ(calc("0 powmedia 0"), result_line("Power Media", "5.00"));  // √((1 + 49) / 2)
    // Halfway between the extremes 1 and 9; the median below averages the middle pair of 1, 2, 3,
    // 4. A zero is the request for the result, so it is not stored as a value.
    EXPECT_EQ(calc("0 cval"), result_line("Mid Value", "5.00"));
    EXPECT_EQ(calc("0 mediana"), result_line("Median", "2.50"));
    // Final requests with nothing inserted.
    EXPECT_EQ(calc("0 powmedia 0"), result_line("Power Media", "nan"));
    EXPECT_EQ(calc("0 cval"), result_line("Mid Value", "nan"));
    EXPECT_EQ(calc("0 mediana"), result_line("Median", "nan"));
    EXPECT_TRUE(media_accumulators().mid_values.empty());
    // Clearing a vector keeps its storage, so a capacity of 0 shows that the memory was really
    // given back.
    EXPECT_EQ(media_accumulators().mid_values.capacity(), 0u);
}

TEST_F(OperationMode, MedianStorageFollowsSettingsChangedBetweenInsertions) {
    // With lazy execution off, storage grows in blocks of stabilizer_factor. The block size may
    // change while values are already stored, so growth has to start from the real capacity and
    // not from a multiple of the current factor.
    layout.set(BoolSetting::LazyExecution, false);
    layout.stabilizer_factor = 2;
    calc("5 mediana");
    EXPECT_EQ(media_accumulators().median_values.capacity(), 2u);
    // The larger factor has no effect until the two existing places are used up: 5 and 1 fill
    // them, and inserting 3 adds 25, giving 2 + 25 = 27.
    layout.stabilizer_factor = 25;
    calc("1 mediana");
    calc("3 mediana");  // the count reached the capacity: grows by the new block
    EXPECT_EQ(media_accumulators().median_values.capacity(), 27u);
    layout.set(BoolSetting::LazyExecution, true);
    // These insertions run past 27 places under the other growth rule. Of the 33 values only 1, 3
    // and 5 are below 7, so the 17th in order is 7.
    for (int i = 0; i < 30; ++i) calc("7 mediana");
    EXPECT_EQ(calc("0 mediana"), result_line("Median", "7.00"));
}

TEST_F(OperationMode, SuccessionListings) {
    const std::string stop = "Press CTRL + C to stop Program Action.\n\n";
    // b = 1 asks for a listing. Factorials run from 0! to 3!, four lines for a = 3, while
    // Fibonacci gives exactly a lines starting at 0. Labels count from 1, so label 4 belongs to
    // 3!.
    EXPECT_EQ(calc("3 ! 1"), "\nFirst 4 FACTORIAL Succession Numbers are:\n\n" + sep + stop + sep +
                                 "1: 1.00;\n2: 1.00;\n3: 2.00;\n4: 6.00;\n" + sep);
    EXPECT_EQ(calc("5 fibo 1"), "\nFirst 5 FIBONACCI Succession Numbers are:\n\n" + sep + stop + sep +
                                    "1: 0.00;\n2: 1.00;\n3: 1.00;\n4: 2.00;\n5: 3.00;\n" + sep);
    // The length must fit 64 signed bits, and b is limited to 0 or 1; both ranges appear in the
    // text.
    EXPECT_EQ(calc("1e30 fibo 1"), range_error("-9.2E+18", "9.2E+18", "0", "1"));
    // 171! is past the double range: the listing ends there with the overflow line.
    const std::string long_listing = calc("200 ! 1");
    // Label 171 is 170!, the last factorial a double can hold.
    EXPECT_NE(long_listing.find("171: 7257415615307999035"), std::string::npos);
    EXPECT_EQ(long_listing.find("172: "), std::string::npos);
    const std::string tail = "\nOUTPUT OVERFLOW ERROR.\n\n" + sep;
    // Comparing the tail shows that the closing separator is still printed after the overflow
    // line.
    EXPECT_EQ(long_listing.substr(long_listing.size() - tail.size()), tail);
}

TEST_F(OperationMode, ListingsStopAtTheExitCharacter) {
    platform::raise_interrupt_for_tests();
    const std::string listed = calc("5 fibo 1", "C\n");
    EXPECT_NE(listed.find("1: 0.00;\n\nPress any key to continue Program Action.\nor C to stop Execution.\n"),
              std::string::npos);
    EXPECT_EQ(listed.find("2: "), std::string::npos);
}

TEST_F(OperationMode, RandomMatrixOfOnes) {
    // With range 1 each element comes out as 1.00 whatever the seed, so the full text can be
    // compared.
    EXPECT_EQ(calc("2 randmat 3", "1\n"),
              "\n\nEnter a non-negative integer to set pseudo-random numbers Range.\n"
              "Press ENTER to exit SubProgram.\n\n\n\n\n"
              "\n\n[2 X 3] Randomized Matrix with Range: 1 is:\n" + sep +
              "\n1.00; 1.00; 1.00; \n1.00; 1.00; 1.00; \n\n\n\n");
}

TEST_F(OperationMode, RandomMatrixRangeIsAskedAgain) {
    // The first three answers are each refused for a different reason: 0 is too small, 40000 too
    // large and 2.5 not whole. The prompt then accepts 5.
    const std::string shown = calc("1 randmat 1", "0\n40000\n2.5\n5\n");
    std::size_t refusals = 0;
    // Moving one character past each match makes the search find the next one instead of the same
    // one again.
    for (std::size_t at = 0; (at = shown.find("Invalid inserted Value.\nERRORE", at)) != std::string::npos; ++at)
        ++refusals;
    EXPECT_EQ(refusals, 3u);
    EXPECT_NE(shown.find("[1 X 1] Randomized Matrix with Range: 5 is:\n"), std::string::npos);
    // Leaving the prompt (an empty line) leaves the operation without a matrix.
    EXPECT_EQ(calc("1 randmat 1", "\n").find("Randomized"), std::string::npos);
}

TEST_F(OperationMode, InteractiveInputIsAskedAgainUntilItHasTwoFields) {
    // "x" and "12" each lack the second field, so each prints the error and another line is read.
    // The header appears once, before the first attempt, and is not repeated.
    platform::use_test_console("x\n12\n12 GCD 18\n", &out);
    run_interactive(program_named("calc"));
    const std::string error = error_text("Invalid Format or non-existant Identifier", "Input/output error");
    EXPECT_EQ(out, operation_header + error + error + result_line("Greatest Common Divisor", "6.00"));
}

TEST_F(OperationMode, CommandWordsAreJoined) {
    EXPECT_EQ(calc("12 GCD 18"), result_line("Greatest Common Divisor", "6.00"));
    // The number ends where its digits end, but the identifier runs on to the next blank and
    // swallows the 18. That name is unknown, so the list is printed.
    EXPECT_EQ(calc("12GCD18").rfind("\nTo use with expected INPUT format", 0), 0u);  // "GCD18"
}
