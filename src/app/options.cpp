// app/options.cpp — help, version, workspace creation and quiet mode: the words that may come
// before the startup, script or item file. Everything else on the command line is the
// program's usual arguments.
#include "app/options.h"

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <string_view>
#include <system_error>
#include <vector>

#include "app/completion.h"
#include "app/installed_files.h"
#include "app/program_tables.h"
#include "precise/digit_prover.h"

namespace fs = std::filesystem;

namespace {

// Reads the options that stand before the usual arguments and gathers them in a LeadingOptions.
// read_leading_options passes the words one by one to read_option, which either records a setting,
// answers at once or declines the word. done_status ties the steps together: once it is set, by an
// answer or an error, reading stops and its value is the status to finish with. Workspace creation
// also lives here, checking every target before it copies the first file.
constexpr const char* version_text = "Tarvex V5.00\n";

// This is the fixed part of the help; usage_text appends the commands that come from a table. The
// limit of 100 decimals is written out here as well as in max_decimals, so a change to one needs
// the other.
constexpr const char* help_text =
    "Usage: tarvex [-q] [FILE [COMMAND [ARGUMENT...]]]\n"
    "       tarvex [-q] COMMAND [ARGUMENT...]\n"
    "       tarvex [-p N | --digits N] -e EXPR [-e EXPR...]\n"
    "       tarvex --init [DIR]\n"
    "       tarvex --help | --version | --commands\n"
    "\n"
    "Tarvex is an interactive math suite: lettered menus of calculators, matrix programs,\n"
    "item managers and settings. It works in the current directory, its workspace.\n"
    "\n"
    "FILE, the first argument, is one of:\n"
    "  NAME.tvinf      the startup file to load instead of autorun.tvinf\n"
    "  NAME.tvsc       a script to run after autorun.tvinf (further words are ignored)\n"
    "  NAME.tvvl, NAME.tvmat, NAME.LOG, NAME.INI\n"
    "                  an item file to open after autorun.tvinf\n"
    "  NAME            without a dot: the startup file\n"
    "Further words run as one command once the startup file is loaded, for example\n"
    "  tarvex autorun.tvinf calc 2+2\n"
    "A first argument that names no file but a command runs that command after\n"
    "autorun.tvinf: tarvex calc 2+2.\n"
    "\n"
    "Options (before FILE):\n"
    "  -q, --quiet     run the command or the script and end without a menu, printing every\n"
    "                  line it prints but the start-up and shutdown screens, menus, listings,\n"
    "                  timings, separator and empty lines; error messages (those with an error\n"
    "                  number, engine Parse/Eval/Expr Creation Error lines, usage lines) go\n"
    "                  whole to standard error, the rest to standard output; no result line\n"
    "                  after an evaluation error; status 1 after an error message\n"
    "  -e EXPR         evaluate EXPR and print its value alone on a line, in the shortest\n"
    "                  text that reads back to the same double; the expressions of one call\n"
    "                  share their variables; -e - reads one expression a line from standard\n"
    "                  input; an error goes to standard error, status 1; the layout and the\n"
    "                  varlist of ./autorun.tvinf apply when it exists; no file is written\n"
    "  -p N            with -e: print each value with N decimals (0 to 100)\n"
    "  --digits N      with -e: print N significant digits of each value, every one proven\n"
    "                  (1 to 100000), as the command precise does\n"
    "  --init [DIR]    create a workspace in DIR (default: the current directory) from the\n"
    "                  installed default one; existing files are never overwritten\n"
    "  --commands      list every command name, one a line\n"
    "  -h, --help      show this text\n"
    "  -V, --version   show the version\n"
    "\n"
    "Environment:\n"
    "  NO_COLOR        set: no colours\n"
    "  TERM            dumb or unset: no escape sequences at all\n"
    "  PAGER           the pager for descriptions (else less, else printed)\n"
    "  VISUAL, EDITOR  the editor for logs\n"
    "  HOME            what ~ stands for in file dialog paths\n"
    "  INPUTRC         the line editor's settings\n"
    "\n"
    "Workspace files (in the current directory):\n"
    "  autorun.tvinf   the startup file: the items to open, one path a line (required)\n"
    "  *.INI *.tvvl *.tvmat *.LOG *.tvsc\n"
    "                  layouts, variable lists, matrices, logs, scripts\n"
    "  colors.INI      the colours, written at every exit\n"
    "  descriptions/   the description of every menu and program\n"
    "  exprhelp/expressions.html   the expression language's help page\n"
    "  .tarvex_history the lines typed at expression and command prompts\n";

// Every file of the default workspace, relative to it.
std::vector<fs::path> workspace_files(const fs::path& source) {
    // Directories are not listed themselves, so an empty one is not recreated in the new
    // workspace.
    std::vector<fs::path> files;
    std::error_code error;
    // Construction and increment both report through the error code instead of throwing, and an
    // error ends the walk.
    for (fs::recursive_directory_iterator it(source, error), end; !error && it != end;
         it.increment(error)) {
        // A separate code keeps a failed look at one entry from ending the walk, whose condition
        // tests the other one.
        std::error_code kind_error;
        if (it->is_regular_file(kind_error)) files.push_back(fs::relative(it->path(), source));
    }
    return files;
}

}  // namespace

