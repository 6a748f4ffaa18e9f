// app/startup.cpp — start-up sequence, defaults, title and the orderly end.
#include "app/startup.h"

#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "calc/base_calculator.h"
#include "numlib/memoizer.h"
#include "calc/operation_list.h"
#include "calc/operation_table.h"
#include "cmdline/commands.h"
#include "cmdline/script_file.h"
#include "cmdline/startup_file.h"
#include "expr/engine_lists.h"
#include "input/expression_prompt.h"
#include "input/line_read.h"
#include "expr/number_read.h"
#include "items/system_log.h"
#include "items/title.h"
#include "items/item_lists.h"
#include "items/log_payload.h"
#include "items/matrix_payload.h"
#include "items/varlist_payload.h"
#include "matrix/matrix_text.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/platform_hooks.h"
#include "platform/interrupt.h"
#include "platform/line_reader.h"
#include "platform/termination.h"
#include "settings/colors.h"
#include "settings/layout.h"
#include "app/completion.h"
#include "app/credits.h"
#include "app/options.h"
#include "app/terse_evaluation.h"
#include "app/menu.h"
#include "shell/messages.h"
#include "shell/output.h"
#include "shell/shell_hooks.h"
#include "shell/file_helpers.h"
#include "app/command_lookup.h"
#include "app/program_tables.h"
#include "precise/precise_program.h"
#include "setprog/settings_programs.h"
#include "shell/shell_state.h"

namespace {

constexpr int fatal_status = 254;  // the start-up failed, or memory ran out outside a program

bool defaults_applied = false;
bool shutdown_done = false;
constexpr const char* default_startup_file = "autorun.tvinf";

std::string extension_of(const std::string& path) {
    const std::size_t dot = path.rfind('.');
    return dot == std::string::npos ? std::string() : path.substr(dot + 1);
}

// A first argument that names no existing file but a command: that command runs after the
// default startup file.
bool command_comes_first(int argc, char** argv) {
    return argc >= 2 && !file_exists(argv[1]) && is_command_name(argv[1]);
}

// A script: NAME.tvsc, or a pipe or FIFO that names no startup or item file (`tarvex <(...)`,
// /dev/stdin); startup and item files are regular files, so a pipe can only be a script.
bool script_comes_first(int argc, char** argv) {
    if (argc < 2) return false;
    const std::string extension = extension_of(argv[1]);
    if (extension == "tvsc") return true;
    return extension != "tvinf" && !type_from_extension(argv[1]) && platform::names_a_pipe(argv[1]);
}

std::string choose_startup_file(int argc, char** argv) {
    if (argc < 2 || command_comes_first(argc, argv) || script_comes_first(argc, argv))
        return default_startup_file;
    const std::string first = argv[1];
    if (first.find('.') == std::string::npos || extension_of(first) == "tvinf") return first;
    return default_startup_file;
}

}  // namespace

// The seams that the lower folders offer, filled with this program's own parts. Every hook
// is registered here, once; the items behind them may come and go.
void install_hooks() {
    ShellHooks& hooks = shell_hooks();
    hooks.timestamps_setting = [] { return setting_on(BoolSetting::ShowDateAndTimeInTextline); };
    hooks.log_loaded = log_loaded;
    hooks.log_append = echo_into_current_log;
    hooks.system_log_active = system_log_active;
    hooks.system_log_append = system_log_echo;
    layout_hooks().layout_changed = mark_current_layout_changed;
    varlist_hooks() = varlist_item_hooks();
    hooks.prompt_interrupted = copy_last_printed_into_current;
    menu_hooks().reset_engine_lists = init_engine_lists;
    menu_hooks().show_operations_list = list_operations;
    command_hooks().program_lookup = find_program;
    platform::platform_hooks().completion_names = completion_names;
    platform::platform_hooks().input_wait = flush_autosaves;
    settings_program_hooks().restore_defaults = restore_defaults;
}

namespace {

// In quiet mode the start-up work shows nothing but its errors.
bool load_quietly(const std::string& startup, bool quiet) {
    if (!quiet) return load_startup_file(startup);
    const QuietHidden hidden;
    return load_startup_file(startup);
}

void open_first_argument(const std::string& first, bool quiet) {
    if (first.find('.') == std::string::npos) return;
    const auto type = type_from_extension(first);
    if (!type) return;
    if (!quiet) {
        item_open_path(*type, first);
        return;
    }
    const QuietHidden hidden;
    item_open_path(*type, first);
}

// Opens the file again, without waiting, only to tell why it was not read.
bool refused_for_its_kind(const std::string& path) {
    const platform::ReadableFile file(path, platform::Readable::RegularOnly);
    return !file.opened() && file.open_error() == 0;
}

int start(int argc, char** argv, bool quiet) {
    load_colors(colors_file_path);
    set_text_color(color_of(ColorRole::Default));
    restore_defaults();
    const std::string startup = choose_startup_file(argc, argv);
    if (!load_quietly(startup, quiet)) {
        print_error(ENOENT, "FATAL ERROR: Unable to force tvinf File opening: %s", startup.c_str());
        print_plain("Run tarvex --init to create a workspace here, or start Tarvex in a workspace.\n");
        if (!quiet) press_any_key();
        // With -q a startup file refused for its kind (a FIFO, a device) is one error like
        // any refused file; a missing one stays the fatal start-up failure.
        return quiet && refused_for_its_kind(startup) ? 1 : fatal_status;
    }
    const bool script = script_comes_first(argc, argv);
    if (command_comes_first(argc, argv)) {
        execute_command(std::vector<std::string>(argv + 1, argv + argc));
    } else if (script) {
        run_script_file(argv[1]);
    } else {
        if (argc >= 2) open_first_argument(argv[1], quiet);
        if (argc >= 3) execute_command(std::vector<std::string>(argv + 2, argv + argc));
    }
    if (quiet) {  // the work of the arguments is all there is: no menu
        shutdown_cleanup();
        return error_messages_printed() > 0 ? 1 : 0;
    }
    show_credits(false);
    update_title();
    run_menu(program_table(TableId::Main));
    shutdown_cleanup();
    press_any_key();
    return 0;
}

}  // namespace

