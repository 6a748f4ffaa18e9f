// The operation table: the default records, identifier lookup, the operand ranges, the
// operations list screen and the program that changes identifiers.
#include <cmath>
#include <cstring>

#include "calc_operations_test_support.h"
#include "calc/operation_identifiers.h"
#include "calc/operation_list.h"
#include "platform/interrupt.h"
#include "app/startup.h"

namespace {

// Counts the leading non-empty slots and stops at the first empty one, so an identifier after a
// gap is not counted. The bound is tested before the slot is read, which keeps a record with every
// slot filled from being read past its end.
int slots_used(const Operation& op) {
    int n = 0;
    while (n < identifier_slots && op.identifiers[n][0] != '\0') ++n;
    return n;
}

// The expected answer for one text. The slot is not compared when operation is -1, because the
// loop goes on to the next row first.
struct Lookup {
    const char* text;
    int operation;  // -1: not found
    int slot;
};
// The near misses pin exact matching: "GCD" is found but "gcd" is not, and "sum " fails on its
// trailing blank. "sum" is held by operations 1 and 46, so that row shows that the lower index
// wins.
constexpr Lookup lookups[] = {
    {"sum", 1, 1},  {"exp", 10, 1},  {"GCD", 38, 0},   {"gcd", -1, 0}, {"\"", 70, 0},
    {"+b", 6, 0},   {"?", 82, 0},    {"bcount", 16, 4}, {"sum ", -1, 0},
    {"MCD", 38, 1}, {"randmat", 81, 0},
};

}  // namespace

TEST(OperationTable, DefaultRecords) {
    // With 83 records the indexes run from 0 to 82, so the fixed indexes used below are known at
    // compile time to be inside the table.
    static_assert(std::tuple_size_v<std::decay_t<decltype(default_operations)>> == 83);
    const Operation& log = default_operations[13];
    EXPECT_STREQ(log.name, "Logarithm");
    EXPECT_STREQ(log.description, "(a == 0 -> ln, 1 -> log)");
    EXPECT_EQ(slots_used(log), 4);
    EXPECT_EQ(domain_index(log.a_domain()), 0);
    EXPECT_EQ(domain_index(log.b_domain()), 13);
    EXPECT_TRUE(log.uses_b());
    const Operation& exit = default_operations[0];
    // The value is 3 + 240 = 243. The whole word is compared, so a stray bit from 8 upwards fails
    // here even if the accessors would mask it out.
    EXPECT_EQ(exit.domains, 3 | (15 << 4));  // b unused: bit 8 clear, bits 9–15 zero
    EXPECT_STREQ(default_operations[65].name, "Conversione Unita' di Misura Velocita'");
    EXPECT_STREQ(default_operations[65].description,
                 "(b == 0 -> Direct Conversion, 1 -> Indirect Conversion)");
    EXPECT_STREQ(default_operations[70].identifiers[0], "\"");
    EXPECT_STREQ(default_operations[82].identifiers[1], "info");
    // Every used slot comes first, and the domains in use are those of the default table.
    int used_domains = 0;
    for (const Operation& op : default_operations) {
        // slots_used stops at the first empty slot, so an identifier further on would go unnoticed
        // without this check of the remaining slots.
        for (int s = slots_used(op); s < identifier_slots; ++s) EXPECT_EQ(op.identifiers[s][0], '\0');
        used_domains |= 1 << domain_index(op.a_domain());
        // The domain of b counts only if the operation reads b. The logarithm record, with domains
        // 0 and 13, adds 1 and 8192 to the mask.
        if (op.uses_b()) used_domains |= 1 << domain_index(op.b_domain());
    }
    // Equality works both ways: a record with a domain outside this set fails, and so does the
    // loss of the last record using one of these.
    EXPECT_EQ(used_domains, (1 << 0) | (1 << 1) | (1 << 3) | (1 << 5) | (1 << 8) | (1 << 9) |
                                (1 << 10) | (1 << 13));
}

