// items/system_log.cpp — the system log's state.
#include "items/system_log.h"

namespace {
const std::string default_path = "syslog.LOG";
}  // namespace

const std::string& system_log_path() { return default_path; }
