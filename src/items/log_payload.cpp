// items/log_payload.cpp — Log items: the buffer, its file and the echo of console output.
#include "items/log_payload.h"

#include "items/atomic_file.h"
#include "shell/file_helpers.h"
#include "shell/messages.h"
#include "shell/output.h"

namespace {

class LogPayload final : public ItemPayload {
public:
    LogBuffer buffer;

    bool save(const std::string& path) override {
        std::FILE* file = std::fopen(path.c_str(), "a");
        const bool written = file && log_write(file, buffer);
        if (!file || std::fclose(file) != 0 || !written) {
            print_message<messages::file_access>(write_error_cause(), "write/create", path.c_str());
            return false;
        }
        return true;
    }
    void view(bool) override { log_view(buffer); }
    std::unique_ptr<ItemPayload> clone() const override {
        return std::make_unique<LogPayload>(*this);
    }
    void reset() override { buffer.text.clear(); }

    // Echoed text waits in the buffer until it reaches the file.
    bool differs_from_cleared() const override { return !buffer.text.empty(); }
};

LogPayload* current_log = nullptr;

}  // namespace

bool log_loaded() { return item_count(ItemType::Log) > 0; }

void echo_into_current_log(std::string_view text) {
    if (current_log) log_append(current_log->buffer, text, current_item_path(ItemType::Log));
}

std::unique_ptr<ItemPayload> load_log_payload(const std::string& path) {
    // The file is not read: a log item collects new output only. It is appended to, so it
    // must be a regular file (appending to a FIFO would wait for a reader).
    if (!regular_file_checked(path)) return nullptr;
    return std::make_unique<LogPayload>();
}

void make_log_current(ItemPayload* payload) {
    current_log = dynamic_cast<LogPayload*>(payload);
}

LogBuffer* log_buffer_of(Item& item) {
    auto* payload = dynamic_cast<LogPayload*>(item.payload.get());
    return payload ? &payload->buffer : nullptr;
}