std::string usage_text() {
    std::string text = help_text;
    text += "\nCommands beyond the menus (after FILE, in scripts, at the command prompt):\n";
    // Taken from the table at run time, so a command added there appears in the help without a
    // change here.
    for (const ProgramEntry& entry : additional_programs())
        text += std::string("  ") + entry.cmdname + " " + entry.usage + "\n";
    return text;
}

// Returns 0 when all files are copied and 1 on failure. An empty directory name means the current
// directory.
int init_workspace(const std::string& directory) {
    const std::string source = default_workspace_directory();
    if (source.empty()) {
        std::fputs("tarvex: the default workspace is not installed beside the program\n", stderr);
        return 1;
    }
    const fs::path target = directory.empty() ? fs::path(".") : fs::path(directory);
    const std::vector<fs::path> files = workspace_files(source);
    std::error_code error;
    // All targets are checked before anything is written, so one existing file refuses the whole
    // workspace and leaves the directory as it was.
    for (const fs::path& file : files) {
        // exists() follows links and says no for a link whose target is gone; is_symlink() catches
        // that one, so such a link also counts as a file in the way.
        if (fs::exists(target / file, error) || fs::is_symlink(target / file, error)) {
            std::fprintf(stderr, "tarvex: %s exists already; nothing was written\n",
                         (target / file).string().c_str());
            return 1;
        }
    }
    for (const fs::path& file : files) {
        // Creates the missing parent folders; folders that exist already are no error, so files
        // may share one.
        fs::create_directories((target / file).parent_path(), error);
        // Skipped when the folder could not be made, so the error reported below is the first
        // cause. copy_file without options also refuses a target that has appeared since the
        // check.
        if (!error) fs::copy_file(fs::path(source) / file, target / file, error);
        if (error) {
            std::fprintf(stderr, "tarvex: cannot write %s: %s\n", (target / file).string().c_str(),
                         error.message().c_str());
            return 1;
        }
    }
    std::printf("Workspace created in %s: start Tarvex there.\n", target.string().c_str());
    return 0;
}

