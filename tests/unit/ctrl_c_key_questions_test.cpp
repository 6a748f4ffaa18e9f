// Ctrl+C at a program's one-key question (the integration rule, the norm mode) goes back as
// its Back letter does; it is not a key that picks the "any other key" choice.
#include <gtest/gtest.h>

#include <string>

#include "platform/console.h"
#include "program_call_support.h"

TEST(KeyQuestions, CtrlCGoesBackInsteadOfPickingTheLastChoice) {
    struct Case {
        const char* program;
        const char* input;      // up to the question, then Ctrl+C
        const char* question;   // shown before the key is read
        const char* not_asked;  // what the program would ask next had it gone on
    };
    const Case cases[] = {
        {"fint", "0\n\x03\n", "- D to go Back...\n\n", "Enter INTEGRATIONE Extremes"},
        {"norm", "\x03\n", "- D to go Back...\n\n", "Enter Quad Matrix"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.program);
        std::string out;
        platform::use_test_console(c.input, &out);
        run_interactive(program_named(c.program));
        platform::reset_console_for_tests();
        EXPECT_NE(out.find(c.question), std::string::npos);
        EXPECT_EQ(out.find(c.not_asked), std::string::npos);
    }
}
