// items/log_buffer.cpp — echo into a log buffer, its file, its view, editing and length.
#include "items/log_buffer.h"

#include <cerrno>
#include <memory>

#include "expr/number_read.h"
#include "input/line_read.h"
#include "input/number_prompt.h"
#include "items/item_prompts.h"
#include "items/varlist_payload.h"
#include "platform/console.h"
#include "platform/interrupt.h"
#include "platform/spawn.h"
#include "settings/layout.h"
#include "shell/file_helpers.h"
#include "shell/messages.h"
#include "shell/output.h"
#include "shell/shell_state.h"

namespace {

struct FileCloser {
    // unique_ptr calls its deleter for non-null pointers only, so a failed open can be held in a
    // FileHandle without reaching fclose.
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using FileHandle = std::unique_ptr<std::FILE, FileCloser>;

// Flushed at once, so a full disk shows here rather than at close.
bool write_text(std::FILE* stream, std::string_view text) {
    // An empty text succeeds: fwrite returns 0, which equals its size.
    return std::fwrite(text.data(), 1, text.size(), stream) == text.size() &&
           std::fflush(stream) == 0;
}

bool write_or_report(std::FILE* stream, std::string_view text, const std::string& path) {
    if (write_text(stream, text)) return true;
    // A short write may leave errno at 0; EIO then stands in, so that the message still names a
    // cause.
    print_message<messages::file_access>(errno ? errno : EIO, "write/create", path.c_str());
    return false;
}

bool valid_capacity(double value) {
    // The range is tested on the double, before callers cast it to size_t, so a negative or
    // oversized value is never converted.
    return whole_in_range(value, min_log_capacity, max_log_capacity);
}

void report_invalid_capacity() {
    print_error(EDOM, "Invalid inserted Dimension Value.\nMust be an integer between %zu and %zu",
                min_log_capacity, max_log_capacity);
}

// Content that no longer fits a smaller buffer goes to the file rather than being lost.
// When that write fails the buffer keeps its content and its length.
void apply_capacity(const std::string& path, LogBuffer& buffer, std::size_t capacity,
                    LogFileOpener open) {
    // Keeps the text no longer than the capacity. With 100 characters held, a new length of 100
    // writes nothing, while 50 sends all 100 to the file before the length changes.
    if (buffer.text.size() > capacity) {
        FileHandle file{open(path)};
        if (!file || !write_or_report(file.get(), buffer.text, path)) return;
        buffer.text.clear();
    }
    buffer.capacity = capacity;
    print_colored(ColorRole::User,
                  "\nIt has been correctly selected %zu as the Selected Log Buffer Length:\n",
                  capacity);
    print_colored(ColorRole::Credits, "%s", path.c_str());
    print_colored(ColorRole::User, ".\n\n");
}

}  // namespace

std::FILE* open_log_file(const std::string& path) { return open_file_checked(path, "a"); }

void log_append(LogBuffer& buffer, std::string_view text, const std::string& path,
                LogFileOpener open) {
    // An exact fit stays in memory: with 2000 of 2048 characters used, a text of 48 is appended,
    // and one of 49 first sends the 2000 to the file.
    if (buffer.text.size() + text.size() <= buffer.capacity) {
        buffer.text.append(text);
        return;
    }
    FileHandle file{open(path)};
    if (!file || !write_or_report(file.get(), buffer.text, path)) return;
    // Cleared only after the write succeeded. The file is still open, so an oversized text below
    // lands right after the older content and the order of the echo is kept.
    buffer.text.clear();
    if (text.size() > buffer.capacity)
        write_or_report(file.get(), text, path);
    else
        buffer.text.assign(text);
}

bool log_write(std::FILE* stream, LogBuffer& buffer) {
    // Nothing is reported here; the caller owns the stream and the message, as LogPayload::save
    // does.
    if (!write_text(stream, buffer.text)) return false;
    buffer.text.clear();
    return true;
}

void log_view(const LogBuffer& buffer) {
    print_system("\nSelected Log Content:\n\n");
    print_plain("%s", SEPARATOR_LINE);
    print_stop_hint();
    for (char c : buffer.text) {
        write_plain(std::string_view(&c, 1));
        // Asked after each character, so a long buffer can be stopped midway; the closing
        // separator is printed either way.
        if (check_stop_request()) break;
    }
    print_plain("%s", SEPARATOR_LINE);
    print_plain("\n");
}

void log_flush(LogBuffer& buffer, const std::string& path) {
    print_colored(ColorRole::User, "\nIt has been properly emptied the Buffer of the Log:\n");
    print_colored(ColorRole::Credits, "%s", path.c_str());
    print_colored(ColorRole::User, ".\n\n");
    // Emptied after the messages, so whatever they echo into this same buffer is discarded too.
    // The capacity stays as it was.
    buffer.text.clear();
}

void log_edit(const std::string& path, LogFileOpener open) {
    if (!setting_on(BoolSetting::SystemLogSecurityCheck)) {
        // The editor gets the path alone: text still waiting in a buffer is not written first.
        platform::open_in_editor(path);
        return;
    }
    print_colored(ColorRole::System, "You entered Sequential Log Editing:\n%s.\nPress CTRL + C to exit.\n\n",
                 path.c_str());
    {
        // The inner block closes the file before the exit message is printed.
        FileHandle file{open(path)};
        if (!file) return;
        std::string line;
        // Each line reaches the file at once: the end of input ends the program here.
        while (read_line_until_enter(line) && !is_interrupted()) {
            write_text(file.get(), line);
            std::fputc('\n', file.get());
            std::fflush(file.get());
        }
    }
    print_colored(ColorRole::System, "\nYou exited Sequential Log Editing:\n%s.\n\n", path.c_str());
    // Ctrl+C is a normal way out of the loop, so its flag is cleared here; left set, it would look
    // like a new interrupt to later code that checks it.
    clear_interrupted();
}

void log_set_capacity(const std::string& path, LogBuffer& buffer,
                      std::optional<double> requested, LogFileOpener open) {
    // A length given by the caller gets one try: an invalid one is reported and the buffer stays
    // unchanged, with no prompt.
    if (requested) {
        if (valid_capacity(*requested))
            apply_capacity(path, buffer, static_cast<std::size_t>(*requested), open);
        else
            report_invalid_capacity();
        return;
    }
    print_colored(ColorRole::Credits, "Enter the Length of the Selected Log Buffer:\n%s.\n\n",
                  path.c_str());
    print_exit_hint();
    const std::optional<double> value =
        ask_number({}, valid_capacity, report_invalid_capacity);
    if (!value) return;
    // Only a typed length becomes the last result; a requested one returned earlier.
    store_last_result(*value);
    apply_capacity(path, buffer, static_cast<std::size_t>(*value), open);
}