namespace {

// The shutdown after an end that unwound the program; memory running out even here is
// reported rather than aborting the process.
void shutdown_in_order() {
    try {
        shutdown_cleanup();
    } catch (const std::bad_alloc&) {
        print_message<messages::out_of_memory>();
    }
}

// The evaluator the options ask for.
TerseEvaluator terse_evaluator(const LeadingOptions& options) {
    if (const std::optional<long> digits = options.digits)
        return [session = std::make_shared<PreciseSession>(*digits)](const std::string& expression) {
            const PreciseAnswer answer = session->answer(expression);
            return TerseAnswer{answer.ok, answer.text};
        };
    return double_evaluator(options.decimals);
}

// tarvex -e: the working directory's startup file when there is one (the built-in defaults
// otherwise), then the expressions. Nothing is written: no log echo, no autosave, no
// shutdown work, and the console is left as it is (no colours, no line editor, no history).
int run_terse_mode(const LeadingOptions& options) {
    install_hooks();
    shell_hooks().log_append = nullptr;
    shell_hooks().system_log_append = nullptr;
    platform::platform_hooks().input_wait = nullptr;
    shutdown_done = true;
    set_quiet_output(true);
    int status = 0;
    try {
        restore_defaults();
        if (file_exists(default_startup_file)) load_quietly(default_startup_file, true);
        status = run_terse(options.expressions, terse_evaluator(options));
    } catch (const platform::ProgramExit& end) {
        status = end.status;  // the expression function exit(N)
    } catch (const std::bad_alloc&) {
        print_message<messages::out_of_memory>();
        status = fatal_status;
    }
    platform::flush_out();
    return status == 0 && error_messages_printed() > 0 ? 1 : status;
}

}  // namespace

int run_tarvex(int argc, char** argv) {
    const LeadingOptions options = read_leading_options(argc, argv);
    if (options.done_status) return *options.done_status;
    if (!options.expressions.empty()) return run_terse_mode(options);
    argc -= options.consumed;
    argv += options.consumed;
    platform::init_console();
    platform::install_interrupt_handler();
    platform::install_termination_handlers();
    install_hooks();
    set_quiet_output(options.quiet);
    int status = 0;
    try {
        status = start(argc, argv, options.quiet);
    } catch (const platform::ProgramExit& end) {
        shutdown_in_order();
        status = end.status;
        // Quiet runs report errors in their status, unless "exit N" chose one.
        if (options.quiet && platform::input_ended() && error_messages_printed() > 0) status = 1;
    } catch (const std::bad_alloc&) {
        // Memory ran out outside any program: reported, the shutdown keeps what it can.
        print_message<messages::out_of_memory>();
        shutdown_in_order();
        status = fatal_status;
    }
    // A closed output found by the last writes, or a signal during the shutdown, still tells.
    platform::flush_out();
    const int ended_by = platform::termination_status();
    return status == 0 && ended_by != 0 ? ended_by : status;
}

void restore_defaults() {
    if (defaults_applied) reload_current_layout();
    defaults_applied = true;
    exit_char = 'C';
    random_seed = static_cast<unsigned>(platform::now());
    std::srand(random_seed);
    random_seed_word = static_cast<std::uint16_t>(random_seed & 0xFFFF);
    restore_operation_table();
    init_engine_lists();
    reset_last_printed_matrix();
}

void shutdown_cleanup() {
    if (shutdown_done) return;
    shutdown_done = true;
    const QuietHidden hidden;
    platform::set_quiet_end_of_input(true);
    flush_autosaves();
    flush_memoizer(FIBONACCI_MEMOIZER);
    flush_memoizer(FACTORIAL_MEMOIZER);
    save_colors();
    if (setting_on(BoolSetting::ListsItemsAutosaving)) {
        for (ItemType type : {ItemType::Varlist, ItemType::Matrix, ItemType::Log, ItemType::Layout})
            item_save_all(type, SaveKind::Automatic);
    }
    print_colored(ColorRole::Credits, "\n\n\nGrazie per aver utilizzato questo programma.\n");
    print_plain("%s", SEPARATOR_LINE);
}

void exit_program(int code) {
    shutdown_cleanup();
    throw platform::ProgramExit{code};
}