TEST(OperationTable, LookupIsExactAndTheLowerOperationWins) {
    // The table is shared, changeable state and this test has no fixture to reset it, so a rename
    // left by an earlier test would change the lookups.
    restore_operation_table();
    for (const Lookup& l : lookups) {
        SCOPED_TRACE(l.text);
        const auto found = find_operation(l.text);
        // An assertion, since the lines below read the result. It ends the whole test at the first
        // wrong row, while a wrong operation or slot lets the later rows run.
        ASSERT_EQ(found.has_value(), l.operation >= 0);
        if (!found) continue;
        EXPECT_EQ(found->operation, l.operation);
        EXPECT_EQ(found->slot, l.slot);
    }
}

TEST(OperationTable, OperandRangesAreInclusive) {
    restore_operation_table();
    // Both operands sit exactly on a limit of a 32-bit signed integer. The next line goes one
    // above the upper limit, which a double still holds exactly.
    EXPECT_TRUE(operands_in_range(6, 2147483647, -2147483648.0));
    EXPECT_FALSE(operands_in_range(6, 2147483648.0, 0));
    EXPECT_FALSE(operands_in_range(6, 1e300, 1));
    EXPECT_FALSE(operands_in_range(6, 1, 1e300));
    EXPECT_TRUE(operands_in_range(8, 1, 1e300));  // b of Complement is not read
    EXPECT_TRUE(operands_in_range(1, std::nan(""), std::nan("")));  // NaN passes the floating-point domains
    EXPECT_FALSE(operands_in_range(38, std::nan(""), 4));  // and no integer domain
    EXPECT_FALSE(operands_in_range(13, 2, 1));    // the selector is 0 … 1
    // The check looks only at the limits of the selector and does not ask for a whole number, so
    // 0.5 passes.
    EXPECT_TRUE(operands_in_range(13, 0.5, 1));
    // Minus infinity orders below every finite limit and is refused, unlike NaN, for which every
    // ordering comparison is false.
    EXPECT_FALSE(operands_in_range(1, -HUGE_VAL, 1));
}

TEST_F(OperationMode, ListScreenFirstAndLastEntries) {
    list_operations();
    const std::string head =
        "\nTo use with expected INPUT format: a identifier b\nAvailable Operations Lists:\n" +
        std::string(SEPARATOR_LINE) + "Press CTRL + C to stop Program Action.\n\n" + SEPARATOR_LINE;
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    // It must stop the test on failure, because the substr below throws if the output is shorter
    // than the head.
    ASSERT_EQ(out.rfind(head, 0), 0u);
    const std::string entries = out.substr(head.size());
    // Entries follow table order with one usage line per identifier. Sum has two identifiers and
    // so two lines; Exit does not read b, and its line shows 0 in that place.
    EXPECT_EQ(entries.rfind("{\n\t- Exit from Program:\n\t\ta exit 0 \n}\n"
                            "{\n\t- Sum:\n\t\ta + b \n\n\t\ta sum b \n}\n", 0), 0u);
    const std::string last = "{\n\t- Calculator Informations:\n\t\ta ? 0 \n\n\t\ta info 0 \n}\n";
    EXPECT_EQ(entries.substr(entries.size() - last.size()), last);
    EXPECT_NE(entries.find("{\n\t- Fibonacci Succession:\n\t\ta \" b (b == 0 -> Shows Only"),
              std::string::npos);
}

TEST_F(OperationMode, ListScreenStopsAtTheExitCharacter) {
    platform::use_test_console("C\n", &out);
    // Raised before the listing starts, so the stop is noticed after the first entry. The "C"
    // waiting on the console then answers the prompt, and no second entry follows.
    platform::raise_interrupt_for_tests();
    list_operations();
    const std::string tail = "{\n\t- Exit from Program:\n\t\ta exit 0 \n}\n"
                             "\nPress any key to continue Program Action.\nor C to stop Execution.\n";
    ASSERT_GE(out.size(), tail.size());
    EXPECT_EQ(out.substr(out.size() - tail.size()), tail);
}

