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
