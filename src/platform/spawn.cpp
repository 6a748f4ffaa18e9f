// platform/spawn.cpp — posix_spawnp for the programs waited for; a double fork for the viewer,
// so that it belongs to init once it runs and no zombie is left behind.
#include "platform/spawn.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "platform/console.h"
#include "platform/interrupt.h"
#include "platform/terminal.h"
#include "platform/termination.h"

// Runs other programs on a file: an editor or pager that takes the terminal, lp for printing, and
// a viewer left running on its own. Command lines from the environment are split into words, the
// path is added as the last one, and run_and_wait or start_detached launches the result. The calls
// that open, show or print a file leave the reason for a failure in errno and in spawn_error,
// which the next such call overwrites.
extern char** environ;

namespace platform {
namespace {

// Kept apart from errno, which later library calls may change; 0 after a success.
int spawn_error = 0;

bool fail(int error) {
    spawn_error = error;
    errno = error;
    return false;
}

// The pointers borrow the strings of argv, which must stay alive and unchanged until the program
// is started. The null at the end is what exec needs to find the end of the list.
std::vector<char*> c_argv(const std::vector<std::string>& argv) {
    std::vector<char*> out;
    for (const std::string& word : argv) out.push_back(const_cast<char*>(word.c_str()));
    out.push_back(nullptr);
    return out;
}

// A path starting with '-' would be read as an option.
std::string as_operand(const std::string& path) {
    // For example "-x.txt" becomes "./-x.txt", which names the same file.
    return !path.empty() && path.front() == '-' ? "./" + path : path;
}

// Directories usually carry the execute bit too, so access alone would accept them; stat follows
// symbolic links, so a link to a program counts.
bool is_executable_file(const std::string& path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && access(path.c_str(), X_OK) == 0;
}

// SIGTERM or SIGHUP while a program we started runs: it gets the same signal and a tenth of a
// second to end, so that ours ends in time and leaves no editor holding the terminal. Gives
// -1 with EINTR.
int end_with_us(pid_t pid) {
    const int sig = termination_status() - 128;
    kill(pid, sig == SIGHUP ? SIGHUP : SIGTERM);
    const timespec tick{0, 2'000'000};
    for (int i = 0; i < 50; ++i) {
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) != 0) break;  // ended and reaped, or not ours
        nanosleep(&tick, nullptr);
    }
    errno = EINTR;
    return -1;
}

int wait_for(pid_t pid) {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) return -1;
        if (termination_status() != 0) return end_with_us(pid);
    }
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    return WIFSIGNALED(status) ? 128 + WTERMSIG(status) : -1;
}

bool both_terminals() { return input_is_terminal() && output_is_terminal(); }

// A program that ran counts as a success only with status 0.
bool finished(int status) {
    // Relies on errno still being the one run_and_wait left, so a caller must not disturb it in
    // between.
    if (status < 0) return fail(errno ? errno : EIO);
    if (status != 0) return fail(EIO);
    spawn_error = 0;
    return true;
}

}  // namespace

// Splits like a simple shell, with quotes and backslashes but no expansion of variables or
// patterns. Quoted and plain parts that touch form one word: a'b c'd gives "ab cd". An unclosed
// quote runs to the end of the text.
std::vector<std::string> split_command_words(std::string_view command) {
    std::vector<std::string> words;
    std::string word;
    bool in_word = false;
    for (std::size_t i = 0; i < command.size(); ++i) {
        const char c = command[i];
        if (c == ' ' || c == '\t' || c == '\n') {
            if (in_word) words.push_back(std::move(word));
            // A moved-from string has unspecified contents, so it is cleared before the next word.
            word.clear();
            in_word = false;
            continue;
        }
        // Set before the quotes are looked at, so that '' yields an empty word instead of nothing.
        in_word = true;
        if (c == '\'') {  // literal up to the closing quote
            for (++i; i < command.size() && command[i] != '\''; ++i) word += command[i];
        } else if (c == '"') {  // backslash escapes only " and backslash
            for (++i; i < command.size() && command[i] != '"'; ++i) {
                if (command[i] == '\\' && i + 1 < command.size() &&
                    (command[i + 1] == '"' || command[i + 1] == '\\'))
                    ++i;
                word += command[i];
            }
        } else if (c == '\\' && i + 1 < command.size()) {
            word += command[++i];
        } else {
            word += c;
        }
    }
    if (in_word) words.push_back(std::move(word));
    return words;
}

// Gives the path of the first match, or an empty string when there is none. A name containing a
// slash is checked as it stands, without a search.
std::string find_on_path(std::string_view program) {
    if (program.empty()) return {};
    if (program.find('/') != std::string_view::npos) {
        std::string path(program);
        return is_executable_file(path) ? path : std::string();
    }
    const char* variable = std::getenv("PATH");
    std::string_view dirs = variable ? variable : "/usr/local/bin:/usr/bin:/bin";
    for (;;) {
        const std::size_t cut = dirs.find(':');
        std::string dir(dirs.substr(0, cut));
        // An empty entry in PATH, as in "/usr/bin::/bin", means the current directory.
        if (dir.empty()) dir = ".";
        const std::string candidate = dir + "/" + std::string(program);
        if (is_executable_file(candidate)) return candidate;
        if (cut == std::string_view::npos) return {};
        dirs.remove_prefix(cut + 1);
    }
}

std::vector<std::string> editor_command() {
    for (const char* variable : {"VISUAL", "EDITOR"}) {
        const char* value = std::getenv(variable);
        if (!value) continue;
        std::vector<std::string> words = split_command_words(value);
        // A variable that is empty or holds only blanks yields no words and counts as unset.
        if (!words.empty()) return words;
    }
    for (const char* editor : {"sensible-editor", "nano", "vi"})
        if (!find_on_path(editor).empty()) return {editor};
    return {};
}