TEST_F(OperationMode, ChangingIdentifiers) {
    EXPECT_FALSE(replace_identifier("sum", "sum"));     // the new one is in use: itself
    EXPECT_FALSE(replace_identifier("sum", "exp"));     // in use by another operation
    EXPECT_FALSE(replace_identifier("nothing", "new"));
    // The length limit lies between this call and the next accepted one: 50 characters are refused
    // and 49 are taken, which with the terminator fill 50 bytes.
    EXPECT_FALSE(replace_identifier("sum", std::string(50, 'x')));
    // replace_identifier reports failure only by its return value; the messages are printed by the
    // coids command.
    EXPECT_EQ(out, "");
    EXPECT_TRUE(replace_identifier("sum", std::string(49, 'x')));
    // Finding the entry again by its 49-character name shows that the name was stored whole.
    EXPECT_TRUE(replace_identifier(std::string(49, 'x'), "total"));
    EXPECT_EQ(find_operation("total")->operation, 1);
    EXPECT_EQ(find_operation("total")->slot, 1);
    EXPECT_STREQ(operation_table()[1].identifiers[0], "+");
    // Operation 1 has given up "sum", so the lookup now reaches the next holder, operation 46.
    EXPECT_EQ(find_operation("sum")->operation, 46);
    // Compares 8 bytes, the 5 letters and 3 zeros. A string comparison would stop at the first
    // zero and miss characters left over from the longer name.
    EXPECT_EQ(std::memcmp(operation_table()[1].identifiers[1], "total\0\0\0", 8), 0);
    restore_operation_table();
    EXPECT_EQ(find_operation("sum")->operation, 1);
    EXPECT_FALSE(find_operation("total"));
}

TEST_F(OperationMode, CoidsCommandForm) {
    // The expected texts match the program's output letter for letter, spelling included, so
    // correcting a word here alone breaks the test.
    const std::string refused =
        error_text("Invalid inserted Identifier\nor not correxpondant to any Operation",
                   "Operation not permitted");
    const std::string usage = "\nUSAGE: coids [STRING] [STRING];\n";
    const std::string prompt =
        "\nEnter new Operations Identifier\nby using expected syntax: (and by respecting white "
        "spaces):\n[old_identifier] [new_identifier].\n\n";
    const ProgramEntry& coids = program_named("coids");
    run_with_words(coids, {"sum", "total"});
    EXPECT_EQ(out, "Sum Operations Identifier has been correclty changed from: sum a total.\n");
    EXPECT_EQ(find_operation("sum")->operation, 46);

    // A refused pair: the error, the usage, then the interactive form.
    out.clear();
    // "total" is one word and "nope" is unknown, so each gives a refusal without a new prompt. The
    // third line succeeds on operation 46, because "sum" no longer belongs to operation 1.
    platform::use_test_console("total\nnope also\nsum summation\n", &out);
    run_with_words(coids, {"total", "+"});
    EXPECT_EQ(out, refused + usage + prompt + refused + refused +
                       "Summation Operations Identifier has been correclty changed from: sum a "
                       "summation.\n");

    // A wrong word count: the usage, then the interactive form.
    out.clear();
    // Builds on the rename made just above: "summation" exists only because the previous run
    // succeeded. A single argument prints the usage without the error text.
    platform::use_test_console("summation sigma\n", &out);
    run_with_words(coids, {"sum"});
    EXPECT_EQ(out, usage + prompt +
                       "Summation Operations Identifier has been correclty changed from: "
                       "summation a sigma.\n");
    // Runs the calculator with the new identifier, showing that a rename takes effect for commands
    // and not only in the table.
    EXPECT_EQ(calc("0 sigma 0"), result_line("Summation", "0.00"));
}

TEST_F(OperationMode, RestoringTheDefaultsRestoresTheIdentifiers) {
    // "gcd" is free although "GCD" is in use, because case counts. If this rename failed, the
    // checks below would pass without proving anything.
    ASSERT_TRUE(replace_identifier("GCD", "gcd"));
    restore_defaults();
    EXPECT_EQ(find_operation("GCD")->operation, 38);
    EXPECT_FALSE(find_operation("gcd"));
}
