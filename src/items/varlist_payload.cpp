// items/varlist_payload.cpp — Varlist items: the variable list with its "global" and "ANS",
// the file executed line by line, the assignments written back, and the engine's seam to the
// current varlist.
#include "items/varlist_payload.h"

#include <chrono>
#include <cstring>
#include <optional>
#include <vector>

#include "expr/current_varlist.h"
#include "expr/parser.h"
#include "expr/program_expression.h"
#include "items/atomic_file.h"
#include "items/item_lists.h"
#include "platform/atomic_file.h"
#include "platform/clock.h"
#include "platform/interrupt.h"
#include "platform/termination.h"
#include "settings/layout.h"
#include "shell/file_helpers.h"
#include "shell/output.h"
#include "shell/saved_number.h"

namespace {

constexpr double initial_global = 27.2;

// Autosaves of a file written less than this long ago wait (see autosave_varlist).
constexpr std::chrono::milliseconds autosave_interval{50};

using AutosaveClock = std::chrono::steady_clock;
AutosaveClock::time_point (*autosave_clock)() = &AutosaveClock::now;
bool autosave_pending = false;  // some varlist holds text owed to its file

// What this program last left in a varlist's file, so that an autosave which would write the
// same text again neither reads nor writes it.
struct FileRecord {
    std::optional<std::string> text;             // the file's text after our last write
    std::optional<platform::FileStamp> stamp;    // the file's stamp just after that write
    std::optional<AutosaveClock::time_point> written;
    std::optional<AutosaveClock::time_point> checked;  // when the stamp was last found unchanged
    std::optional<std::string> pending;          // text an autosave put off
    bool failing = false;  // the last write failed: every autosave writes (and reports) again
};

class VarlistPayload final : public ItemPayload {
public:
    ValueList* values = nullptr;
    double* ans_slot = nullptr;
    double global_value = initial_global;  // the storage of the variable "global"

    VarlistPayload() = default;
    VarlistPayload(const VarlistPayload&) = delete;
    VarlistPayload& operator=(const VarlistPayload&) = delete;
    FileRecord file;

    ~VarlistPayload() override { free_value_list(values); }

    bool save(const std::string& path) override {
        std::string text = assignments_text();
        return holds(path, text) || write(path, std::move(text));
    }

    // The file already holds `text` when our last write left it and nothing touched it since.
    // Between evaluations a stamp seen less than the autosave interval ago is trusted, so a
    // fast script does not stat the file every line; a flush forgets it (item commands flush).
    bool holds(const std::string& path, const std::string& text, bool trust_recent = false) {
        if (!file.text || *file.text != text || !file.stamp) return false;
        const AutosaveClock::time_point now = autosave_clock();
        if (trust_recent && file.checked && now - *file.checked < autosave_interval) return true;
        if (platform::file_stamp(path) != file.stamp) return false;
        file.checked = now;
        return true;
    }

    bool write(const std::string& path, std::string text) {
        file.pending.reset();
        if (!write_item_text(path, text)) {
            file.text.reset();
            file.failing = true;
            return false;
        }
        file.stamp = platform::file_stamp(path);
        file.text = std::move(text);
        file.written = file.checked = autosave_clock();
        file.failing = false;
        return true;
    }

    bool due() const { return !file.written || autosave_clock() - *file.written >= autosave_interval; }

    // The save after an evaluation: at once when the file has not been written lately (or the
    // last write failed, so that its report comes where it always does), otherwise put off.
    bool autosave(const std::string& path) {
        std::string text = assignments_text();
        if (holds(path, text, true)) {
            file.pending.reset();
            return true;
        }
        if (file.failing || due()) return write(path, std::move(text));
        file.pending = std::move(text);
        autosave_pending = true;
        return true;
    }

    // Every variable the user added, newest first, one assignment a line, at the display
    // precision or exact where that text would not read back; "ANS" and "global" were added
    // first, so the first of them met ends the list.
    std::string assignments_text() const {
        std::string text;
        const int precision = current_layout().precision;
        const char* name = nullptr;
        double value = 0;
        std::size_t i = 0;
        for (const ValueEntry* e = next_value_entry(values, &name, &value, nullptr, nullptr); e;
             e = next_value_entry(values, &name, &value, nullptr, e)) {
            if (std::string_view(name) == "ANS" || std::string_view(name) == "global") break;
            saved_.append(text, i++, e, name, value, precision, saved_number_text);
        }
        return text;
    }

    // The line of each entry, in listing order, as last rendered: a script lists and saves
    // the same few variables after every line, most of them unchanged.
    class RenderedLines {
    public:
        using Number = std::string_view (*)(char (&)[fixed_text_size], double, int);
        // Appends the line of entry `e`, the i-th listed, its value written by `number`: the
        // line last rendered when its name, value and the precision are the same.
        void append(std::string& text, std::size_t i, const ValueEntry* e, const char* name, double value,
                    int precision, Number number) {
            if (precision_ != precision) {
                lines_.clear();
                precision_ = precision;
            }
            std::uint64_t bits = 0;
            std::memcpy(&bits, &value, sizeof bits);
            if (i >= lines_.size()) lines_.resize(i + 1);
            Line& line = lines_[i];
            if (line.entry != e || line.bits != bits || line.name != name) {  // an entry keeps its name
                char digits[fixed_text_size];
                line.entry = e;
                line.name = name;
                line.bits = bits;
                line.text.clear();
                append_assignment(line.text, name, number(digits, value, precision));
            }
            text += line.text;
        }

