// cmdline/path_selection.cpp — the path selection protocol shared by every file program.
#include "cmdline/path_selection.h"

#include "input/file_choice.h"
#include "input/line_read.h"
#include "items/item_prompts.h"
#include "settings/layout.h"
#include "shell/messages.h"
#include "shell/output.h"

namespace {

// Obtains a path from one of three sources and tells the caller which one supplied it. With the
// by-path setting off, select_path opens the file dialog and returns its choice without calling
// check_path. Otherwise the first argument word is used, or a typed word when there are no
// arguments, and check_path compares the file's existence with what the request demands.
bool check_path(const PathRequest& request, const std::string& path) {
    if (file_exists(path) == request.must_exist) return true;
    print_message_words(request.path_error.code, request.path_error.text, {path.c_str()});
    return false;
}

}  // namespace

PathSource select_path(const PathRequest& request, ProgramArgs args, std::string& path) {
    if (!setting_on(BoolSetting::ItemsSelectionByPath)) {
        if (!select_file_dialog(path, *request.filters, request.default_extension,
                                request.open_dialog)) {
            print_error(EFAULT, "%s", request.dialog_error);
            return PathSource::None;
        }
        return PathSource::Dialog;
    }
    if (!args.empty()) {
        path = args[0];
    } else {
        print_colored(ColorRole::Credits, "%s", request.prompt);
        print_colored(ColorRole::Credits, "or insert %c to exit SubProgram.\n\n", '.');
        print_plain("%s", SEPARATOR_LINE);
        path = read_word();
        // An empty word reads as a null character here, so it passes on to check_path.
        if (path[0] == '.') return PathSource::None;
    }
    return check_path(request, path) ? PathSource::Typed : PathSource::None;
}
