// What the terminal is sent, how key presses are decoded, and readline's view of a prompt.
#include <gtest/gtest.h>

#include <deque>

#include "platform/line_editor.h"
#include "platform/terminal.h"

using namespace platform;

TEST(Terminal, ForegroundSwapsBlueAndRedAndKeepsDefault) {
    struct Case {
        int attribute;
        const char* sequence;
    };
    const Case cases[] = {
        {0x00, "\x1b[30m"}, {0x01, "\x1b[34m"}, {0x02, "\x1b[32m"}, {0x04, "\x1b[31m"},
        {0x06, "\x1b[33m"}, {0x07, "\x1b[39m"}, {0x09, "\x1b[94m"}, {0x0C, "\x1b[91m"},
        {0x0F, "\x1b[97m"}, {0x1C, "\x1b[91m"},  // background bits ignored
        {0xF7, "\x1b[39m"}, {-1, "\x1b[39m"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.attribute);
        EXPECT_EQ(terminal::foreground_sequence(c.attribute), c.sequence);
    }
}

TEST(Terminal, TitleDropsControlBytes) {
    EXPECT_EQ(terminal::title_sequence("a\x07\x1b]b\nc"), "\x1b]0;a]bc\a");
}

namespace {
// Bytes as a terminal would deliver them; `pause_` stands for a gap longer than an escape
// sequence takes, then the source runs dry.
std::vector<int> decode_all(std::vector<int> bytes) {
    std::deque<int> queue(bytes.begin(), bytes.end());
    terminal::KeyDecoder decoder([&queue](int) {
        if (queue.empty()) return terminal::end_of_bytes;
        const int b = queue.front();
        queue.pop_front();
        return b;
    });
    std::vector<int> keys;
    for (int key; (key = decoder.next_key()) >= 0;) keys.push_back(key);
    return keys;
}
constexpr int pause_ = terminal::timed_out;
}  // namespace