    private:
        struct Line {
            const ValueEntry* entry = nullptr;
            const char* name = nullptr;
            std::uint64_t bits = 0;
            std::string text;
        };
        std::vector<Line> lines_;
        int precision_ = -1;
    };
    mutable RenderedLines listed_, saved_;
    mutable std::string listing_;

    // "%s = %s;\n", formatted without a format.
    static void append_assignment(std::string& text, const char* name, std::string_view value) {
        text.append(name).append(" = ").append(value).append(";\n");
    }
    void view(bool) override { list_on_console(); }
    std::unique_ptr<ItemPayload> clone() const override;

    // Every value, "ANS" and "global" included (the engine changes them in place), as it was
    // when last cleared. Entries are only ever added, at the front of the chain, so the same
    // count means the same entries with the same names.
    bool differs_from_cleared() const override {
        if (!values) return false;
        if (values->count != cleared_.size()) return true;
        std::size_t i = 0;
        for (ValueEntry* e = values->first; e; e = e->next)
            if (value_bits(e) != cleared_[i++]) return true;
        return false;
    }
    void remember_content() override {
        cleared_.clear();
        if (!values) return;
        for (ValueEntry* e = values->first; e; e = e->next) cleared_.push_back(value_bits(e));
    }
    static std::uint64_t value_bits(ValueEntry* e) {
        std::uint64_t bits = 0;
        std::memcpy(&bits, value_address(e), sizeof bits);
        return bits;
    }
    std::vector<std::uint64_t> cleared_;

    void write_assignments(std::FILE* file) const {
        const std::string text = assignments_text();
        std::fwrite(text.data(), 1, text.size(), file);
    }

    // The listing in one write, built in a buffer kept from one listing to the next.
    void list_on_console() const {
        const int precision = current_layout().precision;
        std::string& listing = listing_;
        listing.assign("\nVariable list items:\n\n");
        const char* name = nullptr;
        double value = 0;
        std::size_t i = 0;
        for (const ValueEntry* e = next_value_entry(values, &name, &value, nullptr, nullptr); e;
             e = next_value_entry(values, &name, &value, nullptr, e))
            listed_.append(listing, i++, e, name, value, precision, format_fixed);
        write_stream(stdout, listing);
    }
};

// A payload with only "global" (27.2) and "ANS" (0); null after reporting a failure.
std::unique_ptr<VarlistPayload> new_payload() {
    auto payload = std::make_unique<VarlistPayload>();
    if (failed(create_value_list(&payload->values))) {
        print_system("Var List Creation Error\n");
        return nullptr;
    }
    if (failed(add_bound_value(payload->values, "global", &payload->global_value))) {
        print_system("Var List Init Error\n");
        return nullptr;
    }
    if (failed(add_value(payload->values, "ANS", 0.0))) {
        print_system("Error adding variable '%s'\n", "ANS");
        return nullptr;
    }
    if (failed(get_value_address(payload->values, "ANS", &payload->ans_slot))) {
        print_system("Unable to get address of '%s'\n", "ANS");
        return nullptr;
    }
    return payload;
}

std::unique_ptr<ItemPayload> VarlistPayload::clone() const {
    std::unique_ptr<VarlistPayload> copy = new_payload();
    if (!copy) return nullptr;
    copy->global_value = global_value;
    *copy->ans_slot = *ans_slot;
    // Added oldest first, so that the copy enumerates in the same order.
    std::vector<const ValueEntry*> entries;
    for (const ValueEntry* e = next_value_entry(values, nullptr, nullptr, nullptr, nullptr); e;
         e = next_value_entry(values, nullptr, nullptr, nullptr, e))
        entries.push_back(e);
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
        const std::string_view name = (*it)->name;
        if (name == "ANS" || name == "global") continue;
        add_value(copy->values, (*it)->name, *value_address(const_cast<ValueEntry*>(*it)));
    }
    return copy;
}

// One statement line of a varlist file, run over the payload's own variables. Failures are
// reported and the line is skipped (the load is then lossy). Adds the whole seconds the
// evaluation took to `seconds`. False when Ctrl+C, SIGTERM or SIGHUP cut the evaluation: the
// load stops there.
bool run_line(VarlistPayload& payload, const std::string& line, double& seconds) {
    const ExpressionPtr expr = create_program_expression(payload.values);
    if (!expr) {
        report_creation_error();
        payload.lossy = true;
        return true;
    }
    if (failed(parse_expression(expr.get(), line.c_str()))) {
        report_parse_error(expr.get());
        payload.lossy = true;
        return true;
    }
    const std::time_t start = platform::now();
    double result = 0;
    const EngineError code = evaluate_program_expression_stoppable(expr.get(), &result);
    seconds += static_cast<double>(platform::now() - start);
    if (!failed(code)) return true;
    payload.lossy = true;
    if (code != EngineError::Interrupted) {
        report_eval_error(code);
        return true;
    }
    if (platform::termination_status() == 0) report_eval_error(code);  // the program goes on
    return false;
}

