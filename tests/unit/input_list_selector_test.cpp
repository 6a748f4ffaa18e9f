// The list selector: letters with Back, numbers with range checks; the letter choice under it.
#include <gtest/gtest.h>

#include <array>

#include "platform/console.h"
#include "input/letter_choice.h"
#include "input/list_selector.h"

namespace {
const std::array<const char*, 6> names = {"a", "b", "c", "d", "e", "f"};

int choose(const char* input, bool numbers, std::string* out = nullptr) {
    std::string sink;
    platform::use_test_console(input, out ? out : &sink);
    const int choice = select_from_list(names, numbers, "Pick");
    platform::reset_console_for_tests();
    return choice;
}
}  // namespace

TEST(ListSelector, LettersIgnoreOtherKeysAndAcceptLowerCase) {
    EXPECT_EQ(choose("z\n1\nc\n", false), 2);
    EXPECT_EQ(choose("G\n", false), 6);  // Back
}

TEST(ListSelector, NumbersRefuseFractionsAndValuesOutOfRange) {
    std::string out;
    EXPECT_EQ(choose("2.5\n7\n6\n", true, &out), 6);
    EXPECT_EQ(out.find("- 6: Back to previous SubProgram.\n") != std::string::npos, true);
    std::size_t refusals = 0;
    for (std::size_t at = 0; (at = out.find("Invalid inserted value", at)) != std::string::npos; ++at)
        ++refusals;
    EXPECT_EQ(refusals, 2u);
}

// The shutdown reads with a quiet end of input: the chooser leaves by its last letter
// instead of waiting for a key that never comes.
TEST(LetterChoice, QuietEndOfInputTakesTheLastLetter) {
    std::string sink;
    platform::use_test_console("x\n", &sink);
    platform::set_quiet_end_of_input(true);
    EXPECT_EQ(choose_letter(4), 3);
    platform::set_quiet_end_of_input(false);
    platform::reset_console_for_tests();
}