TEST(Terminal, EscapeSequencesAreSkippedWhole) {
    struct Case {
        const char* name;
        std::vector<int> bytes;
        std::vector<int> keys;
    };
    const Case cases[] = {
        {"up arrow", {0x1b, '[', 'A', 'a'}, {'a'}},
        {"F5 with parameters", {0x1b, '[', '1', '5', '~', 'b'}, {'b'}},
        {"shift+F1", {0x1b, '[', '1', ';', '2', 'P', 'c'}, {'c'}},
        {"application keypad", {0x1b, 'O', 'P', 'd'}, {'d'}},
        {"linux console F1", {0x1b, '[', '[', 'A', 'e'}, {'e'}},
        {"alt+x", {0x1b, 'x', 'f'}, {'f'}},
        {"esc esc arrow", {0x1b, 0x1b, '[', 'B', 'g'}, {'g'}},
        {"esc alone", {0x1b, pause_, 'A'}, {0x1b, 'A'}},
        {"sequence cut by a control", {0x1b, '[', '1', '\n'}, {'\n'}},
        {"esc at the end", {0x1b}, {0x1b}},
        {"utf-8 gives its first byte", {0xC3, 0xA9, 'h'}, {0xC3, 'h'}},
        {"alt+utf-8", {0x1b, 0xE2, 0x82, 0xAC, 'i'}, {'i'}},
        {"ctrl+d ends the input", {'j', 0x04, 'k'}, {'j'}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(decode_all(c.bytes), c.keys);
    }
}

TEST(Terminal, ReadlinePromptIsTheVisibleText) {
    EXPECT_EQ(line_editor::readline_prompt("\x1b[91mName: \x1b[39m"), "Name: ");
    EXPECT_EQ(line_editor::readline_prompt("a\001b\002c"), "abc");
    EXPECT_EQ(line_editor::readline_prompt("\x1b]0;t\a> \x1b]0;u\x1b\\!"), "> !");
    EXPECT_EQ(line_editor::readline_prompt("cut\x1b[1"), "cut");
}

// The real terminal paths, through a pseudo-terminal: the child reads, the test types.
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstring>

#include "platform/console.h"
#include "platform/interrupt.h"

namespace {
class PseudoTerminal {
public:
    // Runs `body` in a child whose standard streams are the terminal; its return is the status.
    template <typename Body>
    explicit PseudoTerminal(Body body) {
        pid_ = forkpty(&master_, nullptr, nullptr, nullptr);
        if (pid_ == 0) {
            int status = 1;
            try {
                platform::init_console();
                platform::install_interrupt_handler();
                status = body();
            } catch (const platform::ProgramExit& e) {
                platform::write_out("exit " + std::to_string(e.status) + "\n");
                status = 0;
            }
            platform::flush_out();
            _exit(status);
        }
    }
    ~PseudoTerminal() {
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        if (master_ >= 0) close(master_);
    }
    bool started() const { return pid_ > 0; }
    void type(std::string_view bytes) { ASSERT_EQ(write(master_, bytes.data(), bytes.size()), (ssize_t)bytes.size()); }
    // Collects output until `marker` shows up (true) or two seconds pass (false).
    bool wait_for(std::string_view marker) {
        // Generous: a loaded machine running the sanitizer build is slow, and only a failure waits.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
        while (output_.find(marker) == std::string::npos) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            pollfd ready{master_, POLLIN, 0};
            if (poll(&ready, 1, 50) <= 0) continue;
            char buffer[512];
            const ssize_t n = read(master_, buffer, sizeof buffer);
            if (n <= 0) return false;
            output_.append(buffer, static_cast<std::size_t>(n));
        }
        return true;
    }
    // Until the child's read has put the terminal out of line mode (readline takes a moment).
    bool wait_for_key_mode() {
        for (int i = 0; i < 1500; ++i) {
            if ((local_flags() & ICANON) == 0) return true;
            usleep(10'000);
        }
        return false;
    }
    tcflag_t local_flags() const {
        termios mode{};
        tcgetattr(master_, &mode);
        return mode.c_lflag;
    }
    int exit_status() {
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    const std::string& output() const { return output_; }

private:
    int master_ = -1;
    pid_t pid_ = -1;
    std::string output_;
};
}  // namespace

TEST(TerminalLive, RawKeysSkipSequencesTakeCtrlCAndRestoreTheMode) {
    PseudoTerminal tty([] {
        for (;;) {
            platform::write_out("key? ");
            const int key = platform::read_key();
            platform::write_out("[" + std::to_string(key) +
                                (platform::interrupt_pending() ? " int" : "") + "]\n");
            platform::clear_interrupt();
        }
        return 1;
    });
    ASSERT_TRUE(tty.started());
    ASSERT_TRUE(tty.wait_for("key? "));
    ASSERT_TRUE(tty.wait_for_key_mode());
    const tcflag_t raw = tty.local_flags();
    EXPECT_EQ(raw & (ICANON | ECHO), 0u);
    EXPECT_NE(raw & ISIG, 0u);
    tty.type("\x1b[Ax");
    ASSERT_TRUE(tty.wait_for("[120]\r\n")) << tty.output();
    ASSERT_TRUE(tty.wait_for_key_mode());
    tty.type("\x03");  // SIGINT while the key read waits: taken as its key, the flag cleared
    ASSERT_TRUE(tty.wait_for("[3]\r\n")) << tty.output();
    ASSERT_TRUE(tty.wait_for_key_mode());
    tty.type("y");
    ASSERT_TRUE(tty.wait_for("[121]")) << tty.output();
    ASSERT_TRUE(tty.wait_for_key_mode());
    tty.type("\x04");
    ASSERT_TRUE(tty.wait_for("exit 0"));
    EXPECT_EQ(tty.exit_status(), 0);
    EXPECT_EQ(tty.local_flags() & (ICANON | ECHO), static_cast<tcflag_t>(ICANON | ECHO));
    EXPECT_EQ(tty.output().find("key? \x1b"), std::string::npos);  // nothing of the arrow echoed
}

// Ctrl+C ends a line at once ("^C", a line break, the text typed so far for the caller); the
// sequential form keeps the line going until Enter.
TEST(TerminalLive, ReadlineLineEndsAtCtrlCAndKeepsHistory) {
    PseudoTerminal tty([] {
        std::string line;
        // Two plain lines (TAB is a TAB, not kept; the second goes on after Ctrl+C), then
        // expressions.
        for (int number = 0;; ++number) {
            const auto kind = number < 2 ? platform::LineKind::Plain : platform::LineKind::Expression;
            const auto interrupt =
                number == 1 ? platform::LineInterrupt::Noted : platform::LineInterrupt::EndsLine;
            platform::write_out("line> ");
            platform::read_line(line, kind, interrupt);
            platform::write_out("[" + line + (platform::interrupt_pending() ? "] int\n" : "]\n"));
            platform::clear_interrupt();
        }
        return 1;
    });
    ASSERT_TRUE(tty.started());
    ASSERT_TRUE(tty.wait_for("line> "));
    ASSERT_TRUE(tty.wait_for_key_mode());
    tty.type("ab");
    ASSERT_TRUE(tty.wait_for("ab"));
    tty.type("\x03");  // no Enter
    ASSERT_TRUE(tty.wait_for("ab^C\r\n[ab] int\r\nline> ")) << tty.output();
    ASSERT_TRUE(tty.wait_for_key_mode());
    tty.type("c");
    ASSERT_TRUE(tty.wait_for("c"));
    tty.type("\x03");
    tty.type("\td\r");  // the sequential line: TAB is kept, Ctrl+C only noted
    ASSERT_TRUE(tty.wait_for("[c\td] int\r\n")) << tty.output();
    ASSERT_TRUE(tty.wait_for_key_mode());
    tty.type("ab2\r");
    ASSERT_TRUE(tty.wait_for("[ab2]\r\n")) << tty.output();
    ASSERT_TRUE(tty.wait_for_key_mode());
    tty.type("\x1b[A\x1b[A\r");  // Up: the expression again; the plain lines were not kept
    ASSERT_TRUE(tty.wait_for("[ab2]\r\n")) << tty.output();
    ASSERT_TRUE(tty.wait_for_key_mode());
    tty.type("\x04");
    ASSERT_TRUE(tty.wait_for("exit 0"));
    EXPECT_EQ(tty.exit_status(), 0);
    EXPECT_EQ(tty.output().find("\x1b[?2004h"), std::string::npos);  // no bracketed paste
}
