// setprog/system_log_programs.cpp — opening, creating, saving, viewing, editing, resizing,
// flushing and renaming the system log.
#include "setprog/system_log_programs.h"

#include <cerrno>
#include <memory>
#include <optional>
#include <string>

#include "input/file_choice.h"
#include "input/line_read.h"
#include "items/item_lists.h"
#include "items/item_prompts.h"
#include "items/system_log.h"
#include "items/title.h"
#include "platform/console.h"
#include "settings/layout.h"
#include "shell/file_helpers.h"
#include "shell/messages.h"
#include "shell/output.h"

namespace {

// unique_ptr runs its deleter only on a non-null pointer, so a failed open never reaches fclose.
// The result of the close is dropped here, which is why the save program closes its file by hand.
struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using FileHandle = std::unique_ptr<std::FILE, FileCloser>;

const FileFilters system_log_filters = {
    {"File Log (*.LOG)", "*.LOG"},
    {"Documento di testo (*.txt)", "*.txt"},
    {"File DAT Generici (*.DAT)", "*.DAT"},
    {"Tutti i Files (*.*)", "*.*"},
};

// The buffer the programs work on; before any system log exists, says so and gives null.
LogBuffer* open_buffer() {
    LogBuffer* buffer = system_log_buffer();
    if (!buffer) print_system("\nNo System Log is open: open or create one first.\n\n");
    return buffer;
}

// The path for open, create or save-as; false when the user left or it was refused.
bool obtain_path(const ProgramCall& call, bool open, std::string& path) {
    // With selection by path off, the dialog is the one source of the path and the arguments of
    // the call are not looked at.
    if (!setting_on(BoolSetting::ItemsSelectionByPath)) {
        if (select_file_dialog(path, system_log_filters, "LOG", open)) return true;
        print_error(EFAULT, "Failed System Log Selection");
        return false;
    }
    if (!call.interactive()) {
        path = call.args[0];
        if (file_exists(path)) return true;
        print_error(ENOENT, "Inserted Path refers to non-existant System Log:\n%s", path.c_str());
        usage_error(call.entry);
        return false;
    }
    print_colored(ColorRole::Credits, "Enter desired System Log Path.\n");
    print_colored(ColorRole::Credits, "or insert %c to exit SubProgram.\n\n", '.');
    print_plain("%s", SEPARATOR_LINE);
    for (;;) {
        path = read_word();
        // A first character of '.' leaves, so a path typed as "./a.LOG" leaves too. An empty word
        // is harmless to index, since a std::string holds a terminating zero at position 0.
        if (path[0] == '.') return false;
        // Opening needs an existing file; another word is read until one names it.
        if (!open || file_exists(path)) return true;
    }
}

// The name and ".LOG" must fit a path of max_path_length characters.
int name_refusal(const std::string& name) {
    // The 4 is the length of ".LOG", which the caller appends only after this check.
    if (name.size() + 4 > max_path_length) return ENAMETOOLONG;
    // The name must be bare: "log" passes and becomes "log.LOG", while "a" is too short and
    // "log.old" is refused for its dot. Zero means accepted; other results are errno codes for
    // print_error.
    if (name.size() < 2 || name.find('.') != std::string::npos) return ENOTDIR;
    return 0;
}

// Empty text succeeds, as 0 bytes asked for equals 0 written. The flush pushes the stdio buffer
// out, so a full disk can already show here and not only at the close.
bool write_all(std::FILE* file, const std::string& text) {
    return std::fwrite(text.data(), 1, text.size(), file) == text.size() &&
           std::fflush(file) == 0;
}

}  // namespace

// Serves three menu rows: Open mode keeps the content of the file, every other mode starts it
// empty. The handle is used only to prove that the file can be opened or created, and it closes on
// return. A refusal at either step leaves the active log, its path and the title as they were.
void open_system_log_program(const ProgramCall& call) {
    const bool open = call.entry.mode == ProgramMode::Open;
    std::string path;
    if (!obtain_path(call, open, path)) return;
    FileHandle file{open ? open_system_log_file(path) : create_system_log_file(path)};
    if (!file) return;
    activate_system_log();
    print_system("System Log has been %s in the following Path:\n%s\n\n",
                 open ? "opened" : "saved", path.c_str());
    set_system_log_path(path);
    update_title();
}

