// platform/executable.h — where the running program lives, so that the files installed
// beside it (the default workspace) are found from any working directory.
#pragma once
#include <string>

namespace platform {

// The directory of the running executable, or "" when the system does not say.
std::string executable_directory();

}  // namespace platform
