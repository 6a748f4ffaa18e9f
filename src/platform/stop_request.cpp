// platform/stop_request.cpp — the flag behind stop_requested().
#include "platform/stop_request.h"

#include <csignal>

namespace platform {
namespace {
volatile std::sig_atomic_t stop_flag = 0;
}

bool stop_requested() { return stop_flag != 0; }
void request_stop() { stop_flag = 1; }
void withdraw_stop_request() { stop_flag = 0; }

}  // namespace platform
