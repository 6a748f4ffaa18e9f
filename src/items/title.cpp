// items/title.cpp — the console title, rebuilt after every change of a current item.
#include "items/title.h"

#include <string>

#include "items/item_lists.h"
#include "items/system_log.h"
#include "platform/console.h"

namespace {

std::string file_name_of(const std::string& path) {
    // For "logs/a.txt" the last slash is at 4, so the name starts at 5: "a.txt". A path without a
    // slash comes back whole, and one ending in a slash gives an empty name.
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

void update_title() {
    // The four item paths are cut to their file names; the system log's path is shown whole, in
    // parentheses.
    const std::string title = "Tarvex Final Built - [ " +
                              file_name_of(current_item_path(ItemType::Varlist)) + " ] - [ " +
                              file_name_of(current_item_path(ItemType::Matrix)) + " ] - [ " +
                              file_name_of(current_item_path(ItemType::Log)) + " ] - (" +
                              system_log_path() + ") - [ " +
                              file_name_of(current_item_path(ItemType::Layout)) + " ]";
    platform::set_title(title);
}