bool blank(const std::string& line) { return line.find_first_not_of(" \t") == std::string::npos; }

VarlistPayload* current = nullptr;

// Writes the put-off texts of the varlists that are `due` (all of them when `all`).
void write_pending(bool all) {
    if (!autosave_pending && !all) return;
    autosave_pending = false;
    for (std::size_t i = 0; i < item_count(ItemType::Varlist); ++i) {
        Item& item = item_at(i, ItemType::Varlist);
        auto* payload = dynamic_cast<VarlistPayload*>(item.payload.get());
        if (!payload) continue;
        if (all) payload->file.checked.reset();
        if (!payload->file.pending) continue;
        if (all || payload->due())
            payload->write(item.path, std::move(*payload->file.pending));
        else
            autosave_pending = true;
    }
}

VarlistPayload* payload_at(int position) {
    if (position < 0 || static_cast<std::size_t>(position) >= item_count(ItemType::Varlist))
        return nullptr;
    return dynamic_cast<VarlistPayload*>(
        item_at(static_cast<std::size_t>(position), ItemType::Varlist).payload.get());
}

}  // namespace

VarlistHooks varlist_item_hooks() {
    VarlistHooks hooks;
    hooks.loaded_count = [] { return static_cast<int>(item_count(ItemType::Varlist)); };
    hooks.current_position = [] { return static_cast<int>(current_index(ItemType::Varlist)); };
    hooks.variables = []() -> ValueList* { return current ? current->values : nullptr; };
    hooks.ans_slot = []() -> double* { return current ? current->ans_slot : nullptr; };
    hooks.show = [](int position) {
        if (const VarlistPayload* payload = payload_at(position)) payload->list_on_console();
    };
    hooks.save = [](int position) {
        if (position < 0) return false;
        const auto at = static_cast<std::size_t>(position);
        VarlistPayload* payload = payload_at(position);
        // No content (its report) or a lossy load (kept, said once): the general rule.
        if (!payload || payload->lossy) return item_save_if_changed(at, ItemType::Varlist);
        write_pending(false);
        if (!payload->changed()) return true;
        if (!payload->autosave(item_at(at, ItemType::Varlist).path)) return false;
        // A put-off text leaves the mark: the exit-time save finds the file holding it.
        if (!payload->file.pending) payload->clear_changed();
        return true;
    };
    return hooks;
}

std::unique_ptr<ItemPayload> load_varlist_payload(const std::string& path) {
    std::unique_ptr<VarlistPayload> payload = new_payload();
    if (!payload) return nullptr;
    double seconds = 0;
    // Lines are read whole: a long statement is never split into two. A file cut short (a
    // line too long, a read error, a signal) is lossy: only an explicit save replaces it.
    const LinesRead read = read_file_lines(path, [&](std::string& line) {
        // A Ctrl+C between two lines stops the load as one during a line does.
        if (platform::interrupt_pending()) {
            platform::clear_interrupt();
            payload->lossy = true;
            return false;
        }
        return blank(line) || run_line(*payload, line, seconds);
    });
    if (read == LinesRead::Unopened) return nullptr;
    if (read == LinesRead::Cut) payload->lossy = true;
    if (setting_on(BoolSetting::ShowAverageTimeAfterOperations)) {
        const QuietHidden timing;
        print_plain("%s", SEPARATOR_LINE);
        print_colored(ColorRole::System, "Average Time: %.*f;\n", 2, seconds);
        print_plain("%s", SEPARATOR_LINE);
    }
    payload->clear_changed();
    return payload;
}

void make_varlist_current(ItemPayload* payload) {
    current = dynamic_cast<VarlistPayload*>(payload);
}

void store_last_result(double value) {
    if (item_count(ItemType::Varlist) > 0 && current && current->ans_slot &&
        setting_on(BoolSetting::SaveLastResults))
        *current->ans_slot = value;
}

bool write_current_assignments(std::FILE* file) {
    if (!current) return false;
    current->write_assignments(file);
    return true;
}

void run_current_assignments_into(Item& item) {
    auto* target = dynamic_cast<VarlistPayload*>(item.payload.get());
    if (!current || !target) return;
    const bool was_changed = target->changed();
    const std::string text = current->assignments_text();  // taken before `target` changes
    double seconds = 0;
    for (std::size_t start = 0; start < text.size();) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        run_line(*target, text.substr(start, end - start), seconds);
        start = end + 1;
    }
    // Its file now holds the same: what was unchanged still needs no save.
    if (!was_changed) target->clear_changed();
}

void flush_autosaves() { write_pending(true); }
void write_due_autosaves() { write_pending(false); }

void set_autosave_clock_for_tests(std::chrono::steady_clock::time_point (*clock)()) {
    autosave_clock = clock ? clock : &AutosaveClock::now;
}
