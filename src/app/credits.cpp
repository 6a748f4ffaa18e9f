// app/credits.cpp — credits: one line at start-up, the full screen from the main menu.
#include "app/credits.h"

#include "app/menu.h"
#include "shell/messages.h"
#include "shell/output.h"

namespace {
// Prints either a one-line credit or a full screen that ends with the suite description, read
// relative to the current directory.
constexpr const char* author_credit = "the Tarvex developers";
constexpr const char* suite_description = "descriptions/suite.NFO";
}  // namespace

void show_credits(bool full) {
    if (!full) {
        print_colored(ColorRole::Credits, "Tarvex V5.00 by ");
        print_colored(ColorRole::Author, "%s", author_credit);
        print_colored(ColorRole::Credits, ".\n");
        print_plain("%s", SEPARATOR_LINE);
        return;
    }
    // The file is opened once as a test, so that a missing description gives only the error and no
    // heading; show_text_file opens it again by path.
    if (std::FILE* probe = std::fopen(suite_description, "r")) {
        std::fclose(probe);
    } else {
        print_error(ENOENT, "Unable to open File containing\nProgram Description");
        return;
    }
    print_colored(ColorRole::Credits, "\t          Tarvex V5.00 by ");
    print_colored(ColorRole::Author, "%s", author_credit);
    print_colored(ColorRole::Credits,
                  ".\n\n\t   //________________________________________________________\\\\\n\n"
                  "LAST UPDATE DATE: 12/08/2013\n");
    // This second opening can still fail, and then the message takes the place of the text.
    if (!show_text_file(suite_description))
        print_message<messages::missing_description>("suite.NFO");
    print_plain("%s", SEPARATOR_LINE);
}
