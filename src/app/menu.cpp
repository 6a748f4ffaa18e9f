// app/menu.cpp — run_menu: the lettered menu, the built-in choices, descriptions, timing
// and the repetition prompt around each program.
#include "app/menu.h"
#include "app/program_tables.h"

#include <cstdio>

#include "app/credits.h"
#include "app/installed_files.h"
#include "input/letter_choice.h"
#include "input/line_read.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/interrupt.h"
#include "platform/spawn.h"
#include "settings/layout.h"
#include "shell/file_helpers.h"
#include "shell/messages.h"
#include "shell/output.h"
#include "shell/shell_state.h"
#include "shell/text_helpers.h"

namespace {

// Runs a program table as a lettered menu until its exit letter is chosen. run_menu prints the
// rows, reads a letter and either handles one of the three built-in choices or hands the entry to
// run_program, which shows the title and then runs the program as long as repetition_wanted says
// so. Descriptions are named by description_file_name and copied to the console by show_text_file.
// The hooks are shared state filled in through menu_hooks, and their callers test them for null
// first.
MenuHooks hooks;

void print_menu(const ProgramTable& table) {
    const QuietHidden menu;
    const int count = static_cast<int>(table.entries.size());
    print_plain("\nSelect desired Program:\n");
    print_plain("%s", SEPARATOR_LINE);
    // Keys typed before the menu appeared must not be taken as a choice from it.
    platform::discard_pending_input();
    for (int i = 0; i < count; ++i) print_letter_row(i, table.entries[i].name);
    // The built-in choices take the three letters after the programs: with 5 entries, A to E are
    // programs, F clears, G informs and H exits. run_menu tests the same offsets, so both must
    // change together.
    print_plain("- %c: Clear SCREEN;\n", 'A' + count);
    print_plain("- %c: PROGRAM Informations;\n", 'A' + count + 1);
    print_plain("- %c: Exit from PROGRAM.\n\n", 'A' + count + 2);
    print_plain("%s", SEPARATOR_LINE);
}

void report_missing_description(const std::string& file) {
    print_message<messages::missing_description>(file.c_str());
}

void show_menu_information(const ProgramTable& table) {
    // A table with an empty title has no name to build a description file from, so the full
    // credits are shown in its place.
    if (*table.title == '\0') {
        show_credits(true);
        return;
    }
    const std::string file = description_file_name(table.title);
    print_plain("\n\n");
    print_colored(ColorRole::Credits, "\t\t       %s\n", table.title);
    if (!show_text_file("descriptions/" + file)) report_missing_description(file);
}

void offer_expression_help() {
    print_plain("\nDo you want to Reach Expression Help Page\n");
    print_plain("for more informations about EXPRESSIONS basilar inline functions?\n");
    print_plain("[Y (Yes) / N (Not)]\n");
    // Without a viewer (or a terminal) the path is shown so the user can open it.
    if (read_choice_key("YN") == 'Y') {
        const std::string page = expression_help_page();
        if (!platform::open_with_viewer(page)) print_plain("%s\n", page.c_str());
    }
    print_plain("\n");
    platform::discard_pending_input();
}

void show_base_calculator_help(const ProgramEntry& entry) {
    // With the parser off the calculator works from its list of operations, so that list is the
    // help; an unset hook shows nothing.
    if (!setting_on(BoolSetting::BaseCalculatorParser)) {
        if (hooks.show_operations_list) hooks.show_operations_list();
        return;
    }
    const std::string file = description_file_name(entry.name);
    if (file_exists(file)) {
        platform::show_in_pager(file);  // shown, not opened for editing
        return;
    }
    print_message<messages::unable_to_open>(file.c_str());
    offer_expression_help();
}

void show_program_description(const ProgramEntry& entry) {
    // The string_view compares the characters; comparing the bare pointers would not.
    if (std::string_view(entry.cmdname) == "calc") {
        show_base_calculator_help(entry);
        return;
    }
    const std::string file = description_file_name(entry.name);
    print_colored(ColorRole::Credits, "\t\t       %s\n", entry.name);
    if (!show_text_file("descriptions/" + file)) report_missing_description(file);
    print_colored(ColorRole::System, ".\nCMDNAME: %s ; USAGE: %s .\n", entry.cmdname, entry.usage);
    print_plain("%s", SEPARATOR_LINE);
}

void run_timed(const ProgramEntry& entry) {
    if (!setting_on(BoolSetting::ShowAverageTimeAfterProgramsExecutions)) {
        run_interactive(entry);
        return;
    }
    // The clock is read right around the run, so the title, the description and the repetition
    // prompt are not counted.
    const std::time_t start = platform::now();
    run_interactive(entry);
    const double elapsed = static_cast<double>(platform::now() - start);
    // Created after the program has returned, so quiet mode hides the timing and leaves the
    // program's own output alone.
    const QuietHidden timing;
    print_plain("\nAverage Execution Time: %.*f.\n\n", 2, elapsed);
}

void ask_for_repetition() {
    const QuietHidden menu;
    print_plain("%s", SEPARATOR_LINE);
    print_colored(ColorRole::Credits, "Press any key to repeat\nor press %c to go Back to Main Menu.\n",
                  exit_char);
}

bool repetition_wanted(const ProgramEntry& entry) {
    // Commands and submenus run once: either kind bit is enough to skip the question, whatever the
    // setting says.
    if (entry.kind & (KIND_COMMAND | KIND_SUBMENU)) return false;
    if (!setting_on(BoolSetting::RequestProgramsRepetitions)) return false;
    ask_for_repetition();
    platform::discard_pending_input();
    const int key = read_any_key(ask_for_repetition);  // Ctrl+C answers as the exit character does
    // The cast keeps an exit character above 127 from turning negative where char is signed, which
    // would never match the key.
    return key != platform::interrupt_key && key != static_cast<unsigned char>(exit_char);
}

void run_program(const ProgramEntry& entry) {
    std::string title = entry.name;
    to_upper_text(title);
    {
        // The inner block ends the hiding before the program runs; without it the program's
        // results would be hidden in quiet mode too.
        const QuietHidden menu_title;  // with the description the menu offers
        print_colored(ColorRole::Credits, "%s", title.c_str());
        print_plain("\n");
        if (setting_on(BoolSetting::ShowProgramsDescriptions)) show_program_description(entry);
    }
    do {
        platform::discard_pending_input();
        run_timed(entry);
        // Done after every run and before the repetition question, so a repeated run also starts
        // from the reset lists.
        if (setting_on(BoolSetting::ResetConstsListAndFunctionsList) && hooks.reset_engine_lists)
            hooks.reset_engine_lists();
    } while (repetition_wanted(entry));
    platform::discard_pending_input();
}

}  // namespace