// The guard is built before log_view and destroyed after it returns, so it covers the whole time
// the buffer is being printed.
void view_system_log_program(const ProgramCall&) {
    if (LogBuffer* buffer = open_buffer()) {
        SystemLogViewGuard not_copied;
        log_view(*buffer);
    }
}

// Works from the file at the log path, so text still waiting in the buffer is not passed along.
void print_system_log_program(const ProgramCall&) { print_file_on_device(system_log_path()); }

// log_edit receives the opening function along with the path; the buffer in memory is not handed
// to it.
void edit_system_log_program(const ProgramCall&) {
    log_edit(system_log_path(), open_system_log_file);
}

// The buffer is emptied before the message is printed (the message, copied into it, is then
// discarded too), so a buffer that overflows while printing never writes its content twice.
void save_system_log_program(const ProgramCall&) {
    // Adds the buffered text to the end of the file, then empties the buffer so that the next save
    // does not add the same text again.
    LogBuffer* buffer = open_buffer();
    if (!buffer) return;
    const std::string path = system_log_path();
    {
        FileHandle file{open_system_log_file(path)};
        if (!file) return;
        const bool written = write_all(file.get(), buffer->text);
        // release() hands the pointer over, so the handle cannot close it a second time. The close
        // stands first in the condition because it must run even when the write failed, and its
        // own failure counts as a failed save. On failure the buffer keeps its text.
        if (std::fclose(file.release()) != 0 || !written) {
            // The C library need not set errno on a short write, so EIO stands in for a zero.
            print_message<messages::file_access>(errno ? errno : EIO, "write/create",
                                                 path.c_str());
            return;
        }
    }
    buffer->text.clear();
    print_system("System Log:\n%s\nhas been correctly saved on Disk.\n\n", path.c_str());
    buffer->text.clear();
}

// Creating the file over itself is what empties it; the handle closes at once. The buffer in
// memory is left alone.
void reset_system_log_program(const ProgramCall&) {
    FileHandle file{create_system_log_file(system_log_path())};
}

void system_log_length_program(const ProgramCall& call) {
    LogBuffer* buffer = open_buffer();
    if (!buffer) return;
    std::optional<double> length;
    // A refused argument ends the program here, before the capacity is touched.
    if (!buffer_length_argument(call, 0, length)) return;
    log_set_capacity(system_log_path(), *buffer, length, open_system_log_file);
}

// Discards the buffered text without writing it to the file, unlike the save program. The clearing
// comes after the message because printing copies the message into the buffer as well.
void flush_system_log_program(const ProgramCall&) {
    LogBuffer* buffer = open_buffer();
    if (!buffer) return;
    print_system("\nSystem Log:\n%s\nBuffer has been properly flushed.\n\n",
                 system_log_path().c_str());
    buffer->text.clear();
}

void rename_system_log_program(const ProgramCall& call) {
    platform::discard_pending_input();
    // Copied before set_system_log_path replaces it: the rename and the final message both need
    // the old path.
    const std::string old_name = system_log_path();
    std::string name;
    if (!call.interactive()) {
        name = call.args[0];
        // A bad name given as an argument ends the program, while the prompt below asks again
        // until the name is accepted or the user leaves.
        if (const int code = name_refusal(name)) {
            print_error(code, "Invalid inserted Name: %s", name.c_str());
            usage_error(call.entry);
            return;
        }
    } else {
        print_colored(ColorRole::Credits, "\nEnter System Log newname.\n");
        print_colored(ColorRole::Credits, "Enter %c to exit SubProgram.\n\n", '.');
        for (;;) {
            name = read_word();
            // Tested before name_refusal, which would otherwise report the exit character as an
            // invalid name.
            if (name[0] == '.') return;
            const int code = name_refusal(name);
            if (code == 0) break;
            print_error(code, "Invalid inserted name: %s", name.c_str());
        }
    }
    const std::string new_name = name + ".LOG";
    platform::discard_pending_input();
    // The stored path and the title change only after the rename succeeded, so they keep naming
    // the old file when it fails.
    if (!rename_file(old_name, new_name)) return;
    set_system_log_path(new_name);
    update_title();
    print_system("System Log:\n%s\nhas been correctly renamed to:\n%s.\n\n", old_name.c_str(),
                 new_name.c_str());
}
