// platform/terminal.cpp — raw keys, the terminal's mode and the sequences sent to it.
// Sequences sent (only when standard output is a terminal):
//   ESC [ 30..37 m, ESC [ 90..97 m   foreground colour (normal, intense)
//   ESC [ 39 m                       the terminal's default foreground
//   ESC ] 0 ; <title> BEL            window title (xterm)
//   ESC [ 22 ; 0 t, ESC [ 23 ; 0 t   save the window title at start, put it back at exit
//   ESC [ H ESC [ 2 J                cursor home, clear the screen
// TERM unset or "dumb": none of them.
// No background, cursor or mouse sequences are ever sent.
#include "platform/terminal.h"

#include <poll.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <string>

#include "platform/interrupt.h"
#include "platform/termination.h"

namespace platform::terminal {
namespace {

constexpr int escape_timeout_ms = 100;  // the rest of a sequence arrives within this time
constexpr int longest_sequence = 32;    // a runaway "sequence" is cut here

struct termios original_mode;
bool original_saved = false;
volatile std::sig_atomic_t mode_changed = 0;

// SIGTERM and SIGHUP are not among them: they end the program in order (termination.h).
constexpr int fatal_signals[] = {SIGQUIT, SIGABRT, SIGSEGV, SIGBUS, SIGFPE, SIGILL};
struct sigaction previous_actions[std::size(fatal_signals)];

bool is_fault(int sig) { return sig == SIGSEGV || sig == SIGBUS || sig == SIGFPE || sig == SIGILL; }

// Puts the terminal back, then lets the signal do what it did before: a fault repeats when the
// handler returns, any other signal is raised again.
extern "C" void on_fatal_signal(int sig) {
    const int saved_errno = errno;
    if (mode_changed) tcsetattr(STDIN_FILENO, TCSANOW, &original_mode);
    for (std::size_t i = 0; i < std::size(fatal_signals); ++i)
        if (fatal_signals[i] == sig) sigaction(sig, &previous_actions[i], nullptr);
    if (!is_fault(sig)) raise(sig);
    errno = saved_errno;
}

extern "C" void restore_at_exit() { restore_original_mode(); }

volatile std::sig_atomic_t continued_after_stop = 0;

// Ctrl+Z: while the program is stopped the terminal is in the mode it was found in; once the
// job is continued, the mode the program was using (raw keys, the line editor's) comes back.
extern "C" void on_stop_signal(int sig) {
    const int saved_errno = errno;
    struct termios in_use;
    const bool changed = mode_changed && tcgetattr(STDIN_FILENO, &in_use) == 0;
    if (changed) tcsetattr(STDIN_FILENO, TCSANOW, &original_mode);
    struct sigaction stop {}, ours {};
    stop.sa_handler = SIG_DFL;
    sigemptyset(&stop.sa_mask);
    sigaction(sig, &stop, &ours);
    sigset_t just_this;
    sigemptyset(&just_this);
    sigaddset(&just_this, sig);
    raise(sig);
    sigprocmask(SIG_UNBLOCK, &just_this, nullptr);  // the stop happens here, until continued
    sigprocmask(SIG_BLOCK, &just_this, nullptr);
    sigaction(sig, &ours, nullptr);
    if (changed) tcsetattr(STDIN_FILENO, TCSANOW, &in_use);
    continued_after_stop = 1;
    errno = saved_errno;
}

void install_stop_handler() {
    struct sigaction action {};
    action.sa_handler = on_stop_signal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTSTP, &action, nullptr);
}

// The first byte of a UTF-8 character tells how many continuation bytes follow.
int continuation_count(int byte) {
    if (byte >= 0xF0 && byte <= 0xF7) return 3;
    if (byte >= 0xE0) return byte <= 0xEF ? 2 : 0;
    if (byte >= 0xC0) return 1;
    return 0;
}

int read_stdin_byte(int timeout_ms) {
    if (timeout_ms >= 0) {
        pollfd ready{STDIN_FILENO, POLLIN, 0};
        int r;
        do r = poll(&ready, 1, timeout_ms);
        while (r < 0 && errno == EINTR && termination_status() == 0);
        if (r == 0) return timed_out;
        if (r < 0) return end_of_bytes;
    }
    for (;;) {
        unsigned char c;
        ssize_t n = ::read(STDIN_FILENO, &c, 1);
        if (n == 1) return c;
        // Ctrl+C: the flag is set, the read goes on; SIGTERM or SIGHUP: the read ends.
        if (n < 0 && errno == EINTR && termination_status() == 0) continue;
        return end_of_bytes;
    }
}

KeyDecoder& stdin_keys() {
    static KeyDecoder decoder(read_stdin_byte);
    return decoder;
}

enum class Wait { Ready, Interrupted, Resumed };

// Waits until a byte can be read, Ctrl+C arrives, SIGTERM or SIGHUP ends the wait, or (when
// `report_resume`) the program is continued after a stop. The signals stay blocked between the
// look at their flags and the wait, and ppoll unblocks them atomically, so none is missed.
Wait wait_for_input(bool report_resume) {
    sigset_t block, previous;
    sigemptyset(&block);
    for (const int sig : {SIGINT, SIGTERM, SIGHUP, SIGTSTP}) sigaddset(&block, sig);
    sigprocmask(SIG_BLOCK, &block, &previous);
    Wait wait = Wait::Ready;
    if (report_resume) continued_after_stop = 0;  // a stop from before this read is not news
    for (;;) {
        if (interrupt_pending())
            wait = Wait::Interrupted;
        else if (report_resume && continued_after_stop)
            wait = Wait::Resumed;
        if (wait != Wait::Ready || termination_status() != 0) break;
        pollfd ready{STDIN_FILENO, POLLIN, 0};
        const int r = ppoll(&ready, 1, nullptr, &previous);
        if (r > 0 || (r < 0 && errno != EINTR)) break;
    }
    sigprocmask(SIG_SETMASK, &previous, nullptr);
    if (wait == Wait::Resumed) continued_after_stop = 0;
    return wait;
}

// While a plain line read waits: Ctrl+C leaves the unfinished line in the terminal (NOFLSH)
// instead of discarding it, so that take_unfinished_line can tell what was typed.
class KeepLineAtInterrupt {
public:
    KeepLineAtInterrupt() {
        struct termios mode;
        if (tcgetattr(STDIN_FILENO, &mode) != 0 || (mode.c_lflag & NOFLSH)) return;
        mode.c_lflag |= NOFLSH;
        mode_changed = 1;
        active_ = tcsetattr(STDIN_FILENO, TCSANOW, &mode) == 0;
        if (!active_) mode_changed = 0;
    }
    ~KeepLineAtInterrupt() {
        if (active_) restore_original_mode();
    }
    KeepLineAtInterrupt(const KeepLineAtInterrupt&) = delete;
    KeepLineAtInterrupt& operator=(const KeepLineAtInterrupt&) = delete;

private:
    bool active_ = false;
};

// The text of the unfinished line, read at once with line buffering off for a moment (keys
// typed after Ctrl+C may come with it: they go too, up to a line break).
std::string take_unfinished_line() {
    std::string text;
    struct termios mode;
    if (tcgetattr(STDIN_FILENO, &mode) != 0) return text;
    struct termios at_once = mode;
    at_once.c_lflag &= ~ICANON;
    at_once.c_cc[VMIN] = 0;
    at_once.c_cc[VTIME] = 0;
    if (tcsetattr(STDIN_FILENO, TCSANOW, &at_once) != 0) return text;
    char buffer[256];
    ssize_t n;
    while ((n = ::read(STDIN_FILENO, buffer, sizeof buffer)) > 0) text.append(buffer, static_cast<std::size_t>(n));
    tcsetattr(STDIN_FILENO, TCSANOW, &mode);
    return text.substr(0, text.find('\n'));
}

}  // namespace