// Returns a reference, so that start-up code can assign the function pointers in place.
MenuHooks& menu_hooks() { return hooks; }

// Gives the bare name; callers that want the descriptions folder put it in front themselves.
std::string description_file_name(std::string_view text) { return key_name(text) + ".NFO"; }

void run_menu(const ProgramTable& table) {
    const int count = static_cast<int>(table.entries.size());
    for (;;) {
        print_menu(table);
        // The range covers the programs and the three built-in choices, so a choice below count is
        // an index into the entries.
        const int choice = choose_letter_or_interrupt(count + 3);
        if (choice < 0) continue;  // Ctrl+C: taken here, the menu is shown again
        platform::discard_pending_input();
        print_plain("\n\n");
        if (choice == count) {
            platform::clear_screen();
            print_colored(ColorRole::User, "\nSCREEN has been correctly cleaned.\n\n");
            print_plain("%s", SEPARATOR_LINE);
        } else if (choice == count + 1) {
            show_menu_information(table);
        } else if (choice == count + 2) {
            platform::discard_pending_input();
            print_plain("%s", SEPARATOR_LINE);
            return;
        } else {
            run_program(table.entries[choice]);
        }
    }
}

// False means that the file could not be opened, which callers turn into a missing description
// message. A listing stopped by the user still counts as shown.
bool show_text_file(const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "r");
    if (!file) return false;
    const QuietHidden page;  // a screen of the menus: quiet mode leaves it out
    print_plain("%s", SEPARATOR_LINE);
    print_stop_hint();
    print_plain("\n%s:\n", path.c_str());
    print_plain("%s", SEPARATOR_LINE);
    char buffer[4096];
    bool stopped = false;
    std::size_t n;
    platform::install_interrupt_handler();
    while (!stopped && (n = std::fread(buffer, 1, sizeof buffer, file)) > 0) {
        for (std::size_t i = 0; i < n; ++i) {
            // Writing one character at a time lets a stop request take effect inside a block
            // instead of after up to 4096 characters.
            write_plain(std::string_view(buffer + i, 1));
            if (is_interrupted() && check_stop_request()) {
                stopped = true;
                break;
            }
        }
    }
    // A stop leaves the loops through the flag rather than by returning, so the file is closed on
    // both paths.
    std::fclose(file);
    if (stopped) return true;
    print_plain("\n\n");
    print_plain("%s", SEPARATOR_LINE);
    return true;
}
