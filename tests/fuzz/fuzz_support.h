// tests/fuzz/fuzz_support.h — what the fuzz harnesses share: a working directory of their own
// that every input starts empty, and a watchdog that presses Ctrl+C for a run that takes too
// long, as a user would, so that listings, scans and loops end instead of timing out.
#pragma once
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <string>
#include <thread>

#include "platform/interrupt.h"

namespace fuzz_support {

// A fresh directory under $TMPDIR (else /tmp), made the working directory at the first call
// and removed when the process ends. The program reads and writes its files in the working
// directory, and saves by renaming over the old file, which a disk file system may flush
// each time: run_fuzz.sh points TMPDIR at memory where it can. The path is never destroyed,
// so that the removal at exit can still read it.
inline const std::filesystem::path& work_directory() {
    static const std::filesystem::path* const directory = [] {
        const char* base = std::getenv("TMPDIR");
        std::string name = std::string(base && *base ? base : "/tmp") + "/tarvex-fuzz-XXXXXX";
        if (!mkdtemp(name.data()) || chdir(name.c_str()) != 0) std::abort();
        const auto* path = new std::filesystem::path(name);
        std::atexit([] {
            std::error_code ignored;
            if (chdir("/") == 0) std::filesystem::remove_all(work_directory(), ignored);
        });
        return path;
    }();
    return *directory;
}

inline void empty_work_directory() {
    for (const auto& entry : std::filesystem::directory_iterator(work_directory()))
        std::filesystem::remove_all(entry.path());
}

inline void write_file(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Armed for one run: once `limit` has passed it raises the interrupt every millisecond until
// disarmed. Disarming waits for the thread to stop raising, and clears the interrupt.
class Watchdog {
public:
    Watchdog() : thread_([this] { watch(); }) {}
    ~Watchdog() {
        {
            std::lock_guard lock(mutex_);
            quit_ = true;
        }
        wake_.notify_all();
        thread_.join();
    }
    void arm(std::chrono::milliseconds limit) {
        {
            std::lock_guard lock(mutex_);
            armed_ = true;
            deadline_ = std::chrono::steady_clock::now() + limit;
        }
        wake_.notify_all();
    }
    void disarm() {
        std::lock_guard lock(mutex_);
        armed_ = false;
        platform::clear_interrupt();
    }

private:
    void watch() {
        std::unique_lock lock(mutex_);
        while (!quit_) {
            if (!armed_) {
                wake_.wait(lock);
            } else if (std::chrono::steady_clock::now() < deadline_) {
                wake_.wait_until(lock, deadline_);
            } else {
                platform::raise_interrupt_for_tests();
                wake_.wait_for(lock, std::chrono::milliseconds(1));
            }
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    bool armed_ = false, quit_ = false;
    std::chrono::steady_clock::time_point deadline_;
    std::thread thread_;
};

inline Watchdog& watchdog() {
    static Watchdog dog;
    return dog;
}

}  // namespace fuzz_support
