// items/system_log.h — the system log: the log that receives a copy of every system and
// error message, and whose path the console title shows.
#pragma once
#include <string>

// The system log's path ("syslog.LOG" until one is opened or created).
const std::string& system_log_path();
