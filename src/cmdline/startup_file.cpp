// cmdline/startup_file.cpp — reading a startup file into the item lists.
#include "cmdline/startup_file.h"

#include <fstream>

#include "items/item_lists.h"
#include "shell/output.h"

bool load_startup_file(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        print_error(2, "Not possible to %s File File:\n%s", "read", path.c_str());
        return false;
    }
    std::string line;
    while (std::getline(file, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (const auto type = type_from_extension(line)) item_open_path(*type, line);
    }
    return true;
}
