// platform/clock.cpp — calendar and elapsed time, pinned by TARVEX_FIXED_CLOCK for transcripts.
#include "platform/clock.h"

#include <chrono>
#include <cstdlib>

namespace platform {
namespace {
bool fixed_clock() {
    // The environment is read once, at the first call. Being set is enough, even to an empty
    // value.
    static const bool fixed = std::getenv("TARVEX_FIXED_CLOCK") != nullptr;
    return fixed;
}
constexpr std::time_t fixed_time = 1376308800;  // 2013-08-12 12:00:00 UTC
}  // namespace

std::time_t now() { return fixed_clock() ? fixed_time : std::time(nullptr); }

double monotonic_seconds() {
    // Two equal readings make each elapsed time come out as 0.
    if (fixed_clock()) return 0.0;
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

std::string local_time_text(std::time_t t) {
    std::tm parts{};
    localtime_r(&t, &parts);
    char text[64];
    // %e pads the day with a blank; the fixed time in UTC reads "Mon Aug 12 12:00:00 2013" in the
    // C locale.
    std::strftime(text, sizeof text, "%a %b %e %H:%M:%S %Y\n", &parts);
    return text;
}

}  // namespace platform
