// cmdline/startup_file.cpp — reading a startup file into the item lists, writing the lists
// into one, and the tvload and tvcreate programs. Lines are read whole, up to the line bound.
#include "cmdline/startup_file.h"

#include "cmdline/path_selection.h"
#include "items/atomic_file.h"
#include "items/item_lists.h"
#include "shell/file_helpers.h"
#include "shell/messages.h"
#include "shell/output.h"
#include "items/title.h"
#include "platform/console.h"

namespace {

// Moves item paths between a text file and the loaded item lists. Loading hands each line to a
// callback that derives the item type from the extension and opens the item; writing walks the
// lists and emits one path per line through an atomic replacement. The two programs at the end
// obtain a path with select_path, run one of these operations and word their report by where the
// path came from. The shift gives a bound of 4,194,304 bytes.
constexpr std::size_t max_startup_file_size = 4u << 20;  // a list of paths: a few hundred bytes

const FileFilters startup_filters = {
    {"Tarvex Informations (*.tvinf)", "*.tvinf"},
    {"Text Document (*.txt)", "*.txt"},
    {"Generic DAT Files (*.DAT)", "*.DAT"},
    {"All Files (*.*)", "*.*"},
};

const PathRequest load_request = {
    "Enter tvinf Path of the File you wish to load.\n",
    true,
    messages::missing_path,
    &startup_filters,
    "tvinf",
    true,
    "Failed to select tvinf File",
};

// Here must_exist is false, so a typed or argument path naming an existing file is refused before
// anything is written.
const PathRequest create_request = {
    "Enter tvinf Path of the File you wish to load.\n",
    false,
    messages::existing_path,
    &startup_filters,
    "tvinf",
    false,
    "Failed to select tvinf File",
};

// A failed write leaves the stream's error flag set, which replace_file_atomically checks.
bool write_item_paths(std::FILE* file) {
    // The order of all_item_types fixes the order of lines in the file, and so the order in which
    // a later load opens the items.
    for (ItemType type : all_item_types)
        for (std::size_t i = 0; i < item_count(type); ++i) {
            const std::string& path = item_at(i, type).path;
            std::fwrite(path.data(), 1, path.size(), file);
            std::fputc('\n', file);
        }
    return true;
}

}  // namespace

// Only Unopened yields false. An opened file counts as loaded even if no line in it named a known
// type.
bool load_startup_file(const std::string& path) {
    LineSource source;
    source.max_size = max_startup_file_size;
    return read_file_lines(
               path,
               [](std::string& line) {
                   platform::stop_if_terminating();  // SIGTERM or SIGHUP: no further item is opened
                   // A line without a recognised extension gives no type and is passed over;
                   // returning true afterwards keeps the reading going.
                   if (const auto type = type_from_extension(line)) item_open_path(*type, line);
                   return true;
               },
               source) != LinesRead::Unopened;
}

bool write_startup_file(const std::string& path) {
    return replace_file_atomically(path, write_item_paths);
}

void load_startup_file_program(const ProgramCall& call) {
    std::string path;
    const PathSource source = select_path(load_request, call.args, path);
    if (source == PathSource::None) return;
    const bool loaded = load_startup_file(path);
    // Runs before the result is looked at, so the title is refreshed after a failed load too.
    update_title();
    if (loaded)
        print_system("%s\nFile has been correctly loaded.\n\n", path.c_str());
    else if (source == PathSource::Dialog)
        print_error(ENOENT, "An error during:\n%s\nFile opening process might have occured", path.c_str());
    else
        print_message<messages::file_open_failed>(path.c_str());
}

// Both failure branches pass on write_error_cause(), asked right after the failed write; the
// source of the path selects only the wording.
void create_startup_file_program(const ProgramCall& call) {
    std::string path;
    const PathSource source = select_path(create_request, call.args, path);
    if (source == PathSource::None) return;
    if (write_startup_file(path))
        print_system("%s\nFile has been correctly saved.\n\n", path.c_str());
    else if (source == PathSource::Dialog)
        print_message<messages::file_open_failed>(write_error_cause(), path.c_str());
    else
        print_error(write_error_cause(),
                    "An error during:\n%s\nFile opening process might have occurred.\n\n",
                    path.c_str());
}