namespace {

// Marks a wrong command line, as distinct from the 1 that init_workspace returns on failure.
constexpr int usage_error_status = 2;
constexpr int max_decimals = 100;

// A wrong option: its message on standard error, and the status that ends the run.
void report_option_error(LeadingOptions& options, const std::string& message) {
    std::fprintf(stderr, "tarvex: %s (tarvex --help lists the options)\n", message.c_str());
    // Setting the status is what stops the loop in read_leading_options; without it the reading
    // would go on after the message.
    options.done_status = usage_error_status;
}

// The whole word as a decimal number from `low` to `high`; nothing otherwise.
template <typename Number>
std::optional<Number> whole_number_from(std::string_view word, Number low, Number high) {
    Number value = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    // The end pointer must reach the end of the word, so "12x" is refused although 12 was read. An
    // empty word or a number too large for the type comes back as an error.
    if (error != std::errc() || end != word.data() + word.size()) return std::nullopt;
    // A negative number parses correctly and is turned away here: -5 is below the low limit of 0
    // for decimals.
    if (value < low || value > high) return std::nullopt;
    return value;
}

std::optional<int> decimals_from(std::string_view word) {
    return whole_number_from(word, 0, max_decimals);
}

std::optional<long> digits_from(std::string_view word) {
    // The low limit is written 1L because both limits must have the same type for Number to be
    // deduced.
    return whole_number_from(word, 1L, max_precise_digits);
}

// -h, -V, --commands and --init answer at once; -q, -e and -p gather. False: the word is no option but
// the first of the usual arguments (an unknown "-x" too, which names a startup file).
bool read_option(LeadingOptions& options, int argc, char** argv, int& i) {
    // On return i stands on the last word used, and the caller's own step moves past it. Options
    // with a value therefore advance i once more themselves.
    const std::string_view word = argv[i];
    const bool has_value = i + 1 < argc;
    if (word == "-h" || word == "--help") {
        std::fputs(usage_text().c_str(), stdout);
        options.done_status = 0;
    } else if (word == "-V" || word == "--version") {
        std::fputs(version_text, stdout);
        options.done_status = 0;
    } else if (word == "--commands") {
        for (const std::string& name : completion_names(platform::LineKind::Command))
            std::printf("%s\n", name.c_str());
        options.done_status = 0;
    } else if (word == "--init") {
        // i is not moved past the directory; the status is set in either case, so no further word
        // is read.
        options.done_status = init_workspace(has_value ? argv[i + 1] : "");
    } else if (word == "-q" || word == "--quiet") {
        options.quiet = true;
    } else if (word == "-e") {
        if (!has_value) report_option_error(options, "-e needs an expression");
        else options.expressions.emplace_back(argv[++i]);
    } else if (word == "--digits") {
        // The word count is tested first, so argv is not read past its last word.
        const std::optional<long> digits = has_value ? digits_from(argv[i + 1]) : std::nullopt;
        if (!digits)
            report_option_error(options, "--digits needs a number of digits from 1 to " +
                                             std::to_string(max_precise_digits));
        options.digits = digits;
        // With the value missing this moves i beyond argc, but the error has set done_status and
        // the loop ends before argv is read again.
        ++i;
    } else if (word == "-p") {
        const std::optional<int> decimals = has_value ? decimals_from(argv[i + 1]) : std::nullopt;
        if (!decimals)
            report_option_error(options, "-p needs a number of decimals from 0 to " +
                                             std::to_string(max_decimals));
        // A repeated -p replaces the earlier value, and a wrong one leaves it empty with the error
        // already reported.
        options.decimals = decimals;
        ++i;
    } else {
        // Leaves i on this word, so it becomes the first of the usual arguments and no option
        // after it is read.
        return false;
    }
    return true;
}

}  // namespace

LeadingOptions read_leading_options(int argc, char** argv) {
    LeadingOptions options;
    int i = 1;
    while (i < argc && !options.done_status && read_option(options, argc, argv, i)) ++i;
    // Leaves out the program name. For tarvex -q -p 2 -e 1+1 the loop ends with i at 6, so 5 words
    // were consumed.
    options.consumed = i - 1;
    // An answer or error from the loop stands as it is, so the checks below cannot add a second
    // message or replace the status.
    if (options.done_status) return options;
    // Combinations are checked after all options are read, so their order does not matter: -p may
    // come before or after -e. The first rule broken is the one reported.
    if (!options.expressions.empty() && i < argc)
        report_option_error(options, "-e takes no file or command after it");
    else if (options.decimals && options.expressions.empty())
        report_option_error(options, "-p applies to the values of -e");
    else if (options.digits && options.expressions.empty())
        report_option_error(options, "--digits applies to the values of -e");
    else if (options.digits && options.decimals)
        report_option_error(options, "-p and --digits exclude each other");
    return options;
}