std::string foreground_sequence(int attribute) {
    if (attribute < 0 || (attribute & 0x0F) == 7) return "\x1b[39m";
    const int f = attribute & 0x0F;
    // Console attribute bits are blue, green, red, intensity; ANSI wants red, green, blue.
    const int rgb = ((f & 1) << 2) | (f & 2) | ((f & 4) >> 2);
    return "\x1b[" + std::to_string(((f & 8) ? 90 : 30) + rgb) + "m";
}

std::string title_sequence(std::string_view title) {
    std::string seq = "\x1b]0;";
    for (char c : title) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte != 0x7F) seq += c;  // a control byte would end the sequence
    }
    seq += '\a';
    return seq;
}

std::string_view clear_screen_sequence() { return "\x1b[H\x1b[2J"; }
std::string_view push_title_sequence() { return "\x1b[22;0t"; }
std::string_view pop_title_sequence() { return "\x1b[23;0t"; }

void save_original_mode() {
    if (original_saved || tcgetattr(STDIN_FILENO, &original_mode) != 0) return;
    original_saved = true;
    std::atexit(restore_at_exit);
    install_stop_handler();
    for (std::size_t i = 0; i < std::size(fatal_signals); ++i) {
        struct sigaction action {};
        action.sa_handler = on_fatal_signal;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        sigaction(fatal_signals[i], &action, &previous_actions[i]);
    }
}

void restore_original_mode(bool even_if_unchanged) {
    if (original_saved && (mode_changed || even_if_unchanged))
        tcsetattr(STDIN_FILENO, TCSANOW, &original_mode);
    mode_changed = 0;
}

void set_mode_changed(bool changed) { mode_changed = changed ? 1 : 0; }

bool take_continued() {
    const bool continued = continued_after_stop != 0;
    continued_after_stop = 0;
    return continued;
}

