// items/system_log.h — the system log: the log that receives a copy of every system and
// error message once it is active, and whose path the console title shows.
#pragma once
#include <cstdio>
#include <string>
#include <string_view>

#include "items/log_buffer.h"

// The system log's path ("syslog.LOG" until one is opened, created or renamed).
const std::string& system_log_path();
void set_system_log_path(const std::string& path);

// The buffer, null until the first open, create or save-as; the system log is active while it
// exists and stays so until the program ends.
LogBuffer* system_log_buffer();
bool system_log_active();
LogBuffer& activate_system_log();

// The system log's file is private: opened without following a symbolic link and created
// with mode 0600. A failure is reported with the library's text; the result is then null.
std::FILE* open_system_log_file(const std::string& path);  // for appending
std::FILE* create_system_log_file(const std::string& path);  // emptied or created

// The output seam: copies a message into the buffer (to the file when full). While a view of
// the buffer runs, nothing is copied, so the listing never adds to what it lists.
void system_log_echo(std::string_view text);
class SystemLogViewGuard {
public:
    SystemLogViewGuard();
    ~SystemLogViewGuard();
    SystemLogViewGuard(const SystemLogViewGuard&) = delete;
    SystemLogViewGuard& operator=(const SystemLogViewGuard&) = delete;
};

void reset_system_log_for_tests();
