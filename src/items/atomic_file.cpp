// items/atomic_file.cpp — temporary file, write, flush, rename.
#include "items/atomic_file.h"


#include "shell/output.h"

bool replace_file_atomically(const std::string& path, const std::function<bool(std::FILE*)>& write) {
    const std::string temporary = path + ".tmp";
    std::FILE* file = std::fopen(temporary.c_str(), "w");
    if (!file) {
        print_error(2, "Not possible to %s File File:\n%s", "write/create", path.c_str());
        return false;
    }
    const bool written = write(file);
    const bool flushed = written && std::fflush(file) == 0 && !std::ferror(file);
    const bool closed = std::fclose(file) == 0;
    if (!written || !flushed || !closed) {
        std::remove(temporary.c_str());
        if (written)
            print_error(9, "Not possible to %s File File:\n%s", "write/create", path.c_str());
        return false;
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        std::remove(temporary.c_str());
        print_error(-1, "An error occured during File Renaming Process: \n%s", temporary.c_str());
        return false;
    }
    return true;
}