RawMode::RawMode() {
    struct termios raw;
    if (tcgetattr(STDIN_FILENO, &raw) != 0) return;
    raw.c_lflag &= ~(ICANON | ECHO | IEXTEN);  // ISIG stays: Ctrl+C still raises SIGINT
    raw.c_iflag &= ~(IXON);                    // Ctrl+S and Ctrl+Q are keys, not flow control
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    mode_changed = 1;
    // TCSANOW keeps the keys typed ahead; TCSAFLUSH would drop them.
    if (tcsetattr(STDIN_FILENO, TCSANOW, &raw) != 0) {
        mode_changed = 0;
        return;
    }
    active_ = true;
}

RawMode::~RawMode() {
    if (active_) restore_original_mode();
}

int KeyDecoder::next_byte(int timeout_ms) {
    if (pending_ != timed_out) {
        const int byte = pending_;
        pending_ = timed_out;
        return byte;
    }
    return source_(timeout_ms);
}

// CSI: parameter bytes 0x30-0x3F, intermediate bytes 0x20-0x2F, one final byte 0x40-0x7E.
// The Linux console's F1-F5 are ESC [ [ A..E: one more byte after a second '['.
void KeyDecoder::skip_csi() {
    int byte = next_byte(escape_timeout_ms);
    if (byte == '[') {
        next_byte(escape_timeout_ms);
        return;
    }
    for (int n = 0; n < longest_sequence && byte >= 0; ++n) {
        if (byte >= 0x40 && byte <= 0x7E) return;
        if (byte < 0x20 || byte > 0x3F) {  // not part of a sequence: it is the next key
            push_back(byte);
            return;
        }
        byte = next_byte(escape_timeout_ms);
    }
}

// Called after ESC when another byte followed it in time.
void KeyDecoder::skip_escape_sequence() {
    const int byte = next_byte(escape_timeout_ms);
    if (byte == 0x1B) {  // ESC ESC: the first one stands alone, the second starts afresh
        push_back(byte);
    } else if (byte == '[') {
        skip_csi();
    } else if (byte == 'O') {  // SS3: ESC O, optional modifier digits, one final byte
        int next = next_byte(escape_timeout_ms);
        for (int n = 0; n < longest_sequence && next >= '0' && next <= '9'; ++n)
            next = next_byte(escape_timeout_ms);
    } else if (byte >= 0) {  // Alt+key: the key goes with its escape
        for (int n = continuation_count(byte); n > 0; --n) next_byte(escape_timeout_ms);
    }
}

int KeyDecoder::next_key() {
    for (;;) {
        const int byte = next_byte(-1);
        if (byte < 0 || byte == 0x04) return -1;
        if (byte == 0x1B) {
            const int next = next_byte(escape_timeout_ms);
            if (next < 0) return 0x1B;  // the Esc key by itself
            push_back(next);
            skip_escape_sequence();
            continue;
        }
        for (int n = continuation_count(byte); n > 0; --n) {
            const int more = next_byte(escape_timeout_ms);
            if (more < 0x80 || more > 0xBF) {
                if (more >= 0) push_back(more);
                break;
            }
        }
        return byte;
    }
}

int read_key(bool report_resume) {
    RawMode raw;
    if (!stdin_keys().has_pending()) {
        const Wait wait = wait_for_input(report_resume);
        if (wait == Wait::Interrupted) return interrupted_key;
        if (wait == Wait::Resumed) return resumed_key;
    }
    if (termination_status() != 0) return end_of_bytes;  // SIGTERM or SIGHUP while waiting
    return stdin_keys().next_key();
}

bool read_plain_line(std::string& line, bool end_at_interrupt) {
    // Ctrl+D after some text hands that text over; it still ends the input, as in a pipe.
    static bool ended = false;
    line.clear();
    if (ended) return false;
    // At Ctrl+C the terminal echoes "^C" and keeps the unfinished line, which is taken and
    // handed over (the caller drops it; an empty one reads differently); the line ends there.
    if (end_at_interrupt) {
        const KeepLineAtInterrupt keep;
        if (wait_for_input(false) == Wait::Interrupted) {
            line = take_unfinished_line();
            std::fputs("\n", stdout);
            std::fflush(stdout);
            return true;
        }
        if (termination_status() != 0) return false;  // SIGTERM or SIGHUP while waiting
    }
    bool any = false;
    for (;;) {
        const int byte = read_stdin_byte(-1);
        if (byte < 0) {
            ended = true;
            break;
        }
        any = true;
        if (byte == '\n') break;
        line.push_back(static_cast<char>(byte));
    }
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return any;
}

void discard_typed_ahead() {
    tcflush(STDIN_FILENO, TCIFLUSH);
    stdin_keys() = KeyDecoder(read_stdin_byte);
}

}  // namespace platform::terminal