// Returns what wait_for gives, or -1 with errno set when the program could not be started. With
// null_input the program reads an immediate end of file instead of our standard input.
int run_and_wait(const std::vector<std::string>& argv, bool null_input) {
    if (argv.empty()) {
        errno = EINVAL;
        return -1;
    }
    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
    posix_spawn_file_actions_init(&actions);
    posix_spawnattr_init(&attributes);
    if (null_input) posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    sigset_t signals;
    sigemptyset(&signals);
    // The mask is copied while the set is still empty, so the program starts with no signal
    // blocked; only then is SIGPIPE added, for the list of signals reset to their default action.
    // An ignored signal would otherwise stay ignored across exec.
    posix_spawnattr_setsigmask(&attributes, &signals);
    sigaddset(&signals, SIGPIPE);
    posix_spawnattr_setsigdefault(&attributes, &signals);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

    flush_out();
    std::vector<char*> words = c_argv(argv);
    pid_t pid = 0;
    const int error = posix_spawnp(&pid, words[0], &actions, &attributes, words.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    if (error != 0) {
        // posix_spawnp returns its error instead of setting errno.
        errno = error;
        return -1;
    }
    return wait_for(pid);
}

// The first child exits as soon as it has forked, so the wait below is short. True means that the
// second fork worked; the result of execv does not come back here.
bool start_detached(const std::vector<std::string>& argv) {
    if (argv.empty()) return fail(EINVAL);
    // Searched for before the fork, since execv does not look at PATH and a missing program can
    // still be reported here.
    const std::string program = find_on_path(argv[0]);
    if (program.empty()) return fail(ENOENT);
    std::vector<char*> words = c_argv(argv);  // ready before the fork: the children allocate nothing
    flush_out();
    const pid_t child = fork();
    if (child < 0) return fail(errno);
    if (child == 0) {
        const pid_t grandchild = fork();
        if (grandchild == 0) {
            setsid();  // Ctrl+C in our terminal is not for it
            const int null = open("/dev/null", O_RDWR);
            if (null >= 0) {
                for (int fd = 0; fd <= 2; ++fd) dup2(null, fd);
                // If a standard descriptor was closed, open may have returned 0, 1 or 2, and
                // closing that would undo the redirection.
                if (null > 2) close(null);
            }
            sigset_t none;
            sigemptyset(&none);
            sigprocmask(SIG_SETMASK, &none, nullptr);
            signal(SIGPIPE, SIG_DFL);  // ignored here, but not for the programs we start
            execv(program.c_str(), words.data());
            // _exit skips the exit handlers and the stdio buffers copied from the parent, which
            // would otherwise run and be written twice.
            _exit(127);
        }
        // Status 1 tells the parent that the second fork failed, which it reports as EAGAIN.
        _exit(grandchild < 0 ? 1 : 0);
    }
    if (wait_for(child) != 0) return fail(EAGAIN);
    spawn_error = 0;
    return true;
}

namespace {

// Runs a program that takes the terminal (an editor, a pager) and waits for it.
bool run_in_terminal(std::vector<std::string> argv, const std::string& path) {
    argv.push_back(as_operand(path));
    // Ctrl+C while it runs is its business, not a request to stop ours.
    const bool interrupted_before = interrupt_pending();
    const int status = run_and_wait(argv, false);
    const int error = errno;
    if (!interrupted_before) clear_interrupt();
    terminal::restore_original_mode(true);  // in case it died in a mode of its own
    stop_if_terminating();
    errno = error;
    return finished(status);
}

// Shows a text file page by page, or all at once when no pager is found.
bool print_whole_file(const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "r");
    if (!file) return fail(errno);
    char buffer[4096];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0)
        write_out(std::string_view(buffer, n));
    std::fclose(file);
    write_out("\n");
    spawn_error = 0;
    return true;
}

}  // namespace

// Needs both terminals; otherwise it prints a notice with the path and fails with ENOTTY. On
// success it returns only after the editor has ended.
bool open_in_editor(const std::string& path) {
    if (!both_terminals()) {
        write_out("No editor started without a terminal: " + path + "\n");
        return fail(ENOTTY);
    }
    std::vector<std::string> argv = editor_command();
    if (argv.empty()) return fail(ENOENT);
    return run_in_terminal(std::move(argv), path);
}

std::vector<std::string> pager_command() {
    if (const char* value = std::getenv("PAGER")) {
        std::vector<std::string> words = split_command_words(value);
        if (!words.empty()) return words;
    }
    if (!find_on_path("less").empty()) return {"less"};
    return {};
}

bool show_in_pager(const std::string& path) {
    if (!both_terminals()) {  // the notice batch runs have always shown here
        write_out("No editor started without a terminal: " + path + "\n");
        return fail(ENOTTY);
    }
    std::vector<std::string> argv = pager_command();
    // An empty command means that PAGER gave no words and less was not found.
    if (argv.empty()) return print_whole_file(path);
    return run_in_terminal(std::move(argv), path);
}

bool open_with_viewer(const std::string& path) {
    // Only standard input has to be a terminal here, since the viewer does not use ours.
    if (!input_is_terminal()) return fail(ENOTTY);
    return start_detached({"xdg-open", as_operand(path)});
}

bool print_file_on_printer(const std::string& device, const std::string& path) {
    // Checked first so that a missing lp is reported as ENOENT.
    if (find_on_path("lp").empty()) return fail(ENOENT);
    // The "--" ends the options, so the path needs no "./" in front.
    return finished(run_and_wait({"lp", "-d", device, "--", path}, true));
}

int last_spawn_error() { return spawn_error; }

}  // namespace platform
