// platform/file_dialog.cpp — the text dialog. Its lines:
//   Open File | Save File As
//     <description>                     one per filter, "(<patterns>)" added when it lacks them
//      1  <name>                        the matching files, or "  (no files)"
//   File number or name (empty line cancels):    on a line of its own, as a pipe echoes nothing
#include "platform/file_dialog.h"

#include <fnmatch.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/console.h"
#include "platform/numbers.h"

namespace fs = std::filesystem;

namespace platform {
namespace {

// Runs the open and save dialogs as text. The directory is listed once through the first filter
// and shown with numbers; then each line typed is turned into a path, by number or by name, and
// checked until one is accepted or the dialog is cancelled. The checks answer with a Verdict,
// which tells the loop whether to finish, ask again or give up. Interrupts that cancel are cleared
// in the loop, so they go no further.
std::string_view trim(std::string_view text) {
    while (!text.empty() && is_blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && is_blank(text.back())) text.remove_suffix(1);
    return text;
}

bool matches(std::string_view patterns, const std::string& name) {
    while (!patterns.empty()) {
        const std::size_t cut = patterns.find(';');
        std::string pattern(trim(patterns.substr(0, cut)));
        patterns = cut == std::string_view::npos ? std::string_view() : patterns.substr(cut + 1);
        if (pattern == "*.*") pattern = "*";  // every file, with or without a dot
        // With FNM_PERIOD a leading dot must be matched by a dot in the pattern, so "*" leaves out
        // ".profile"; FNM_CASEFOLD lets "*.tvvl" match "A.TVVL". Empty pieces, as in "*.a;;*.b",
        // are skipped.
        if (!pattern.empty() &&
            fnmatch(pattern.c_str(), name.c_str(), FNM_PERIOD | FNM_CASEFOLD) == 0)
            return true;
    }
    return false;
}

// Replaces the tilde alone: with HOME=/home/u, "~/a" becomes "/home/u/a". Forms such as "~name"
// stay as typed, as does everything when HOME is unset or empty.
std::string expand_home(std::string path) {
    const char* home = std::getenv("HOME");
    if (home && *home && (path == "~" || path.rfind("~/", 0) == 0)) path.replace(0, 1, home);
    return path;
}

// "name" gets the default extension; "name." stands for the bare name, as in the dialogs
// this one replaces.
std::string with_extension(std::string path, std::string_view extension) {
    // Takes the extension in pattern form too: "*.tvvl" is cut to "tvvl", and "*.*" to nothing, so
    // that no extension is added.
    while (!extension.empty() && (extension.front() == '*' || extension.front() == '.'))
        extension.remove_prefix(1);
    const std::string name = fs::path(path).filename().string();
    // "dir/name." becomes "dir/name". The two tests keep "." and ".." whole, since their dots are
    // the name itself.
    if (name.size() > 1 && name.back() == '.' && name != "..") {
        path.pop_back();
        return path;
    }
    if (!extension.empty() && !name.empty() && fs::path(name).extension().empty())
        path.append(".").append(extension);
    return path;
}

// The number of a listed file, or 0 when the text is not one.
std::size_t listed_number(std::string_view text, std::size_t count) {
    long long number = 0;
    std::size_t consumed = 0;
    // The number must take up the whole text and lie in the list; otherwise the text is treated as
    // a path. With 5 files, "3" gives 3, while "6" gives 0 and is read as a file name.
    if (text.empty() || !is_digit(text.front()) || !parse_long_prefix(text, number, consumed) ||
        consumed != text.size() || number < 1 || static_cast<unsigned long long>(number) > count)
        return 0;
    return static_cast<std::size_t>(number);
}

void show(const std::vector<std::pair<std::string, std::string>>& filters,
          const std::vector<std::string>& files, bool open, DialogWriter write) {
    std::string text = open ? "Open File\n" : "Save File As\n";
    for (const auto& [description, patterns] : filters) {
        text.append("  ").append(description);
        if (description.find(patterns) == std::string::npos) text.append(" (").append(patterns).append(")");
        text.append("\n");
    }
    if (files.empty()) text.append("  (no files)\n");
    for (std::size_t i = 0; i < files.size(); ++i) {
        const std::string number = std::to_string(i + 1);
        text.append(number.size() < 3 ? 3 - number.size() : 0, ' ');
        text.append(number).append("  ").append(files[i]).append("\n");
    }
    write(text, true);
}

enum class Verdict { Accept, AskAgain, Cancel };

// "y" or "yes" in any case accepts; anything else asks for the name again.
Verdict ask_overwrite(const std::string& path, DialogReader read, DialogWriter write) {
    write(path + ": overwrite? [y/N] ", false);
    std::string answer;
    if (!read(answer, LineKind::Plain)) return Verdict::Cancel;
    std::string a(trim(answer));
    for (char& c : a)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return a == "y" || a == "yes" ? Verdict::Accept : Verdict::AskAgain;
}

Verdict check_open(const std::string& path, DialogWriter write) {
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    if (fs::is_directory(status)) {
        write("Not a file: " + path + "\n", false);
        return Verdict::AskAgain;
    }
    if (!fs::exists(status)) {
        write("No such file: " + path + "\n", false);
        return Verdict::AskAgain;
    }
    return Verdict::Accept;
}

Verdict check_save(const std::string& path, DialogReader read, DialogWriter write) {
    std::error_code error;
    const fs::path parent = fs::path(path).parent_path();
    if (!parent.empty() && !fs::is_directory(parent, error)) {
        write("No such folder: " + parent.string() + "\n", false);
        return Verdict::AskAgain;
    }
    const fs::file_status status = fs::status(path, error);
    if (fs::is_directory(status)) {
        write("Not a file: " + path + "\n", false);
        return Verdict::AskAgain;
    }
    return fs::exists(status) ? ask_overwrite(path, read, write) : Verdict::Accept;
}

}  // namespace

// A directory that cannot be opened gives an empty list, and an error on the way ends the list
// with the names found so far.
std::vector<std::string> matching_files(const std::string& directory, std::string_view patterns) {
    std::vector<std::string> names;
    std::error_code error;
    for (fs::directory_iterator it(directory, error), end; !error && it != end;
         it.increment(error)) {
        // Kept apart from the loop's error, so that an entry whose type cannot be read is skipped
        // without ending the listing.
        std::error_code kind_error;
        if (!it->is_regular_file(kind_error)) continue;
        std::string name = it->path().filename().string();
        if (matches(patterns, name)) names.push_back(std::move(name));
    }
    std::sort(names.begin(), names.end());
    return names;
}

bool file_dialog(std::string& out_path,
                 const std::vector<std::pair<std::string, std::string>>& filters,
                 std::string_view default_extension, bool open, DialogReader read,
                 DialogWriter write) {
    const std::vector<std::string> files =
        matching_files(".", filters.empty() ? std::string_view("*") : filters.front().second);
    show(filters, files, open, write);
    for (;;) {
        write("File number or name (empty line cancels):\n", false);
        std::string line;
        // The end of input and Ctrl+C cancel the dialog; the caller reports it and goes on.
        if (!read(line, LineKind::Path)) return false;
        const std::string_view text = trim(line);
        if (text.empty() || text == ".") return false;
        std::string path;
        if (const std::size_t number = listed_number(text, files.size()))
            path = files[number - 1];
        else
            path = with_extension(expand_home(std::string(text)), default_extension);
        const Verdict verdict = open ? check_open(path, write) : check_save(path, read, write);
        if (verdict == Verdict::Cancel) return false;
        if (verdict == Verdict::Accept) {
            out_path = path;
            return true;
        }
    }
}

}  // namespace platform
